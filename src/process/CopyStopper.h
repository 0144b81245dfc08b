#pragma once

#include "process/ProcessControl.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

// Ends the running copies of a built program without blocking the caller:
// SIGTERM to every copy at once, then, to those still running after the
// grace, SIGKILL (repeated a bounded number of times). The copies are
// looked at every 10 ms from the event loop; finished() follows once none
// is left, never from within stop().
class CopyStopper : public QObject {
    Q_OBJECT
public:
    explicit CopyStopper(QObject *parent = nullptr);

    // Starts stopping the copies of exePath; a stop under way is given up
    // for the new one (its copies have had their SIGTERM).
    void stop(const QString &exePath, int graceMs = kStopGraceMs);
    bool isStopping() const { return m_timer.isActive() || m_finishQueued; }

signals:
    // allEnded is false when a copy outlived every SIGKILL (stuck in the
    // kernel); the caller goes on regardless.
    void finished(bool allEnded);

private:
    void look();
    void finish(bool allEnded);

    QString m_exePath;
    int m_graceMs = kStopGraceMs;
    QTimer m_timer;
    QElapsedTimer m_since;
    int m_killPasses = 0;
    bool m_finishQueued = false;
};
