/*
 * Runs one child process from the event loop and turns its pipe output into rows of the store. A
 * run is over when three flags are set: m_outputEnded, m_childDone and m_descendantsGone. The
 * handlers for the pipe, the pidfd and the timers set them in varying order, and finishIfDone()
 * lets the last one through to finish(). Changed rows are announced through a timer that merges
 * many reads into one signal. stop() takes the same way out, but ends the output itself and makes
 * the run wait for the killed descendants as well.
 */
#include "process/ConsoleProcess.h"

#include "process/ArgVector.h"
#include "process/ChildReaper.h"
#include "process/LineSplitter.h"
#include "process/GroupGuard.h"
#include "desktop/Errors.h"
#include "process/OutputLines.h"
#include "process/ProcessTree.h"

#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// At most this long reading in one go, so that input and painting get their
// turn while a program prints without a pause.
constexpr auto kReadSlice = std::chrono::milliseconds(20);
constexpr auto kReportInterval = std::chrono::milliseconds(50);
constexpr auto kExitPollInterval = std::chrono::milliseconds(10);
constexpr auto kDescendantPollInterval = std::chrono::milliseconds(2);

} // namespace

ConsoleProcess::ConsoleProcess(QObject *parent) : QObject(parent)
{
    m_reportTimer.setSingleShot(true);
    m_exitDeadline.setSingleShot(true);
    m_exitDeadline.setTimerType(Qt::PreciseTimer); // the wait is a promise: no sooner
    m_exitPoll.setInterval(kExitPollInterval);
    m_descendantCheck.setInterval(kDescendantPollInterval);
    connect(&m_reportTimer, &QTimer::timeout, this, &ConsoleProcess::report);
    connect(&m_exitDeadline, &QTimer::timeout, this, &ConsoleProcess::exitWaitOver);
    connect(&m_exitPoll, &QTimer::timeout, this, &ConsoleProcess::reap);
    connect(&m_descendantCheck, &QTimer::timeout, this, &ConsoleProcess::checkDescendants);
}

// The wait for the killed child goes to the background reaper, so destruction does not block. The
// notifier is deleted before the descriptor it watches is closed.
ConsoleProcess::~ConsoleProcess()
{
    if (!m_running || m_childDone)
        return;
    killProcessTree(m_pid);
    GroupGuard::release(m_pid);
    m_exitNotifier.reset();
    m_pidFd.reset();
    reapInBackground(m_pid);
}

bool ConsoleProcess::start(const QString &program, const QStringList &arguments)
{
    if (m_running)
        return false;
    m_stopRequested = false;
    m_outputEnded = false;
    m_childExited = false;
    m_childDone = false;
    m_descendantsGone = true;
    m_readCount = 0;
    m_exitCode = 0;
    m_error = 0;
    m_errorString.clear();
    m_pid = -1;

    m_watch.restart();
    const ArgVector args(program, arguments);
    try {
        m_pid = startConsoleProgram(args, m_readEnd);
    } catch (const OsError &e) {
        m_error = e.code();
        m_errorString = e.reason();
        emit startFailed(m_errorString);
        return false;
    }
    // Without a pidfd (kernels before 5.3) the end is looked for every
    // few milliseconds once the output has ended.
    m_pidFd.reset(openPidFd(m_pid));

    m_store = m_output;
    m_lines = std::make_unique<LineSplitter>(m_store);
    if (!m_buffer)
        m_buffer.reset(new char[kConsoleReadSize]);
    // Rows already in the store count as reported: with 3 rows there, the first linesChanged()
    // gives firstNewRow 3.
    m_reportedRows = m_store ? m_store->count() : 0;
    // Puts the last report far in the past, so the first output is reported without delay.
    m_lastReport = {};
    m_readNotifier = std::make_unique<QSocketNotifier>(m_readEnd.get(), QSocketNotifier::Read);
    connect(m_readNotifier.get(), &QSocketNotifier::activated, this, &ConsoleProcess::readOutput);
    if (m_pidFd.isValid()) {
        m_exitNotifier = std::make_unique<QSocketNotifier>(m_pidFd.get(), QSocketNotifier::Read);
        connect(m_exitNotifier.get(), &QSocketNotifier::activated, this, &ConsoleProcess::childExited);
    }
    m_running = true;
    return true;
}

void ConsoleProcess::stop()
{
    if (!m_running || m_stopRequested)
        return;
    m_stopRequested = true;
    // checkDescendants() works this list down; finish() is held back until it is empty or the
    // deadline has passed.
    m_descendants = killProcessTree(m_pid);
    m_descendantsGone = false;
    m_descendantDeadline = Clock::now() + kTreeKillWait;
    m_descendantCheck.start();
    if (!m_outputEnded) {
        // What the killed processes left unread is dropped.
        m_readNotifier.reset();
        m_readEnd.reset();
        m_outputEnded = true;
    }
    if (!m_childDone) {
        // Restarts the timer if endOutput() had already started it, so the killed program gets the
        // full wait from here.
        m_exitDeadline.start(m_exitWait);
        // childExited() may have switched the notifier off while the output was still open.
        // Switched on again, it fires once more, and this time the child is reaped because
        // m_outputEnded is set.
        if (m_exitNotifier)
            m_exitNotifier->setEnabled(true); // the pidfd stays readable once the child has ended
        else
            m_exitPoll.start();
    }
}

void ConsoleProcess::readOutput()
{
    // The time is checked after a read, so each call makes progress. Bytes left in the pipe when
    // the slice is over make the notifier fire again.
    const auto sliceEnd = Clock::now() + kReadSlice;
    for (;;) {
        const ssize_t n = ::read(m_readEnd.get(), m_buffer.get(), kConsoleReadSize);
        if (n > 0) {
            ++m_readCount;
            m_lines->feed(m_buffer.get(), n);
            if (Clock::now() >= sliceEnd)
                break;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            break;
        } else {
            // Every holder of the pipe has closed it (a failing pipe is
            // taken as the end too).
            endOutput();
            // Nothing may follow here: endOutput() can have run through reap() to finish(), which
            // resets m_lines, and a report scheduled after that would use the null pointer.
            return;
        }
    }
    scheduleReport();
}

void ConsoleProcess::endOutput()
{
    // Qt allows a notifier to be deleted from its own activated() slot.
    m_readNotifier.reset();
    m_readEnd.reset();
    m_outputEnded = true;
    scheduleReport();
    if (m_childDone)
        return;
    // From here the child has m_exitWait to end. If its end was already seen it is reaped at once;
    // otherwise the pidfd notifier or, without one, the poll timer leads to reap().
    m_exitDeadline.start(m_exitWait);
    if (m_childExited)
        reap();
    else if (!m_exitNotifier)
        m_exitPoll.start();
}

void ConsoleProcess::childExited()
{
    // A pidfd stays readable after the exit, so an enabled notifier would fire without end while
    // the output is still open.
    m_exitNotifier->setEnabled(false);
    m_childExited = true;
    // Reaped only once the output has ended: till then the zombie keeps the
    // pid, and so the process group's id, from going to another process.
    if (m_outputEnded)
        reap();
}

void ConsoleProcess::reap()
{
    int status = 0;
    pid_t r;
    do {
        // WNOHANG keeps the event loop from blocking; the poll timer may call this many times
        // before the child ends.
        r = ::waitpid(m_pid, &status, WNOHANG);
    } while (r < 0 && errno == EINTR);
    if (r == 0)
        return; // still running
    // r < 0: collected elsewhere, no exit status to be had.
    m_exitCode = r == m_pid ? consoleExitCode(status) : kStillActive;
    m_childDone = true;
    m_exitDeadline.stop();
    m_exitPoll.stop();
    m_exitNotifier.reset();
    m_pidFd.reset();
    finishIfDone();
}

// The child outlived the wait: it is left running and counts as done, so the run can finish with
// kStillActive. The group guard needs no ReleaseGroup here because finish() releases it.
void ConsoleProcess::exitWaitOver()
{
    if (m_childDone)
        return;
    m_exitPoll.stop();
    m_exitNotifier.reset();
    m_pidFd.reset();
    reapInBackground(m_pid);
    m_exitCode = kStillActive;
    m_childDone = true;
    finishIfDone();
}

void ConsoleProcess::checkDescendants()
{
    dropEnded(m_descendants);
    if (!m_descendants.empty() && Clock::now() < m_descendantDeadline)
        return;
    m_descendantCheck.stop();
    m_descendants.clear();
    m_descendantsGone = true;
    finishIfDone();
}

void ConsoleProcess::scheduleReport()
{
    if (!m_store || m_reportTimer.isActive())
        return;
    // If the last report was 20 ms ago, the next is due in 30 ms; if it was 80 ms ago, the result
    // is -30 and becomes 0, which means the next pass of the event loop.
    const auto due =
        std::chrono::duration_cast<std::chrono::milliseconds>(m_lastReport + kReportInterval - Clock::now());
    m_reportTimer.start(std::max(due, std::chrono::milliseconds(0)));
}

void ConsoleProcess::report()
{
    if (!m_store)
        return;
    const int changedFrom = m_lines->takeChangedFrom();
    const int rows = m_store->count();
    if (changedFrom < 0 && rows == m_reportedRows)
        return;
    const int firstNewRow = m_reportedRows;
    // With 5 rows reported, 7 in the store and a change from row 4 on, the signal is (5, true):
    // rows 5 and 6 are new and row 4 was redrawn.
    const bool rewritten = changedFrom >= 0 && changedFrom < m_reportedRows;
    m_reportedRows = rows;
    m_lastReport = Clock::now();
    emit linesChanged(firstNewRow, rewritten);
}

void ConsoleProcess::finishIfDone()
{
    // m_running keeps a late call from finishing the same run twice.
    if (m_running && m_outputEnded && m_childDone && m_descendantsGone)
        finish();
}

// The order matters. The timer stops first, since report() needs m_lines; the last flush and the
// diagnostic row come before the final report, which announces them. m_running is cleared and the
// group released before finished() is emitted, because a connected slot may call start() again and
// replace m_pid.
void ConsoleProcess::finish()
{
    m_reportTimer.stop();
    m_lines->finish();
    if (m_store)
        m_store->append(m_watch.diagnosticLine(m_readCount));
    report();
    m_running = false;
    m_lines.reset();
    GroupGuard::release(m_pid);
    emit finished(m_exitCode);
}
