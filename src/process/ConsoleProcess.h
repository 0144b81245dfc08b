#pragma once

#include "process/ConsoleSpawn.h"
#include "process/RunStopwatch.h"
#include "process/UniqueFd.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <memory>
#include <vector>

#include <sys/types.h>

class LineSplitter;
class OutputLines;
class QSocketNotifier;

// A console program run without a window, its output captured, without
// blocking the thread that started it: start() returns at once and the
// process reports through signals from the event loop.
//
// The program starts as startConsoleProgram() describes (argument vector, no
// shell, PATH lookup, own process group, stdin from /dev/null, stdout and
// stderr on one pipe, SIGKILL when the IDE ends). Its output is read in
// reads of at most 64 KiB whenever the pipe has bytes, and turned into rows
// appended to the output store (see LineSplitter for the line rules).
// Reading goes on until every holder of the pipe has closed it, also
// programs that the child started and that inherited it. Then the process
// waits at most exitWait() (5000 ms by default) for the program's end, makes
// the final flush (always: output ending in a line break leaves one empty
// row, no output at all gives one) and appends
//   "Debug: (readcount = N), ExecTime = T ms"
// (see RunStopwatch; N counts the reads that delivered bytes, T runs from
// before the pipe was made to after the final flush). The program's end is
// noticed through a pidfd, which the kernel makes readable when it exits:
// no polling and no process-wide SIGCHLD handler.
//
// The exit code: the program's exit status, 128 plus the signal number when
// a signal ended it, kStillActive (259) when it was still running after the
// exit wait (or when something else collected its exit status). Such a
// program is not stopped; it is reaped in the background once it ends.
//
// stop() sends SIGKILL to the program's process group, the program and
// every process below it (also one that left the group); reading ends, and
// the run finishes as usual, with the code the kill gave, once the program
// is reaped and the processes below it are gone (those at most 500 ms
// after the stop, the program within the exit wait). Destroying a running
// process kills the same way, without signals; from a slot connected to
// its signals, destroy it with deleteLater().
class ConsoleProcess : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDefaultExitWait{5000};

    explicit ConsoleProcess(QObject *parent = nullptr);
    ~ConsoleProcess() override;

    // Where the rows go: a store the caller owns (the message model), which
    // may already hold rows; the run appends after them. Nobody but this
    // process may change it while it runs. Null: the output is read and
    // dropped and no row is written. Taken at start(): a change during a
    // run counts from the next one.
    void setOutput(OutputLines *output) { m_output = output; }
    OutputLines *output() const { return m_output; }

    // How long to wait for the program's end after its output ended.
    void setExitWait(std::chrono::milliseconds wait) { m_exitWait = wait; }
    std::chrono::milliseconds exitWait() const { return m_exitWait; }

    // Starts the program in the current folder and returns at once. False
    // while a run is still going (nothing else happens), or when the program
    // could not be started: startFailed() has then told why, the store is
    // unchanged, and finished() will not follow.
    bool start(const QString &program, const QStringList &arguments);
    // Kills the program and everything it started; finished() follows.
    // Nothing happens when no run is going.
    void stop();

    // From start() until finished() is emitted.
    bool isRunning() const { return m_running; }
    // True when the last run was stopped by stop().
    bool wasStopped() const { return m_stopRequested; }
    qint64 processId() const { return m_pid; }
    // The last run's exit code (once finished) and reads that delivered bytes.
    quint32 exitCode() const { return m_exitCode; }
    int readCount() const { return m_readCount; }
    // Why the last start failed: errno and its text; 0 and empty otherwise.
    int error() const { return m_error; }
    QString errorString() const { return m_errorString; }

signals:
    // The store changed: the rows from firstNewRow to its end are new, and
    // when lastOldRowRewritten, row firstNewRow - 1 holds new text (a
    // progress line redrawn with CR). Rows before stay as they were. Sent
    // at most about every 50 ms while output comes, so that a program
    // printing millions of lines does not flood the window, and once at the
    // end, after the diagnostic row, before finished(). Never without a
    // store.
    void linesChanged(int firstNewRow, bool lastOldRowRewritten);
    // The run is over; the last linesChanged() has been sent.
    void finished(quint32 exitCode);
    // The program could not be started: the errno text ("No such file or
    // directory", "Permission denied", ...). Sent from within start().
    void startFailed(const QString &reason);

private:
    void readOutput();
    void endOutput();
    void childExited();
    void reap();
    void exitWaitOver();
    void checkDescendants();
    void scheduleReport();
    void report();
    void finishIfDone();
    void finish();

    OutputLines *m_output = nullptr;
    OutputLines *m_store = nullptr; // the running program's: m_output at its start
    std::chrono::milliseconds m_exitWait = kDefaultExitWait;

    std::unique_ptr<LineSplitter> m_lines;
    std::unique_ptr<char[]> m_buffer;
    UniqueFd m_readEnd;
    UniqueFd m_pidFd;
    std::unique_ptr<QSocketNotifier> m_readNotifier;
    std::unique_ptr<QSocketNotifier> m_exitNotifier;
    QTimer m_reportTimer;
    QTimer m_exitDeadline;
    QTimer m_exitPoll;        // only where the kernel offers no pidfd
    QTimer m_descendantCheck; // after a stop
    std::chrono::steady_clock::time_point m_lastReport;
    std::chrono::steady_clock::time_point m_descendantDeadline;
    std::vector<pid_t> m_descendants;
    RunStopwatch m_watch;

    pid_t m_pid = -1;
    int m_reportedRows = 0;
    int m_readCount = 0;
    quint32 m_exitCode = 0;
    int m_error = 0;
    QString m_errorString;
    bool m_running = false;
    bool m_stopRequested = false;
    bool m_outputEnded = false;
    bool m_childExited = false; // a zombie, kept so its pid stays ours
    bool m_childDone = false;   // reaped, or handed to the background reaper
    bool m_descendantsGone = true;
};
