#pragma once

#include <Qsci/qsciscintilla.h>

#include <QKeySequence>
#include <QList>

class QHelpEvent;

class EditorControl;

// The editing component inside EditorControl. Only the platform layer sees it.
class EditorView : public QsciScintilla {
    Q_OBJECT
public:
    explicit EditorView(EditorControl *owner);

    // While no assistive technology listens, editors get a plain accessible:
    // the component's own one costs time growing with the text on every edit.
    static void installPlainAccessible();

    long send(unsigned int msg, unsigned long wParam = 0, long lParam = 0) const
    {
        return SendScintilla(msg, wParam, lParam);
    }
    // A message whose second argument is text (length and bytes, or a position and bytes).
    long sendText(unsigned int msg, uintptr_t wParam, const char *text) const
    {
        return SendScintilla(msg, wParam, text);
    }
    // The whole text as one contiguous block of bytes (valid until the next change).
    const char *characters() const
    {
        return static_cast<const char *>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
    }
    // Part of the text as contiguous bytes (valid until the next change); it
    // moves the text only when the part spans the component's gap, where
    // characters() moves all the text after the gap.
    const char *characters(long start, long length) const
    {
        return reinterpret_cast<const char *>(send(SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), length));
    }

    // Runs step with the component's change notices held back: each notice
    // can cost time growing with its position in the text, so a step of many
    // changes (a replace pass, undoing one) reports its change once instead.
    template <typename Step> void withoutChangeNotices(Step step)
    {
        const long mask = send(SCI_GETMODEVENTMASK);
        send(SCI_SETMODEVENTMASK, 0);
        step();
        send(SCI_SETMODEVENTMASK, mask);
    }

    // From now on no event reaches the owner (it is being destroyed).
    void detachOwner() { m_owner = nullptr; }

    // Keys that belong to the window's actions: the editor never takes them.
    void setActionKeys(const QList<QKeySequence> &keys) { m_actionKeys = keys; }

protected:
    bool event(QEvent *e) override;
    bool viewportEvent(QEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;

private:
    // A tool tip over the margins: the marks' texts of the line there.
    bool showMarginToolTip(QHelpEvent *e);

    EditorControl *m_owner;
    QList<QKeySequence> m_actionKeys;
};
