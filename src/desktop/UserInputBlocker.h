#pragma once

#include <QObject>

// While it lives, the user's input to the program's windows is held back:
// keys, clicks, the wheel, shortcuts and drops are dropped, so that a
// running compile cannot be disturbed; the windows still repaint. Esc is the
// exception: it is told through escapePressed(). Close requests are left to
// the windows (the main window stops what runs before it closes). Whoever
// runs the work owns the blocker and destroys it when the work is over.
class UserInputBlocker : public QObject {
    Q_OBJECT
public:
    explicit UserInputBlocker(QObject *parent = nullptr);
    ~UserInputBlocker() override;

signals:
    void escapePressed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
