#include "editor/EditorView.h"

#include "editor/EditorControl.h"
#include "editor/EditorMessageMarks.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>

namespace {
// The editing component's accessibility support turns every caret move,
// repaint and edit into a count of the characters from the start of the
// text: with a long file each key costs milliseconds. While no assistive
// technology listens, the editor gets a plain accessible and no per-edit
// events.
QAccessibleInterface *plainEditorAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("EditorView") && object->isWidgetType() && !QAccessible::isActive())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::EditableText);
    return nullptr;
}

} // namespace

void EditorView::installPlainAccessible()
{
    static bool installed = false;
    if (!installed) {
        installed = true;
        QAccessible::installFactory(plainEditorAccessible);
    }
}

EditorView::EditorView(EditorControl *owner) : QsciScintilla(owner), m_owner(owner) {}

bool EditorView::event(QEvent *e)
{
    if (e->type() == QEvent::ShortcutOverride) {
        auto *ke = static_cast<QKeyEvent *>(e);
        const QKeySequence pressed(ke->keyCombination());
        for (const QKeySequence &k : m_actionKeys)
            if (k.matches(pressed) == QKeySequence::ExactMatch) {
                // Leave the key to the window's action.
                e->ignore();
                return false;
            }
    }
    const bool result = QsciScintilla::event(e);
    if (m_owner)
        m_owner->flushChange(); // typed, pasted or dropped text
    return result;
}

bool EditorView::viewportEvent(QEvent *e)
{
    if (e->type() == QEvent::ToolTip && showMarginToolTip(static_cast<QHelpEvent *>(e)))
        return true;
    const bool result = QsciScintilla::viewportEvent(e);
    if (m_owner)
        m_owner->flushChange();
    return result;
}

bool EditorView::showMarginToolTip(QHelpEvent *e)
{
    int width = 0;
    for (int m = 0; m < margins(); ++m)
        width += marginWidth(m);
    if (e->pos().x() >= width)
        return false;
    const long height = std::max(1L, send(SCI_TEXTHEIGHT, 0));
    const long visible = send(SCI_GETFIRSTVISIBLELINE) + e->pos().y() / height;
    const int line = int(send(SCI_DOCLINEFROMVISIBLE, visible)) + 1;
    const QString text = line <= m_owner->lineCount() ? m_owner->messageMarks()->toolTip(line) : QString();
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(e->globalPos(), text, viewport());
    return true;
}

void EditorView::focusInEvent(QFocusEvent *e)
{
    QsciScintilla::focusInEvent(e);
    if (m_owner)
        emit m_owner->focusEntered();
}

void EditorView::focusOutEvent(QFocusEvent *e)
{
    QsciScintilla::focusOutEvent(e);
    if (m_owner)
        emit m_owner->focusLeft(e->reason());
}

void EditorView::keyPressEvent(QKeyEvent *e)
{
    if (m_owner)
        emit m_owner->keyPressed(e->key());
    // A Ctrl chord runs the component's command for it or nothing: given
    // the key's text, the component types it when it has no command
    // (Ctrl+= typed "=").
    if ((e->modifiers() & Qt::ControlModifier) && !e->text().isEmpty()) {
        QKeyEvent chord(e->type(), e->key(), e->modifiers(), e->nativeScanCode(), e->nativeVirtualKey(),
                        e->nativeModifiers(), QString(), e->isAutoRepeat(), e->count());
        QsciScintilla::keyPressEvent(&chord);
        e->setAccepted(chord.isAccepted());
        return;
    }
    QsciScintilla::keyPressEvent(e);
}

void EditorView::mousePressEvent(QMouseEvent *e)
{
    if (m_owner)
        emit m_owner->mousePressed();
    QsciScintilla::mousePressEvent(e);
}

void EditorView::mouseMoveEvent(QMouseEvent *e)
{
    if (m_owner) {
        const QPoint p = e->position().toPoint();
        const long pos = send(SCI_POSITIONFROMPOINT, p.x(), p.y());
        emit m_owner->mouseMoved(m_owner->coordOf(int(pos)));
    }
    QsciScintilla::mouseMoveEvent(e);
}
