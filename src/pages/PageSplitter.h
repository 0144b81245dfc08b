#pragma once

#include <QFrame>
#include <functional>

// A horizontal bar between the editor and the message window; dragging it
// moves the split (until the page lays itself out again).
class PageSplitter : public QFrame {
    Q_OBJECT
public:
    explicit PageSplitter(QWidget *parent = nullptr);
    // Called with the vertical drag distance in pixels.
    std::function<void(int dy)> onMoved;

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;

private:
    int m_pressY = 0;
};
