/*
 * Creates named labels and frames at given positions, owned by their parent, and widens labels
 * whose text does not fit.
 */
#include "app/about/FormLayout.h"

#include <QFrame>
#include <QLabel>

#include <algorithm>

QLabel *makeLabel(QWidget *parent, const QString &name, const QRect &place, const QFont &font, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    label->setAutoFillBackground(false);
    label->setGeometry(place);
    // Comes last because the fit depends on the font, text and width set above.
    fitLabel(label);
    return label;
}

// Only ever widens: a width of 127 becomes 140 for a hint of 140, but stays 127 for 100.
void fitLabel(QLabel *label)
{
    const int needed = label->sizeHint().width();
    if (needed > label->width())
        label->resize(needed, label->height());
}

QFrame *makeBevel(QWidget *parent, const QString &name, const QRect &place)
{
    auto *bevel = new QFrame(parent);
    bevel->setObjectName(name);
    bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    bevel->setAutoFillBackground(false);
    bevel->setGeometry(place);
    return bevel;
}
