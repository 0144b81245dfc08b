#include "process/ConsoleRunner.h"

#include "process/ArgVector.h"
#include "process/ChildReaper.h"
#include "process/ConsoleLines.h"
#include "process/OutputLines.h"
#include "process/ProcessTree.h"
#include "process/RunStopwatch.h"
#include "process/UniqueFd.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <memory>
#include <thread>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kHookInterval = std::chrono::milliseconds(50);
constexpr auto kExitWait = std::chrono::milliseconds(5000);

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

} // namespace

quint32 runConsoleApp(const QString &program, const QStringList &arguments, OutputLines *output,
                      const std::function<void()> &onLines, const std::function<bool()> &shouldStop)
{
    const RunStopwatch watch;
    const ArgVector args(program, arguments);
    UniqueFd readEnd;
    const pid_t pid = startConsoleProgram(args, readEnd);
    ChildGuard guard(pid);

    ConsoleLines lines(output);
    int readCount = 0;
    bool killed = false;
    auto lastHooks = Clock::now();
    const auto runHooks = [&] {
        lastHooks = Clock::now();
        if (lines.takeChangedFrom() >= 0 && onLines)
            onLines();
        if (!killed && shouldStop && shouldStop()) {
            // The stop is over when the processes are (at most a zombie
            // waiting for its parent), or after a moment at the latest.
            waitUntilEnded(killProcessTree(pid), kTreeKillWait);
            killed = true;
        }
    };
    const auto hooksDue = [&] { return Clock::now() - lastHooks >= kHookInterval; };

    const std::unique_ptr<char[]> buffer(new char[kConsoleReadSize]);
    for (;;) {
        const ssize_t n = ::read(readEnd.get(), buffer.get(), kConsoleReadSize);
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

    const quint32 exitCode = ended ? consoleExitCode(status) : kStillActive;

    lines.finish();
    if (output) {
        output->append(watch.diagnosticLine(readCount));
        lines.takeChangedFrom();
        if (onLines)
            onLines();
    }
    return exitCode;
}
