/*
 * Ends a program's copies in two stages from one repeating timer: stop() makes the first request,
 * look() only counts until the grace is over and then kills on each tick, and finish() reports the
 * result.
 */
#include "process/CopyStopper.h"

CopyStopper::CopyStopper(QObject *parent) : QObject(parent)
{
    m_timer.setInterval(kStopPauseMs);
    connect(&m_timer, &QTimer::timeout, this, &CopyStopper::look);
}

void CopyStopper::stop(const QString &exePath, int graceMs)
{
    m_exePath = exePath;
    m_graceMs = graceMs;
    m_killPasses = 0;
    m_finishQueued = false; // an earlier stop's end no longer counts
    m_since.start();
    if (terminateProcessByName(exePath) > 0) {
        m_timer.start();
        return;
    }
    m_timer.stop();
    m_finishQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Two stops in a row that find no copy queue two calls; the first clears the flag, so
            // finished() is emitted once.
            if (m_finishQueued)
                finish(true);
        },
        Qt::QueuedConnection);
}

void CopyStopper::look()
{
    if (m_since.elapsed() < m_graceMs) {
        if (countProcessesByName(m_exePath) == 0)
            finish(true);
        return;
    }
    if (killProcessByName(m_exePath) == 0)
        finish(true);
    else if (++m_killPasses >= kStopPasses)
        finish(false);
}

void CopyStopper::finish(bool allEnded)
{
    // Cleared before the signal, so that a directly connected slot can call stop() again without
    // its new run being undone here.
    m_timer.stop();
    m_finishQueued = false;
    emit finished(allEnded);
}
