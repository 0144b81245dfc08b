/*
 * Collects the exit status of abandoned children in detached threads, one per child, and falls
 * back on a mutex-guarded list, polled by later calls, when a thread cannot be created.
 */
#include "process/ChildReaper.h"

#include "process/GroupGuard.h"

#include <cerrno>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include <sys/wait.h>

namespace {

// Children whose reaper thread could not be started; retried on each call.
std::mutex gPendingMutex;
std::vector<pid_t> gPending;

void reapPending()
{
    std::lock_guard<std::mutex> lock(gPendingMutex);
    for (auto it = gPending.begin(); it != gPending.end();) {
        const pid_t r = waitpid(*it, nullptr, WNOHANG);
        // On ECHILD there is nothing left to collect, so the entry goes too instead of being
        // retried for ever.
        if (r == *it || (r < 0 && errno == ECHILD))
            it = gPending.erase(it);
        else
            ++it;
    }
}

} // namespace

void reapInBackground(pid_t pid, ReapDone done)
{
    reapPending();
    try {
        std::thread([pid, done] {
            while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {}
            // Not before the wait: an uncollected zombie keeps its pid from being reused.
            if (done == ReapDone::ReleaseGroup)
                GroupGuard::release(pid);
        }).detach();
    } catch (const std::system_error &) {
        std::lock_guard<std::mutex> lock(gPendingMutex);
        gPending.push_back(pid);
    }
}
