// korvane-tty SOCKET
// korvane-tty -c "exec PROGRAM [ARGUMENT...]"
//
// What a debug session starts in a terminal window: the terminal of the
// program under the debugger. It connects to the IDE's local socket SOCKET,
// makes a terminal of its own for the program (a pseudo terminal nobody
// else has as controlling terminal, so the program gets it as its own) and
// tells the IDE its device ("tty /dev/pts/N"). Then it passes the window's keys
// to the program and the program's output to the window, but for the
// debugger's keys (F4, F5, F7, F8, Shift+F8, Ctrl+F7, Ctrl+F2, Esc): those go
// to the IDE ("key F8"), never into the program's input. The IDE sends:
//   pid N        the program's process id (answered with "guarding N")
//   end TEXT     the session is over: TEXT (which tells that Enter closes the
//                window, in the IDE's language) is shown, and Enter closes it
// When the IDE goes away without "end" (it was killed) or the window is
// closed, the program is killed with its process group: it is the
// debugger's child, which the debugger's own end leaves running.
//
// With -c it stands in for the shell gdb starts the program with (gdb's
// SHELL): it splits the command as a shell would, without being one, gives
// the program the file named by KORVANE_STDIN as its standard input, puts
// back the SHELL the user had (KORVANE_SHELL) and becomes the program.
//
// Plain C++ and POSIX, no Qt: it starts in no time.
#include "helpers/WaitForEnter.h"
#include "process/ShellWords.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <termios.h>
#include <unistd.h>

namespace {

volatile sig_atomic_t guarded = 0;
volatile sig_atomic_t resized = 0;
termios savedMode{};
bool modeSaved = false;

// The program with its process group (gdb gives it a session of its own):
// what it forked goes too.
void killGuarded()
{
    if (guarded > 0) {
        kill(-pid_t(guarded), SIGKILL);
        kill(pid_t(guarded), SIGKILL);
    }
}

void restoreMode()
{
    if (modeSaved)
        tcsetattr(STDIN_FILENO, TCSANOW, &savedMode);
}

// The window closed (SIGHUP) or the helper is ended: the program goes too.
extern "C" void onHangup(int)
{
    killGuarded();
    restoreMode();
    _exit(0);
}

extern "C" void onResize(int) { resized = 1; }

bool writeAll(int fd, const char *data, size_t size)
{
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

bool sendLine(int sock, const std::string &line)
{
    const std::string text = line + "\n";
    return writeAll(sock, text.data(), text.size());
}

// The escape sequences xterm sends for the debugger's keys.
const char *debugKeyOf(const std::string &sequence)
{
    static const std::pair<const char *, const char *> keys[] = {
        {"\x1bOS", "F4"},          {"\x1b[15~", "F5"},         {"\x1b[18~", "F7"},
        {"\x1b[19~", "F8"},        {"\x1b[19;2~", "Shift+F8"}, {"\x1b[18;5~", "Ctrl+F7"},
        {"\x1b[1;5Q", "Ctrl+F2"},
    };
    for (const auto &[bytes, name] : keys) {
        if (sequence == bytes)
            return name;
    }
    return nullptr;
}

// Splits what the window sent into the program's input and the debugger's
// keys. A terminal sends a key's sequence in one piece, so an escape that
// starts no sequence in the same piece is the Esc key.
void passKeys(const char *data, size_t size, int program, int sock)
{
    std::string input;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] != '\x1b') {
            input += data[i];
            continue;
        }
        size_t end = i + 1; // one past the sequence
        if (end < size && data[end] == 'O' && end + 1 < size) {
            end += 2;
        } else if (end < size && data[end] == '[') {
            ++end;
            while (end < size && !(data[end] >= 0x40 && data[end] <= 0x7e))
                ++end;
            end = end < size ? end + 1 : end;
        } else {
            sendLine(sock, "key Esc");
            continue;
        }
        const std::string sequence(data + i, end - i);
        if (const char *key = debugKeyOf(sequence))
            sendLine(sock, std::string("key ") + key);
        else
            input += sequence;
        i = end - 1;
    }
    if (!input.empty())
        writeAll(program, input.data(), input.size());
}

// What the program wrote and the window has not shown yet.
void showOutput(int program)
{
    char buffer[4096];
    for (;;) {
        pollfd ready{program, POLLIN, 0};
        if (poll(&ready, 1, 0) <= 0 || !(ready.revents & POLLIN))
            return;
        const ssize_t n = read(program, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0 || !writeAll(STDOUT_FILENO, buffer, size_t(n)))
            return;
    }
}

void copyWindowSize(int program)
{
    winsize size{};
    if (ioctl(STDIN_FILENO, TIOCGWINSZ, &size) == 0)
        ioctl(program, TIOCSWINSZ, &size);
}

[[noreturn]] void endSession(int program, const char *message)
{
    guarded = 0; // the IDE has ended the program itself
    showOutput(program);
    restoreMode();
    std::printf("\r\n%s\n", message); // the IDE's words, in its language
    std::fflush(stdout);
    tcflush(STDIN_FILENO, TCIFLUSH); // keys typed for the program do not close the window
    waitForEnter();
    std::exit(0);
}

void handleLine(int sock, int program, const std::string &line)
{
    if (line.rfind("pid ", 0) == 0) {
        guarded = sig_atomic_t(std::atol(line.c_str() + 4));
        // The IDE went away when this fails: the read in the loop ends the helper.
        sendLine(sock, "guarding " + std::to_string(long(guarded)));
    } else if (line.rfind("end ", 0) == 0) {
        endSession(program, line.c_str() + 4);
    }
}

// korvane-tty -c: gdb's stand-in shell.
int execProgram(const char *command)
{
    std::vector<std::string> words;
    std::string error;
    if (!splitShellWords(command, &words, &error) || words.size() < 2 || words.front() != "exec") {
        std::fprintf(stderr, "korvane-tty: cannot run %s\n", command);
        return 127;
    }
    words.erase(words.begin());
    if (const char *input = std::getenv("KORVANE_STDIN"); input && *input) {
        const int fd = open(input, O_RDONLY);
        if (fd < 0 || dup2(fd, STDIN_FILENO) < 0) {
            std::fprintf(stderr, "The input file %s cannot be read: %s\n", input, std::strerror(errno));
            return 127;
        }
        close(fd);
    }
    if (const char *shell = std::getenv("KORVANE_SHELL"); shell && *shell)
        setenv("SHELL", shell, 1);
    else
        unsetenv("SHELL");
    unsetenv("KORVANE_SHELL");
    unsetenv("KORVANE_STDIN");
    std::vector<char *> argv;
    for (std::string &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    execv(argv.front(), argv.data());
    std::fprintf(stderr, "korvane-tty: cannot start %s: %s\n", argv.front(), std::strerror(errno));
    return 127;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "-c") == 0)
        return execProgram(argv[2]);
    if (argc != 2) {
        std::fprintf(stderr, "usage: korvane-tty SOCKET\n");
        return 2;
    }
    struct sigaction hangup {};
    hangup.sa_handler = onHangup;
    sigemptyset(&hangup.sa_mask);
    sigaction(SIGHUP, &hangup, nullptr);
    sigaction(SIGTERM, &hangup, nullptr);
    // The terminal killed (with the IDE, by the guard) is a hang-up too.
    prctl(PR_SET_PDEATHSIG, SIGHUP);
    struct sigaction resize {};
    resize.sa_handler = onResize;
    sigemptyset(&resize.sa_mask);
    sigaction(SIGWINCH, &resize, nullptr);
    // Ctrl+C in the window must not end the program's terminal.
    signal(SIGINT, SIG_IGN);
    signal(SIGQUIT, SIG_IGN);

    // The program's terminal. The helper keeps its far side open too, so
    // that the near side reads on between one program's end and the next.
    const int program = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    const char *tty = program >= 0 && grantpt(program) == 0 && unlockpt(program) == 0 ? ptsname(program) : nullptr;
    const int farSide = tty ? open(tty, O_RDWR | O_NOCTTY | O_CLOEXEC) : -1;
    const int sock = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (!isatty(STDIN_FILENO) || farSide < 0 || sock < 0 || std::strlen(argv[1]) >= sizeof address.sun_path) {
        std::fprintf(stderr, "korvane-tty: no terminal or socket\n");
        return 1;
    }
    copyWindowSize(program);
    std::strcpy(address.sun_path, argv[1]);
    if (connect(sock, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        std::fprintf(stderr, "korvane-tty: cannot reach the IDE: %s\n", std::strerror(errno));
        return 1;
    }
    // The window's keys come as they are typed; the program's terminal
    // echoes and edits lines as any terminal does.
    if (tcgetattr(STDIN_FILENO, &savedMode) == 0) {
        modeSaved = true;
        termios raw = savedMode;
        cfmakeraw(&raw);
        tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    }
    if (!sendLine(sock, std::string("tty ") + tty))
        return 1;

    std::string pending;
    char buffer[4096];
    for (;;) {
        if (resized) {
            resized = 0;
            copyWindowSize(program);
        }
        pollfd fds[] = {{sock, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}, {program, POLLIN, 0}};
        if (poll(fds, 3, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (fds[2].revents & POLLIN)
            showOutput(program);
        if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
            if (n <= 0 && !(n < 0 && errno == EINTR))
                break; // the window went away
            if (n > 0)
                passKeys(buffer, size_t(n), program, sock);
        }
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t n = read(sock, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break; // the IDE went away
            pending.append(buffer, size_t(n));
            for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
                const std::string line = pending.substr(0, end);
                pending.erase(0, end + 1);
                handleLine(sock, program, line);
            }
        }
    }
    killGuarded();
    restoreMode();
    return 0;
}
