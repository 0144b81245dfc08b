#pragma once

#include <QPixmap>
#include <QTextEdit>

class QPaintEvent;

// A read-only rich-text control that does not paint a background of its own,
// so whatever lies beneath it shows through the text. It can draw a picture of
// its own (Background) at its top-left corner, unscaled, behind the text.
class TransparentRichEdit : public QTextEdit {
    Q_OBJECT
    Q_PROPERTY(QPixmap Background READ background WRITE setBackground)
public:
    explicit TransparentRichEdit(QWidget *parent = nullptr);

    const QPixmap &background() const { return m_background; }
    // Copies the picture and repaints; an empty picture makes the control
    // see-through again.
    void setBackground(const QPixmap &picture);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QPixmap m_background;
};
