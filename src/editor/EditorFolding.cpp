/*
 * Switches the component's folding on or off in the fold margin and answers questions about single
 * lines. The enabled flag is the state apply() works from, at construction, on a change of the
 * flag and after each new colouring. Lines come in counted from 1.
 */
#include "editor/EditorFolding.h"

#include "editor/EditorControl.h"
#include "editor/EditorView.h"
#include "editor/EditorMarkers.h"

using SB = QsciScintillaBase;

namespace {
constexpr int kFoldMargin = EditorMargin::Folding;
}

EditorFolding::EditorFolding(EditorControl *editor) : QObject(editor), m_view(editor->view())
{
    apply();
    // A new colouring brings a new lexer, which must be told to fold.
    connect(editor, &EditorControl::highlighterChanged, this, [this] { apply(); });
}

void EditorFolding::apply()
{
    if (!m_enabled) {
        // Unfolding comes first, as a block left folded would have no box to open it by.
        m_view->send(SB::SCI_FOLDALL, SB::SC_FOLDACTION_EXPAND);
        m_view->setFolding(QsciScintilla::NoFoldStyle, kFoldMargin);
        return;
    }
    m_view->setFolding(QsciScintilla::BoxedTreeFoldStyle, kFoldMargin);
}

void EditorFolding::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    apply();
}

bool EditorFolding::isFoldPoint(int line) const
{
    // Fold levels come with the colouring, which may not have reached there.
    const long next = m_view->send(SB::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line + 1));
    const long styled = m_view->send(SB::SCI_GETENDSTYLED);
    if (next > styled)
        m_view->send(SB::SCI_COLOURISE, static_cast<unsigned long>(styled), next < 0 ? -1 : next);
    return m_view->send(SB::SCI_GETFOLDLEVEL, static_cast<unsigned long>(line - 1)) & SB::SC_FOLDLEVELHEADERFLAG;
}

void EditorFolding::toggle(int line) { m_view->send(SB::SCI_TOGGLEFOLD, static_cast<unsigned long>(line - 1)); }

bool EditorFolding::isLineShown(int line) const
{
    return m_view->send(SB::SCI_GETLINEVISIBLE, static_cast<unsigned long>(line - 1)) != 0;
}
