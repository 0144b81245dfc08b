#include "helpers/ProgramSession.h"

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

// The handlers only wake the loop; it does the work.
int gWakeWrite = -1;
volatile sig_atomic_t gWindowChanged = 0;
// The program's process group, for the hang-up handler.
volatile sig_atomic_t gProgramGroup = 0;

// The terminal went away (SIGHUP: closed, or killed with the IDE by its
// guard) or we are asked to end: the program and what it started end too,
// even one that ignores the hang-up its terminal gives it.
extern "C" void endWithProgram(int signal)
{
    if (gProgramGroup > 0)
        ::kill(-pid_t(gProgramGroup), SIGKILL);
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

void wake(int signal)
{
    if (signal == SIGWINCH)
        gWindowChanged = 1;
    const int saved = errno;
    const char byte = 0;
    [[maybe_unused]] const ssize_t n = ::write(gWakeWrite, &byte, 1);
    errno = saved;
}

void setNonBlocking(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

// Writes everything unless the reader has gone; false then.
bool writeAll(int fd, const char *bytes, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n > 0) {
            bytes += n;
            size -= std::size_t(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            pollfd p{fd, POLLOUT, 0};
            ::poll(&p, 1, -1);
        } else {
            return false;
        }
    }
    return true;
}

// posix_spawn's attributes shared by both ways of starting: the signals
// this helper changes for itself are the defaults again in the program, and
// none is blocked.
struct SpawnAttributes {
    posix_spawnattr_t attr;
    int error;
    explicit SpawnAttributes(short extraFlags)
    {
        error = posix_spawnattr_init(&attr);
        if (error != 0)
            return;
        sigset_t defaults;
        sigemptyset(&defaults);
        for (int s : {SIGINT, SIGQUIT, SIGPIPE, SIGCHLD, SIGWINCH})
            sigaddset(&defaults, s);
        sigset_t none;
        sigemptyset(&none);
        error = posix_spawnattr_setsigdefault(&attr, &defaults);
        if (error == 0)
            error = posix_spawnattr_setsigmask(&attr, &none);
        if (error == 0)
            error = posix_spawnattr_setflags(&attr, short(POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | extraFlags));
    }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attr); }
};

struct FileActions {
    posix_spawn_file_actions_t actions;
    int error;
    FileActions() { error = posix_spawn_file_actions_init(&actions); }
    ~FileActions() { posix_spawn_file_actions_destroy(&actions); }
};

constexpr int kMaxReadsAfterEnd = 1024;

} // namespace

ProgramSession::ProgramSession(const RunWords &words) : m_words(words)
{
    if (::pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) == 0)
        gWakeWrite = m_wake[1];
    struct sigaction action {};
    action.sa_handler = wake;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGCHLD, &action, nullptr);
    sigaction(SIGWINCH, &action, nullptr);
    struct sigaction ending {};
    ending.sa_handler = endWithProgram;
    sigemptyset(&ending.sa_mask);
    sigaction(SIGHUP, &ending, nullptr);
    sigaction(SIGTERM, &ending, nullptr);
}

ProgramSession::~ProgramSession()
{
    restoreTerminal();
    signal(SIGCHLD, SIG_DFL);
    signal(SIGWINCH, SIG_DFL);
    signal(SIGHUP, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
    gProgramGroup = 0;
    for (int fd : {m_master, m_out, m_err, m_wake[0], m_wake[1]})
        if (fd >= 0)
            ::close(fd);
    gWakeWrite = -1;
}

int ProgramSession::start(char **argv)
{
    m_onTerminal = ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO) && ::tcgetattr(STDIN_FILENO, &m_saved) == 0;
    int error = -1;
    if (m_onTerminal) {
        char name[128];
        const int slave = openTerminal(name, sizeof name);
        if (slave >= 0)
            error = startOnTerminal(argv, name, slave);
        else
            m_onTerminal = false; // no terminal to be had (none left): the program runs on pipes
    }
    if (error < 0)
        error = startOnPipes(argv);
    // Its own session on a terminal, its own group on pipes: the group's id
    // is its pid either way.
    if (error == 0 && (m_onTerminal || !::isatty(STDIN_FILENO)))
        gProgramGroup = sig_atomic_t(m_pid);
    return error;
}

int ProgramSession::openTerminal(char *name, std::size_t size)
{
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    int slave = -1;
    if (m_master >= 0 && ::grantpt(m_master) == 0 && ::unlockpt(m_master) == 0
        && ::ptsname_r(m_master, name, size) == 0)
        slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave < 0) {
        if (m_master >= 0)
            ::close(m_master);
        m_master = -1;
        return -1;
    }
    // The program's terminal starts out as ours: its modes and its size.
    ::tcsetattr(slave, TCSANOW, &m_saved);
    winsize window{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &window) == 0)
        ::ioctl(slave, TIOCSWINSZ, &window);
    return slave;
}

int ProgramSession::startOnTerminal(char **argv, const char *name, int slave)
{
    // A session of its own whose controlling terminal is the new one: the
    // first terminal a session leader opens becomes its own.
    SpawnAttributes attributes(POSIX_SPAWN_SETSID);
    FileActions files;
    int error = attributes.error != 0 ? attributes.error : files.error;
    if (error == 0)
        error = posix_spawn_file_actions_addopen(&files.actions, STDIN_FILENO, name, O_RDWR, 0);
    if (error == 0)
        error = posix_spawn_file_actions_adddup2(&files.actions, STDIN_FILENO, STDOUT_FILENO);
    if (error == 0)
        error = posix_spawn_file_actions_adddup2(&files.actions, STDIN_FILENO, STDERR_FILENO);
    if (error == 0)
        error = posix_spawn(&m_pid, argv[0], &files.actions, &attributes.attr, argv, environ);
    // Ours is closed now, so the program's end closes the terminal's last copy.
    ::close(slave);
    if (error != 0)
        return error;

    setNonBlocking(m_master);
    termios raw = m_saved;
    ::cfmakeraw(&raw);
    m_raw = ::tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0;
    m_errorOpen = false;
    return 0;
}

int ProgramSession::startOnPipes(char **argv)
{
    int out[2];
    int err[2];
    if (::pipe2(out, O_CLOEXEC) != 0)
        return errno;
    if (::pipe2(err, O_CLOEXEC) != 0) {
        const int error = errno;
        ::close(out[0]);
        ::close(out[1]);
        return error;
    }
    // A group of its own unless it reads a terminal (a background group
    // could not).
    const bool ownGroup = !::isatty(STDIN_FILENO);
    SpawnAttributes attributes(ownGroup ? POSIX_SPAWN_SETPGROUP : 0);
    FileActions files;
    int error = attributes.error != 0 ? attributes.error : files.error;
    if (error == 0)
        error = posix_spawn_file_actions_adddup2(&files.actions, out[1], STDOUT_FILENO);
    if (error == 0)
        error = posix_spawn_file_actions_adddup2(&files.actions, err[1], STDERR_FILENO);
    if (error == 0)
        error = posix_spawn(&m_pid, argv[0], &files.actions, &attributes.attr, argv, environ);
    ::close(out[1]);
    ::close(err[1]);
    m_out = out[0];
    m_err = err[0];
    if (error != 0)
        return error;
    setNonBlocking(m_out);
    setNonBlocking(m_err);
    return 0;
}

int ProgramSession::wait()
{
    while (!m_ended) {
        // Our input matters on a terminal (keys for the program) and while
        // the program is stopped (Enter lets it go on).
        const bool wantInput = m_inputOpen && m_pendingInput.empty() && (m_onTerminal || m_stopped);
        pollfd fds[4] = {
            {m_wake[0], POLLIN, 0},
            {m_outputOpen ? (m_onTerminal ? m_master : m_out) : -1,
             short(POLLIN | (m_onTerminal && !m_pendingInput.empty() ? POLLOUT : 0)), 0},
            {m_errorOpen ? m_err : -1, POLLIN, 0},
            {wantInput ? STDIN_FILENO : -1, POLLIN, 0},
        };
        // Whatever the last wake-up told of (an end, a stop) is looked at
        // before waiting again.
        reap();
        if (m_ended)
            break;
        if (::poll(fds, 4, -1) < 0) {
            if (errno == EINTR)
                continue;
            // Nothing to pass on with: only the end is waited for.
            while (::waitpid(m_pid, &m_status, 0) < 0 && errno == EINTR) {}
            m_ended = true;
            break;
        }
        if (fds[0].revents) {
            char drain[64];
            while (::read(m_wake[0], drain, sizeof drain) > 0) {}
            if (gWindowChanged && m_onTerminal) {
                gWindowChanged = 0;
                winsize size{};
                if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0)
                    ::ioctl(m_master, TIOCSWINSZ, &size);
            }
        }
        if (fds[1].revents & (POLLIN | POLLHUP | POLLERR))
            relayOutput(fds[1].fd, STDOUT_FILENO, m_outScanner, m_outputOpen);
        if (fds[2].revents & (POLLIN | POLLHUP | POLLERR))
            relayOutput(m_err, STDERR_FILENO, m_errScanner, m_errorOpen);
        if (m_onTerminal && (fds[1].revents & POLLOUT) && !m_pendingInput.empty()) {
            const ssize_t n = ::write(m_master, m_pendingInput.data(), m_pendingInput.size());
            if (n > 0)
                m_pendingInput.erase(0, std::size_t(n));
        }
        if (fds[3].revents)
            relayInput();
    }
    drainAfterEnd();
    restoreTerminal();
    m_outScanner.finish();
    m_errScanner.finish();
    return m_status;
}

bool ProgramSession::relayOutput(int fd, int to, RuntimeErrorScanner &scanner, bool &open)
{
    char buffer[65536];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
        if (m_ourOutputOpen)
            m_ourOutputOpen = writeAll(to, buffer, std::size_t(n));
        scanner.feed(buffer, std::size_t(n));
        return true;
    }
    // The end (a pseudo terminal answers EIO when no program holds it).
    if (n == 0 || (errno != EINTR && errno != EAGAIN))
        open = false;
    return false;
}

void ProgramSession::relayInput()
{
    char buffer[4096];
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n <= 0) {
        if (n == 0 || (errno != EINTR && errno != EAGAIN))
            m_inputOpen = false;
        return;
    }
    if (!m_stopped) {
        m_pendingInput.append(buffer, std::size_t(n));
        return;
    }
    if (std::memchr(buffer, '\n', std::size_t(n)) || std::memchr(buffer, '\r', std::size_t(n))) {
        // The whole group: what the program started stops with it.
        if (::kill(m_onTerminal ? -m_pid : m_pid, SIGCONT) != 0)
            ::kill(m_pid, SIGCONT);
        m_stopped = false;
    }
}

void ProgramSession::reap()
{
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(m_pid, &status, WNOHANG | WUNTRACED | WCONTINUED);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return;
        if (WIFSTOPPED(status)) {
            if (!m_stopped) {
                m_stopped = true;
                const int signal = WSTOPSIG(status);
                say("\n" + fillIn(m_words.stopped, {std::to_string(signal), signalName(m_words, signal)}) + "\n");
            }
        } else if (WIFCONTINUED(status)) {
            m_stopped = false;
        } else {
            m_status = status;
            m_ended = true;
            return;
        }
    }
}

void ProgramSession::drainAfterEnd()
{
    // What the program wrote before it ended is still to be read; what
    // something it left running writes later is not waited for, nor read
    // for long.
    for (int reads = 0; reads < kMaxReadsAfterEnd; ++reads) {
        bool more = false;
        if (m_outputOpen)
            more = relayOutput(m_onTerminal ? m_master : m_out, STDOUT_FILENO, m_outScanner, m_outputOpen);
        if (m_errorOpen)
            more = relayOutput(m_err, STDERR_FILENO, m_errScanner, m_errorOpen) || more;
        if (!more)
            return;
    }
}

void ProgramSession::say(const std::string &text)
{
    if (!m_raw) {
        writeAll(STDOUT_FILENO, text.data(), text.size());
        return;
    }
    // A terminal in raw mode moves down a line without going back.
    std::string lines;
    for (const char c : text) {
        if (c == '\n')
            lines += '\r';
        lines += c;
    }
    writeAll(STDOUT_FILENO, lines.data(), lines.size());
}

void ProgramSession::restoreTerminal()
{
    if (m_raw)
        ::tcsetattr(STDIN_FILENO, TCSANOW, &m_saved);
    m_raw = false;
}

const RuntimeErrorScanner &ProgramSession::report() const
{
    // On pipes the runtime writes its report to standard error; on a
    // terminal both come together.
    return m_errScanner.found() || !m_outScanner.found() ? m_errScanner : m_outScanner;
}
