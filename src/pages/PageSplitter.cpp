#include "pages/PageSplitter.h"

#include <QMouseEvent>

TSplitter::TSplitter(QWidget *parent) : QFrame(parent)
{
    setCursor(Qt::SplitVCursor);
    setFixedHeight(5);
}

void TSplitter::mousePressEvent(QMouseEvent *e)
{
    fPressY = int(e->globalPosition().y());
}

void TSplitter::mouseMoveEvent(QMouseEvent *e)
{
    if (!(e->buttons() & Qt::LeftButton))
        return;
    const int y = int(e->globalPosition().y());
    if (OnMoved && y != fPressY)
        OnMoved(y - fPressY);
    fPressY = y;
}
