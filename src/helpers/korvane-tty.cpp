// korvane-tty SOCKET
//
// What a debug session starts in a terminal window: the terminal of the
// program under the debugger. It connects to the IDE's local socket SOCKET
// and tells it the terminal's device ("tty /dev/pts/N"), which the debugger
// hands to the program; then it only reads the socket, never the terminal,
// so every key typed goes to the program. The IDE sends:
//   pid N        the program's process id (answered with "guarding N")
//   end TEXT     the session is over: TEXT is shown, and Enter closes the window
// When the IDE goes away without "end" (it was killed) or the window is
// closed, the program is killed with its process group: it is the
// debugger's child, which the debugger's own end leaves running.
//
// Plain C++ and POSIX, no Qt: it starts in no time.
#include "helpers/WaitForEnter.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <termios.h>
#include <unistd.h>

namespace {

volatile sig_atomic_t guarded = 0;

// The program with its process group (gdb gives it a session of its own):
// what it forked goes too.
void killGuarded()
{
    if (guarded > 0) {
        kill(-pid_t(guarded), SIGKILL);
        kill(pid_t(guarded), SIGKILL);
    }
}

// The window closed (SIGHUP) or the helper is ended: the program goes too.
extern "C" void onHangup(int)
{
    killGuarded();
    _exit(0);
}

void handleLine(int sock, const std::string &line)
{
    if (line.rfind("pid ", 0) == 0) {
        guarded = sig_atomic_t(std::atol(line.c_str() + 4));
        const std::string answer = "guarding " + std::to_string(long(guarded)) + "\n";
        if (write(sock, answer.data(), answer.size()) < 0) {
            // The IDE went away: the read below ends the helper.
        }
    } else if (line.rfind("end ", 0) == 0) {
        guarded = 0; // the IDE has ended the program itself
        std::printf("\n%s Press Enter to close.\n", line.c_str() + 4);
        std::fflush(stdout);
        tcflush(STDIN_FILENO, TCIFLUSH); // keys typed for the program do not close the window
        waitForEnter();
        std::exit(0);
    }
}

} // namespace

int main(int argc, char **argv)
{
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
    // Ctrl+C in the window must not end the program's terminal.
    signal(SIGINT, SIG_IGN);
    signal(SIGQUIT, SIG_IGN);

    const char *tty = ttyname(STDIN_FILENO);
    const int sock = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (!tty || sock < 0 || std::strlen(argv[1]) >= sizeof address.sun_path) {
        std::fprintf(stderr, "korvane-tty: no terminal or socket\n");
        return 1;
    }
    std::strcpy(address.sun_path, argv[1]);
    if (connect(sock, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        std::fprintf(stderr, "korvane-tty: cannot reach the IDE: %s\n", std::strerror(errno));
        return 1;
    }
    const std::string hello = std::string("tty ") + tty + "\n";
    if (write(sock, hello.data(), hello.size()) != ssize_t(hello.size()))
        return 1;

    std::string pending;
    char buffer[256];
    for (;;) {
        const ssize_t n = read(sock, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break; // the IDE went away
        pending.append(buffer, size_t(n));
        for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
            handleLine(sock, pending.substr(0, end));
            pending.erase(0, end + 1);
        }
    }
    killGuarded();
    return 0;
}
