#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

// Stopping the running copies of a built program. A copy is a process of
// the calling user whose executable is the given file (resolved path
// equality, also when the file was rebuilt since).
//
// stop() ends them without blocking the caller: SIGTERM to every copy at
// once, then, to those still running after the grace, SIGKILL (repeated a
// bounded number of times). The copies are looked at every 10 ms from the
// event loop; finished() follows once none is left, never from within
// stop(). stopNow() does the same in one blocking call.
class CopyStopper : public QObject {
    Q_OBJECT
public:
    // How long a copy asked to end (SIGTERM) gets before it is killed
    // (SIGKILL): enough for a program to end on the signal, short enough
    // not to be waited for.
    static constexpr int kGraceMs = 300;
    // The pause between two looks at the copies, and the bound on the
    // SIGKILL passes (a copy stuck in the kernel survives them all).
    static constexpr int kPauseMs = 10;
    static constexpr int kPasses = 100;

    explicit CopyStopper(QObject *parent = nullptr);

    // Starts stopping the copies of exePath; a stop under way is given up
    // for the new one (its copies have had their SIGTERM).
    void stop(const QString &exePath, int graceMs = kGraceMs);
    bool isStopping() const { return m_timer.isActive() || m_finishQueued; }

    // The same, blocking: SIGTERM to every copy, up to graceMs for them to
    // end (looked at every 10 ms), then SIGKILL repeated 10 ms apart while
    // a pass finds one, for a bounded number of passes. A copy that ends on
    // SIGTERM costs no wait; only one that ignores it holds the caller for
    // the grace.
    static void stopNow(const QString &exePath, int graceMs = kGraceMs);

    // Kills every copy of exePath (SIGKILL); answers the number of copies
    // found in one pass.
    static int killAll(const QString &exePath);
    // Asks every copy of exePath to end (SIGTERM); answers the number found.
    static int terminateAll(const QString &exePath);
    // The number of copies of exePath running now; nothing is sent.
    static int countRunning(const QString &exePath);

    // Whether the copies of `target`, built from `source`, may be stopped:
    // only for a program built from a source on disk, and never for this
    // program itself, so a page named after some other program cannot end
    // its processes.
    static bool mayStop(const QString &source, const QString &target);

signals:
    // allEnded is false when a copy outlived every SIGKILL (stuck in the
    // kernel); the caller goes on regardless.
    void finished(bool allEnded);

private:
    void look();
    void finish(bool allEnded);

    QString m_exePath;
    int m_graceMs = kGraceMs;
    QTimer m_timer;
    QElapsedTimer m_since;
    int m_killPasses = 0;
    bool m_finishQueued = false;
};
