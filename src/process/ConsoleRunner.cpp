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

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif
#include <sys/mman.h>
#include <sys/prctl.h>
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

// The files execvp would try for `program`, in its order: the name itself
// when it holds a '/', else the name in each folder of PATH (the system's
// default path when PATH is unset). Worked out before the fork, because the
// child of a threaded program may only make async-signal-safe calls.
std::vector<std::string> programCandidates(const char *program)
{
    if (std::strchr(program, '/'))
        return {program};
    std::string path;
    if (const char *env = std::getenv("PATH")) {
        path = env;
    } else {
        const size_t n = ::confstr(_CS_PATH, nullptr, 0);
        path.resize(n);
        if (n > 0) {
            ::confstr(_CS_PATH, path.data(), n);
            path.resize(n - 1);
        }
    }
    std::vector<std::string> files;
    size_t from = 0;
    for (;;) {
        const size_t colon = path.find(':', from);
        std::string dir = path.substr(from, colon == std::string::npos ? std::string::npos : colon - from);
        files.push_back((dir.empty() ? std::string(".") : dir) + '/' + program);
        if (colon == std::string::npos)
            break;
        from = colon + 1;
    }
    return files;
}

// A descriptor at 3 or above, close-on-exec (the child rewrites 0..2).
int aboveStdio(int fd)
{
    if (fd < 0 || fd > 2)
        return fd;
    const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
    ::close(fd);
    return moved;
}

// What the child needs, prepared by the parent: the child may not allocate.
struct ChildSetup {
    const std::vector<const char *> *files;
    char *const *argv;
    int devNull;
    int writeEnd;
    int errorWrite;
    pid_t parent;
};

// Runs in the child, on a stack of its own and in the parent's memory until
// it execs: only system calls, nothing that takes a lock or allocates. Left
// out of AddressSanitizer's checks, whose bookkeeping knows only the
// threads' own stacks.
#if defined(__SANITIZE_ADDRESS__)
__attribute__((no_sanitize("address")))
#endif
int childMain(void *data)
{
    const ChildSetup &setup = *static_cast<const ChildSetup *>(data);
    // Own process group, so a stop reaches everything the program starts.
    ::setpgid(0, 0);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != setup.parent) // the IDE ended before the request took
        ::_exit(127);
    // Signal state as a fresh program expects it (the GUI may ignore SIGPIPE).
    struct sigaction dfl = {};
    dfl.sa_handler = SIG_DFL;
    for (int sig = 1; sig < NSIG; ++sig)
        ::sigaction(sig, &dfl, nullptr);
    int error = 0;
    if (::dup2(setup.devNull, STDIN_FILENO) < 0 || ::dup2(setup.writeEnd, STDOUT_FILENO) < 0
        || ::dup2(setup.writeEnd, STDERR_FILENO) < 0) {
        error = errno;
    } else {
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        // As execvp: a folder that lacks the file or refuses access is
        // passed over; any other failure ends the search.
        error = ENOENT;
        bool denied = false;
        for (const char *file : *setup.files) {
            ::execve(file, setup.argv, environ);
            if (errno == EACCES)
                denied = true;
            else if (errno != ENOENT && errno != ENOTDIR) {
                error = errno;
                denied = false;
                break;
            }
        }
        if (denied)
            error = EACCES;
    }
    [[maybe_unused]] const ssize_t n = ::write(setup.errorWrite, &error, sizeof error);
    ::_exit(127);
}

// Starts the program as posix_spawn does (a child that shares our memory and
// stops us only until it execs, so nothing of a large IDE is copied), but
// with a step posix_spawn lacks: the child asks for a parent-death signal
// before it runs the program, so the compiler ends with the IDE instead of
// running on as an orphan.
pid_t spawnChild(const ArgVector &args, int writeEnd)
{
    const std::vector<std::string> candidates = programCandidates(args.program());
    std::vector<const char *> files;
    for (const std::string &c : candidates)
        files.push_back(c.c_str());

    int errorPipe[2];
    if (::pipe2(errorPipe, O_CLOEXEC) != 0)
        throw OsError(errno);
    Fd errorRead(aboveStdio(errorPipe[0]));
    Fd errorWrite(aboveStdio(errorPipe[1]));
    Fd devNull(aboveStdio(::open("/dev/null", O_RDONLY | O_CLOEXEC)));
    if (errorRead.get() < 0 || errorWrite.get() < 0 || devNull.get() < 0)
        throw OsError(errno);

    const ChildSetup setup{&files, args.argv(), devNull.get(), writeEnd, errorWrite.get(), ::getpid()};
    constexpr std::size_t kStackSize = 256 * 1024;
    void *stack = ::mmap(nullptr, kStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (stack == MAP_FAILED)
        throw OsError(errno);
#if defined(__SANITIZE_ADDRESS__)
    // Marks left on this memory by an earlier child's frames must not stay.
    __asan_unpoison_memory_region(stack, kStackSize);
#endif
    // No handler of ours may run in the child before the defaults are back.
    sigset_t all;
    sigset_t saved;
    sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &saved);
    const pid_t pid = ::clone(childMain, static_cast<char *>(stack) + kStackSize, CLONE_VM | CLONE_VFORK | SIGCHLD,
                              const_cast<ChildSetup *>(&setup));
    const int forkError = errno;
    ::pthread_sigmask(SIG_SETMASK, &saved, nullptr);
    ::munmap(stack, kStackSize); // the child has exec'd or ended: we ran on
    if (pid < 0)
        throw OsError(forkError);
    ::setpgid(pid, pid); // also from here: a stop may come before the child ran
    errorWrite.reset();
    int error = 0;
    ssize_t n;
    do {
        n = ::read(errorRead.get(), &error, sizeof error);
    } while (n < 0 && errno == EINTR);
    if (n == ssize_t(sizeof error)) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
        throw OsError(error);
    }
    return pid;
}

// The processes below `root` (children, their children, ...), read from
// /proc. A process that left the root's process group is not reached by a
// kill of the group, but it is still found here while its parent lives.
std::vector<pid_t> descendantsOf(pid_t root)
{
    std::vector<std::pair<pid_t, pid_t>> parentOf; // (ppid, pid)
    if (DIR *proc = ::opendir("/proc")) {
        while (const dirent *entry = ::readdir(proc)) {
            char *end = nullptr;
            const long pid = std::strtol(entry->d_name, &end, 10);
            if (pid <= 0 || *end != '\0')
                continue;
            char path[64];
            std::snprintf(path, sizeof path, "/proc/%ld/stat", pid);
            const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
            if (fd < 0)
                continue;
            char stat[512];
            const ssize_t n = ::read(fd, stat, sizeof stat - 1);
            ::close(fd);
            if (n <= 0)
                continue;
            stat[n] = '\0';
            // "pid (name) state ppid ...": the name may hold anything, so
            // parse from its last ')'.
            const char *close = std::strrchr(stat, ')');
            char state = 0;
            long ppid = 0;
            if (close && std::sscanf(close + 1, " %c %ld", &state, &ppid) == 2)
                parentOf.emplace_back(pid_t(ppid), pid_t(pid));
        }
        ::closedir(proc);
    }
    std::vector<pid_t> found;
    std::vector<pid_t> queue{root};
    while (!queue.empty()) {
        const pid_t parent = queue.back();
        queue.pop_back();
        for (const auto &[ppid, pid] : parentOf)
            if (ppid == parent) {
                found.push_back(pid);
                queue.push_back(pid);
            }
    }
    return found;
}

// True once the process has ended or is a zombie.
bool endedOrZombie(pid_t pid)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%ld/stat", long(pid));
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return true;
    char stat[512];
    const ssize_t n = ::read(fd, stat, sizeof stat - 1);
    ::close(fd);
    if (n <= 0)
        return true;
    stat[n] = '\0';
    const char *close = std::strrchr(stat, ')');
    return !close || close[1] == '\0' || close[2] == 'Z' || close[2] == 'X';
}

// Stops the child at once with everything it started: its process group
// (the group id is the child's pid, which stays ours until it is reaped),
// the child itself should it have left the group, and every process below
// it. SIGKILL, not SIGTERM: a compiler's helpers may ignore the polite
// signal, and the user asked for the stop now.
void killProcessTree(pid_t pid)
{
    const std::vector<pid_t> below = descendantsOf(pid);
    ::kill(-pid, SIGKILL);
    ::kill(pid, SIGKILL);
    for (const pid_t p : below)
        ::kill(p, SIGKILL);
    // A kill takes effect a moment later; the stop is over when the
    // processes are (at most a zombie waiting for its parent), or after
    // 500 ms at the latest.
    const auto deadline = Clock::now() + std::chrono::milliseconds(500);
    for (const pid_t p : below)
        while (!endedOrZombie(p) && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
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
            killProcessTree(pid);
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
