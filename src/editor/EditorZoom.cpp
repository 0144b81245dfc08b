/*
 * Turns Ctrl key presses and Ctrl with the wheel into zoom steps on the Scintilla view, which
 * itself holds the current level. Changes are requested through setLevel(), but levelChanged() is
 * driven by the view's own SCN_ZOOM notification, so a zoom made in another way is reported too.
 */
#include "editor/EditorZoom.h"

#include "editor/EditorControl.h"
#include "editor/EditorView.h"

#include <QKeyEvent>
#include <QWheelEvent>
#include <algorithm>

EditorZoom::EditorZoom(EditorControl *editor) : QObject(editor), m_view(editor->view())
{
    m_view->installEventFilter(this);
    // Key presses arrive at the view and wheel events at its viewport, so both need the filter.
    m_view->viewport()->installEventFilter(this);
    connect(m_view, &QsciScintillaBase::SCN_ZOOM, this, [this] {
        const int now = level();
        if (now != m_reported) {
            m_reported = now;
            emit levelChanged(now);
        }
    });
}

int EditorZoom::level() const { return int(m_view->send(QsciScintillaBase::SCI_GETZOOM)); }

void EditorZoom::setLevel(int level)
{
    m_view->send(QsciScintillaBase::SCI_SETZOOM, std::clamp(level, kMinimum, kMaximum));
}

void EditorZoom::zoomIn() { setLevel(level() + 1); }

void EditorZoom::zoomOut() { setLevel(level() - 1); }

void EditorZoom::resetZoom() { setLevel(0); }

bool EditorZoom::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched == m_view) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (!(key->modifiers() & Qt::ControlModifier) || (key->modifiers() & (Qt::AltModifier | Qt::MetaModifier)))
            return false;
        // Ctrl++ is Ctrl+Shift+= on most keyboards; Ctrl+= zooms in too.
        switch (key->key()) {
        case Qt::Key_Plus:
        case Qt::Key_Equal: zoomIn(); return true;
        case Qt::Key_Minus: zoomOut(); return true;
        case Qt::Key_0: resetZoom(); return true;
        default: return false;
        }
    }
    if (event->type() == QEvent::Wheel && watched == m_view->viewport()) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        if (!(wheel->modifiers() & Qt::ControlModifier))
            return false;
        // One step a notch; a touchpad's small deltas add up to notches.
        m_wheelRest += wheel->angleDelta().y();
        // A delta of 300 gives two steps in and leaves 60; turning back by 180 then makes -120,
        // one step out.
        while (m_wheelRest >= 120) {
            m_wheelRest -= 120;
            zoomIn();
        }
        while (m_wheelRest <= -120) {
            m_wheelRest += 120;
            zoomOut();
        }
        // Consumed even below a whole notch, so that the view does not scroll or zoom by itself.
        return true;
    }
    return false;
}
