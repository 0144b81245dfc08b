/*
 * Polls from a timer until the window has settled, the process is gone or the time is up.
 */
#include "desktop/WindowFitter.h"

#include "desktop/ProcessWindow.h"

#include <cerrno>
#include <csignal>

WindowFitter::WindowFitter(qint64 pid, QObject *parent) : QObject(parent), m_pid(pid)
{
    m_timer.setInterval(kLookIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &WindowFitter::look);
    m_since.start();
    m_timer.start();
}

void WindowFitter::look()
{
    // A terminal that has gone shows no window any more.
    if (::kill(pid_t(m_pid), 0) != 0 && errno == ESRCH) {
        m_timer.stop();
        return;
    }
    // A look that fails voids the settled time, so the three seconds must be unbroken: a window
    // that moves after two starts again from zero.
    if (!fitWindowOfProcess(m_pid))
        m_fitting.invalidate();
    else if (!m_fitting.isValid())
        m_fitting.start();
    if ((m_fitting.isValid() && m_fitting.elapsed() >= kSettledMs) || m_since.elapsed() >= kGiveUpMs)
        m_timer.stop();
}
