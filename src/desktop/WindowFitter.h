#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

// Watches for the window of a started process (a terminal) and, once the
// window manager has placed it, moves it fully onto the screen (see
// fitWindowOfProcess). Looks every 50 ms from the event loop (nothing
// waits for it) until the window has lain on the screen for three seconds
// (a terminal may still move itself once its font is loaded, late on a
// loaded machine), or at most
// half a minute (a loaded machine may take seconds to show a terminal).
class WindowFitter : public QObject {
    Q_OBJECT
public:
    WindowFitter(qint64 pid, QObject *parent);

    static constexpr int kLookIntervalMs = 50;
    static constexpr int kGiveUpMs = 30000;
    static constexpr int kSettledMs = 3000;

private:
    void look();

    qint64 m_pid;
    QTimer m_timer;
    QElapsedTimer m_since;
    QElapsedTimer m_fitting; // valid while the window lies on the screen
};
