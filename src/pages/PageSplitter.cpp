/*
 * Turns left-button drags into vertical steps. Positions are global because the bar itself moves
 * meanwhile: 300, 310, 307 gives 10, then -3.
 */
#include "pages/PageSplitter.h"

#include <QMouseEvent>

PageSplitter::PageSplitter(QWidget *parent) : QFrame(parent)
{
    setCursor(Qt::SplitVCursor);
    setFixedHeight(5);
}

void PageSplitter::mousePressEvent(QMouseEvent *e) { m_pressY = int(e->globalPosition().y()); }

void PageSplitter::mouseMoveEvent(QMouseEvent *e)
{
    if (!(e->buttons() & Qt::LeftButton))
        return;
    const int y = int(e->globalPosition().y());
    if (y != m_pressY)
        emit dragged(y - m_pressY);
    m_pressY = y;
}
