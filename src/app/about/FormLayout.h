#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QFrame;
class QLabel;
class QWidget;

// Builders for the plain controls of the information windows, placed in
// client pixels as designed.

// A transparent label over the window's background.
QLabel *makeLabel(QWidget *parent, const QString &name, const QRect &place, const QFont &font, const QString &text);
// Labels size themselves to their text: where a stand-in font is wider than
// the designed one, the label grows to the right instead of cutting the text.
void fitLabel(QLabel *label);
// A framed, see-through box.
QFrame *makeBevel(QWidget *parent, const QString &name, const QRect &place);
