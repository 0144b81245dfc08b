/*
 * Finds and kills a process with its descendants, and tells which of them are gone, from the stat
 * files in /proc. killProcessTree returns the descendants it signalled; a caller can pass that
 * list to dropEnded repeatedly until it is empty. openPidFd stands apart and gives a handle on a
 * single process.
 */
#include "process/ProcessTree.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The processes below `root` (children, their children, ...), read from
// /proc. A process that left the root's process group is not reached by a
// kill of the group, but it is still found here while its parent lives.
std::vector<pid_t> descendantsOf(pid_t root)
{
    // One pass over /proc collects all pairs, and the tree is searched in them afterwards, so a
    // process started later is not seen.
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
            // The process may have ended since the folder was listed; it is skipped.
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
    // The root itself is not put in the result. With 11 a child of root 10 and 12 a child of 11,
    // found becomes 11, 12.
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

} // namespace

std::vector<pid_t> killProcessTree(pid_t pid)
{
    // Has to come before the kills: children of a dead process get a new parent, and the way to
    // them from pid would be lost.
    const std::vector<pid_t> below = descendantsOf(pid);
    ::kill(-pid, SIGKILL);
    ::kill(pid, SIGKILL);
    for (const pid_t p : below)
        ::kill(p, SIGKILL);
    return below;
}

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
    // The state letter stands two places after the last ')'. The test for the end of the text
    // comes first, so close[2] is not read beyond it.
    return !close || close[1] == '\0' || close[2] == 'Z' || close[2] == 'X';
}

void dropEnded(std::vector<pid_t> &pids)
{
    pids.erase(std::remove_if(pids.begin(), pids.end(), endedOrZombie), pids.end());
}

int openPidFd(pid_t pid)
{
#ifdef SYS_pidfd_open
    return int(::syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    // Set by hand so that callers can tell a missing system call from ESRCH, a process that is
    // gone.
    errno = ENOSYS;
    return -1;
#endif
}
