#pragma once

#include <QLabel>

class QMouseEvent;

// A picture control that reports clicks. Without a picture it draws nothing
// at all, so it can lie over other controls as a see-through click area.
class ClickablePicture : public QLabel {
    Q_OBJECT
public:
    explicit ClickablePicture(QWidget *parent = nullptr);

signals:
    void clicked();
    void doubleClicked();

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    bool m_pressed = false;
};
