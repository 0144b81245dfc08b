#pragma once

#include <QObject>

// While it lives, the user's commands wait: keys, clicks, shortcuts and
// window close requests are held back, so a running compile cannot be
// disturbed; the windows still repaint. Esc is the exception: it sets
// StopRequested().
class UserInputBlocker : public QObject {
    Q_OBJECT
public:
    UserInputBlocker();
    ~UserInputBlocker() override;
    bool StopRequested() const { return fStop; }
    // True while some blocker lives (a compile is running).
    static bool IsActive();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool fStop = false;
};
