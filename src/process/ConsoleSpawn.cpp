#include "process/ConsoleSpawn.h"

#include "process/ArgVector.h"
#include "desktop/Errors.h"
#include "process/GroupGuard.h"
#include "process/UniqueFd.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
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

// What the child needs, prepared by the parent: the child may not allocate.
struct ChildSetup {
    const std::vector<const char *> *files;
    char *const *argv;
    int devNull;
    int writeEnd;
    int errorWrite;
    int guard;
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
    // The guard ends the group should the IDE end (fpc's own ppcx64 is no
    // child of ours, so the parent-death signal below misses it).
    GroupGuard::watchFromChild(setup.guard);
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

// A descriptor at 3 or above, close-on-exec, or an OsError.
UniqueFd checkedAboveStdio(int fd)
{
    if (fd < 0)
        throw OsError(errno);
    UniqueFd owned(fd);
    owned.moveAboveStdio();
    return owned;
}

// A close-on-exec pipe with both ends at 3 or above.
void makePipe(UniqueFd &readEnd, UniqueFd &writeEnd)
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        throw OsError(errno);
    readEnd.reset(fds[0]);
    writeEnd.reset(fds[1]);
    readEnd.moveAboveStdio();
    writeEnd.moveAboveStdio();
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

    UniqueFd errorRead;
    UniqueFd errorWrite;
    makePipe(errorRead, errorWrite);
    const UniqueFd devNull = checkedAboveStdio(::open("/dev/null", O_RDONLY | O_CLOEXEC));

    const ChildSetup setup{&files,           args.argv(),           devNull.get(), writeEnd,
                           errorWrite.get(), GroupGuard::writeEnd(), ::getpid()};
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

} // namespace

pid_t startConsoleProgram(const ArgVector &args, UniqueFd &readEnd)
{
    UniqueFd read;
    UniqueFd write;
    makePipe(read, write);
    // Only the parent's end is non-blocking; the child writes as usual.
    const int flags = ::fcntl(read.get(), F_GETFL);
    if (flags < 0 || ::fcntl(read.get(), F_SETFL, flags | O_NONBLOCK) != 0)
        throw OsError(errno);
    const pid_t pid = spawnChild(args, write.get());
    readEnd.reset(read.release());
    return pid;
}

quint32 consoleExitCode(int status)
{
    if (WIFEXITED(status))
        return quint32(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return 128u + quint32(WTERMSIG(status));
    return kStillActive;
}
