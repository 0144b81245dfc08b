#include "process/ConsoleRunner.h"

#include "process/ArgVector.h"
#include "process/ChildReaper.h"
#include "process/ConsoleLines.h"
#include "process/OsError.h"
#include "process/OutputLines.h"

#include <QLocale>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <ctime>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

// A pipe's whole capacity per read: small reads cost a system call per few lines.
constexpr std::size_t kReadSize = 65536;
constexpr auto kHookInterval = std::chrono::milliseconds(50);
constexpr auto kExitWait = std::chrono::milliseconds(5000);

// Owns one file descriptor.
class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    ~Fd() { reset(); }

    int get() const { return m_fd; }
    void reset()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }
    // Keeps the descriptor off 0..2: the child's file actions rewrite those,
    // and a pipe end sitting there (the caller closed its own stdio) would be
    // lost or leak into the child.
    void moveAboveStdio()
    {
        if (m_fd > 2)
            return;
        const int moved = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 3);
        if (moved < 0)
            throw OsError(errno);
        reset();
        m_fd = moved;
    }

private:
    int m_fd;
};

// Elapsed time on the monotonic clock, when the system has one.
class Stopwatch {
public:
    Stopwatch() : m_valid(::clock_gettime(CLOCK_MONOTONIC, &m_start) == 0) {}

    bool valid() const { return m_valid; }
    double elapsedMs() const
    {
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        return double(now.tv_sec - m_start.tv_sec) * 1000.0 + double(now.tv_nsec - m_start.tv_nsec) / 1.0e6;
    }

private:
    timespec m_start{};
    bool m_valid;
};

// Hands the child to the background reaper when the run is left early
// (a hook threw), so it neither stays a zombie nor gets killed behind the
// caller's back.
class ChildGuard {
public:
    explicit ChildGuard(pid_t pid) : m_pid(pid) {}
    ChildGuard(const ChildGuard &) = delete;
    ChildGuard &operator=(const ChildGuard &) = delete;
    ~ChildGuard()
    {
        if (m_pid > 0)
            reapInBackground(m_pid);
    }
    void release() { m_pid = -1; }

private:
    pid_t m_pid;
};

pid_t spawnChild(const ArgVector &args, int writeEnd)
{
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    int rc = posix_spawn_file_actions_init(&actions);
    if (rc != 0)
        throw OsError(rc);
    rc = posix_spawnattr_init(&attr);
    if (rc != 0) {
        posix_spawn_file_actions_destroy(&actions);
        throw OsError(rc);
    }
    sigset_t noSignals;
    sigset_t allSignals;
    sigemptyset(&noSignals);
    sigfillset(&allSignals);
    if (rc == 0)
        rc = posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (rc == 0)
        rc = posix_spawn_file_actions_adddup2(&actions, writeEnd, STDOUT_FILENO);
    if (rc == 0)
        rc = posix_spawn_file_actions_adddup2(&actions, writeEnd, STDERR_FILENO);
    // Own process group, so a stop reaches everything the program started;
    // signal state as a fresh program expects it (the GUI may ignore SIGPIPE).
    if (rc == 0)
        rc = posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    if (rc == 0)
        rc = posix_spawnattr_setpgroup(&attr, 0);
    if (rc == 0)
        rc = posix_spawnattr_setsigmask(&attr, &noSignals);
    if (rc == 0)
        rc = posix_spawnattr_setsigdefault(&attr, &allSignals);
    pid_t pid = -1;
    // glibc reports a failed exec (or a failed file action) in the child as
    // the result here, through its own close-on-exec channel.
    if (rc == 0)
        rc = posix_spawnp(&pid, args.program(), &actions, &attr, args.argv(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        throw OsError(rc);
    return pid;
}

quint32 exitCodeOf(int status)
{
    if (WIFEXITED(status))
        return quint32(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return 128u + quint32(WTERMSIG(status));
    return kStillActive;
}

} // namespace

quint32 runConsoleApp(const QString &program, const QStringList &arguments, OutputLines *output,
                      const std::function<void()> &onLines, const std::function<bool()> &shouldStop)
{
    const Stopwatch watch;
    const ArgVector args(program, arguments);

    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        throw OsError(errno);
    Fd readEnd(fds[0]);
    Fd writeEnd(fds[1]);
    readEnd.moveAboveStdio();
    writeEnd.moveAboveStdio();
    // Only the parent's end is non-blocking; the child writes as usual.
    const int flags = ::fcntl(readEnd.get(), F_GETFL);
    if (flags < 0 || ::fcntl(readEnd.get(), F_SETFL, flags | O_NONBLOCK) != 0)
        throw OsError(errno);

    const pid_t pid = spawnChild(args, writeEnd.get());
    ChildGuard guard(pid);
    // From here the output ends when the child and whatever inherited the
    // pipe from it have closed it.
    writeEnd.reset();

    ConsoleLines lines(output);
    int readCount = 0;
    bool killed = false;
    auto lastHooks = Clock::now();
    const auto runHooks = [&] {
        lastHooks = Clock::now();
        if (lines.takeChanged() && onLines)
            onLines();
        if (!killed && shouldStop && shouldStop()) {
            // The group id is the child's pid, which stays ours until it is
            // reaped; the second kill covers a child that left its group.
            ::kill(-pid, SIGKILL);
            ::kill(pid, SIGKILL);
            killed = true;
        }
    };
    const auto hooksDue = [&] { return Clock::now() - lastHooks >= kHookInterval; };

    const std::unique_ptr<char[]> buffer(new char[kReadSize]);
    for (;;) {
        const ssize_t n = ::read(readEnd.get(), buffer.get(), kReadSize);
        if (n > 0) {
            ++readCount;
            lines.feed(buffer.get(), n);
        } else if (n == 0) {
            break; // the end of the output: no read that delivered anything
        } else if (errno == EINTR) {
            continue;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            pollfd waitFor{readEnd.get(), POLLIN, 0};
            ::poll(&waitFor, 1, int(kHookInterval.count()));
        } else {
            break; // the pipe failed: take it as the end of the output
        }
        if (hooksDue()) {
            runHooks();
            if (killed)
                break;
        }
    }
    readEnd.reset();

    // Bounded wait for the end, polled so no SIGCHLD handler is needed.
    int status = 0;
    bool ended = false;
    bool lost = false;
    auto deadline = Clock::now() + kExitWait;
    auto pause = std::chrono::microseconds(100);
    for (;;) {
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) {
            ended = true;
            break;
        }
        if (r < 0 && errno != EINTR) {
            lost = true; // reaped elsewhere: no exit status to be had
            break;
        }
        if (Clock::now() >= deadline)
            break;
        if (hooksDue()) {
            const bool wasKilled = killed;
            runHooks();
            if (killed && !wasKilled)
                deadline = Clock::now() + kExitWait;
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::microseconds(10000));
    }
    if (ended || lost)
        guard.release(); // else the guard hands the still running child over

    const quint32 exitCode = ended ? exitCodeOf(status) : kStillActive;

    lines.finish();
    if (output) {
        if (watch.valid()) {
            QLocale locale;
            locale.setNumberOptions(QLocale::OmitGroupSeparator);
            output->append(QStringLiteral("Debug: (readcount = %1), ExecTime = %2 ms")
                               .arg(readCount)
                               .arg(locale.toString(watch.elapsedMs(), 'f', 3)));
        } else {
            output->append(QStringLiteral("Debug: (readcount = %1)").arg(readCount));
        }
        lines.takeChanged();
        if (onLines)
            onLines();
    }
    return exitCode;
}
