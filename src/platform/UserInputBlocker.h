#pragma once

#include <QObject>

// While it lives, the user's commands wait: keys, clicks, shortcuts and
// window close requests are held back, so a running compile cannot be
// disturbed; the windows still repaint. Esc is the exception: it sets
// stopRequested().
class UserInputBlocker : public QObject {
    Q_OBJECT
public:
    UserInputBlocker();
    ~UserInputBlocker() override;
    bool stopRequested() const { return m_stop; }
    // True while some blocker lives (a compile is running).
    static bool isActive();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_stop = false;
};
