#pragma once

#include <QFrame>

// A horizontal bar between the editor and the message window; dragging it
// moves the split (the pages keep the message window's new height).
class PageSplitter : public QFrame {
    Q_OBJECT
public:
    explicit PageSplitter(QWidget *parent = nullptr);

signals:
    // The vertical drag distance in pixels.
    void dragged(int dy);

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;

private:
    int m_pressY = 0;
};
