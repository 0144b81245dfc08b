#include "app/about/TransparentRichEdit.h"

#include <QPaintEvent>
#include <QPainter>

TransparentRichEdit::TransparentRichEdit(QWidget *parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    QPalette pal = palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Base, Qt::transparent);
        pal.setColor(group, QPalette::Window, Qt::transparent);
    }
    setPalette(pal);
}

void TransparentRichEdit::setBackground(const QPixmap &picture)
{
    m_background = picture;
    viewport()->update();
}

void TransparentRichEdit::paintEvent(QPaintEvent *e)
{
    // The picture goes under the text; the painter is clipped to the region
    // being repainted, or to the whole viewport when that is all of it.
    if (!m_background.isNull()) {
        QPainter painter(viewport());
        painter.setClipRegion(e->region());
        painter.drawPixmap(viewport()->mapFrom(this, QPoint(0, 0)), m_background);
    }
    QTextEdit::paintEvent(e);
}
