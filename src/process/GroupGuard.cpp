#include "process/GroupGuard.h"

#include "process/ArgVector.h"
#include "process/ChildReaper.h"

#include <QFile>

#include <atomic>
#include <csignal>
#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

extern char **environ;

namespace {

// The pipe to the guard: written only, never closed while the IDE runs.
std::atomic<int> gWriteEnd{-1};

// One line to the guard; dropped when its pipe is full (the guard reads at
// once, so that would be a guard that hangs) or gone.
void tell(char sign, pid_t group)
{
    const int fd = gWriteEnd.load();
    if (fd < 0 || group <= 1)
        return;
    char line[32];
    const int n = std::snprintf(line, sizeof line, "%c%ld\n", sign, long(group));
    [[maybe_unused]] const ssize_t written = ::write(fd, line, size_t(n));
}

} // namespace

bool GroupGuard::start(const QString &helperPath)
{
    if (gWriteEnd.load() >= 0)
        return true;
    if (helperPath.isEmpty())
        return false;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    const ArgVector args(helperPath, {});
    pid_t pid = -1;
    const int error = posix_spawn(&pid, args.program(), &actions, &attr, args.argv(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[0]);
    if (error != 0) {
        ::close(fds[1]);
        return false;
    }
    reapInBackground(pid);
    // Above the standard streams, which a child's are dup'ed onto.
    int writeEnd = fds[1];
    if (writeEnd <= 2) {
        writeEnd = ::fcntl(fds[1], F_DUPFD_CLOEXEC, 3);
        ::close(fds[1]);
        if (writeEnd < 0)
            return false;
    }
    ::fcntl(writeEnd, F_SETFL, ::fcntl(writeEnd, F_GETFL) | O_NONBLOCK);
    gWriteEnd.store(writeEnd);
    return true;
}

bool GroupGuard::isRunning() { return gWriteEnd.load() >= 0; }

void GroupGuard::watch(pid_t group) { tell('+', group); }

void GroupGuard::release(pid_t group) { tell('-', group); }

int GroupGuard::writeEnd() { return gWriteEnd.load(); }

void GroupGuard::watchFromChild(int guardFd)
{
    if (guardFd < 0)
        return;
    // "+<pid>\n" by hand: no stdio in a child of a threaded program.
    char line[24];
    char digits[20];
    int count = 0;
    for (long pid = long(::getpid()); pid > 0 && count < 20; pid /= 10)
        digits[count++] = char('0' + pid % 10);
    int n = 0;
    line[n++] = '+';
    while (count > 0)
        line[n++] = digits[--count];
    line[n++] = '\n';
    [[maybe_unused]] const ssize_t written = ::write(guardFd, line, size_t(n));
}
