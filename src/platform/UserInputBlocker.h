#pragma once

#include <QObject>

class QWidget;

// While it lives, the user's commands wait: keys, clicks, shortcuts and
// window close requests are held back, so a running compile cannot be
// disturbed; the windows still repaint. Esc is the exception: it sets
// stopRequested(). A request to close a main window (its close button, or
// requestQuit()) stops the compile as Esc does, and is carried out once the
// last blocker is gone.
class UserInputBlocker : public QObject {
    Q_OBJECT
public:
    UserInputBlocker();
    ~UserInputBlocker() override;
    bool stopRequested() const { return m_stop; }
    // True while some blocker lives (a compile is running).
    static bool isActive();
    // While a blocker lives: stops what it guards and closes `window` as
    // soon as the last blocker is gone; answers true. Without a blocker it
    // does nothing and answers false.
    static bool requestQuit(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_stop = false;
};
