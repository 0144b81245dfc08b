#pragma once

#include "pascal/RuntimeErrorScanner.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

class GuardedProcess;

// One run of a built program on one case's input: standard input from the
// input file (an empty stream without one), standard output captured up to
// a limit, standard error read for the runtime's error report, in a folder
// given, with no terminal and a wall-clock time limit. The program runs in a
// process group of its own, and the group is killed as a whole when the
// time is up, when it printed more than the limit, when the run is stopped,
// and once the program has ended (so a child it forked does not run on).
// start() returns at once; finished() follows exactly once, once the group
// is gone (a kill takes effect a moment later), or after kGroupWaitMs at
// most.
class CaseRun : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kErrorKept = 64 * 1024; // of standard error, for showing
    static constexpr int kGroupWaitMs = 500;

    CaseRun(const QString &program, const QString &folder, const QString &inputFile, int timeLimitMs,
            qint64 outputLimit, QObject *parent = nullptr);
    ~CaseRun() override;

    void start();
    // Kills the program's group; finished() follows.
    void stop();

    // Once finished:
    bool failedToStart() const { return !m_startError.isEmpty(); }
    const QString &startError() const { return m_startError; }
    bool timedOut() const { return m_timedOut; }
    bool stopped() const { return m_stopped; }
    // More than the output limit came: the output holds the limit's worth.
    bool outputCut() const { return m_outputCut; }
    bool crashed() const { return m_crashed; }
    int exitCode() const { return m_exitCode; } // the signal's number when crashed
    qint64 elapsedMs() const { return m_elapsedMs; }
    const QByteArray &output() const { return m_output; }
    const QByteArray &errorOutput() const { return m_error; }
    const RuntimeErrorScanner &runtimeError() const { return m_scanner; }

signals:
    void finished();

private:
    void readOutput();
    void readError();
    void processEnded();
    void killGroup();
    void waitForGroupEnd();
    void finish();

    QString m_program;
    QString m_folder;
    QString m_inputFile;
    int m_timeLimitMs;
    qint64 m_outputLimit;
    std::unique_ptr<GuardedProcess> m_process;
    QTimer m_deadline;
    QTimer m_groupPoll;
    QElapsedTimer m_groupWait;
    QElapsedTimer m_clock;
    qint64 m_pid = 0;
    QByteArray m_output;
    QByteArray m_error;
    RuntimeErrorScanner m_scanner;
    QString m_startError;
    bool m_timedOut = false;
    bool m_stopped = false;
    bool m_outputCut = false;
    bool m_crashed = false;
    bool m_done = false;
    int m_exitCode = 0;
    qint64 m_elapsedMs = 0;
};
