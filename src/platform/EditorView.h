/*
 * Extends the QScintilla editor widget with a pointer to its owning control, a list of key
 * sequences and its own handling of key, mouse and focus events.
 */
#pragma once

#include <Qsci/qsciscintilla.h>

#include <QKeySequence>
#include <QList>

class EditorControl;

// The editing component inside EditorControl. Only the platform layer sees it.
class EditorView : public QsciScintilla {
    Q_OBJECT
public:
    explicit EditorView(EditorControl *owner);

    // Being const does not make it read-only: a message that edits the text passes too.
    long send(unsigned int msg, unsigned long wParam = 0, long lParam = 0) const
    {
        return SendScintilla(msg, wParam, lParam);
    }

    QList<QKeySequence> actionKeys;

protected:
    bool event(QEvent *e) override;
    bool viewportEvent(QEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;

private:
    EditorControl *fOwner;
};
