#include "app/about/ClickablePicture.h"

#include <QMouseEvent>

ClickablePicture::ClickablePicture(QWidget *parent) : QLabel(parent) { setAutoFillBackground(false); }

void ClickablePicture::mousePressEvent(QMouseEvent *e)
{
    m_pressed = e->button() == Qt::LeftButton;
    e->accept();
}

void ClickablePicture::mouseReleaseEvent(QMouseEvent *e)
{
    // A click is a press and a release of the left button over the control.
    const bool click = m_pressed && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    m_pressed = false;
    e->accept();
    if (click)
        emit clicked();
}

void ClickablePicture::mouseDoubleClickEvent(QMouseEvent *e)
{
    e->accept();
    if (e->button() == Qt::LeftButton)
        emit doubleClicked();
}
