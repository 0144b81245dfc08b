#include "pages/EditorPreferences.h"

#include "pascal/CompletionCatalog.h"
#include "editor/EditorCompletion.h"
#include "editor/EditorTemplates.h"
#include "editor/EditorControl.h"
#include "editor/EditorIndenter.h"
#include "editor/EditorZoom.h"

#include <algorithm>

EditorPreferences::EditorPreferences(QObject *parent) : QObject(parent), m_indentWidth(EditorIndenter::kDefaultWidth)
{
    setObjectName(QStringLiteral("EditorPreferences"));
}

void EditorPreferences::setZoom(int level)
{
    level = std::clamp(level, EditorZoom::kMinimum, EditorZoom::kMaximum);
    if (level == m_zoom)
        return;
    m_zoom = level;
    emit changed();
}

void EditorPreferences::setIndentWidth(int columns)
{
    columns = std::clamp(columns, 1, EditorIndenter::kMaximumWidth);
    if (columns == m_indentWidth)
        return;
    m_indentWidth = columns;
    emit changed();
}

void EditorPreferences::setIndentUsesTabs(bool tabs)
{
    if (tabs == m_indentUsesTabs)
        return;
    m_indentUsesTabs = tabs;
    emit changed();
}

void EditorPreferences::setCatalog(CompletionCatalog *catalog)
{
    if (catalog == m_catalog)
        return;
    m_catalog = catalog;
    emit catalogChanged();
}

void EditorPreferences::attach(EditorControl *editor)
{
    apply(editor);
    editor->completion()->setCatalog(m_catalog);
    editor->completion()->setSourceUnits(m_sourceUnits);
    editor->templates()->setTemplates(m_templates);
    // The connections end with the editor.
    connect(this, &EditorPreferences::changed, editor, [this, editor] { apply(editor); });
    connect(this, &EditorPreferences::catalogChanged, editor,
            [this, editor] { editor->completion()->setCatalog(m_catalog); });
    connect(editor->zoom(), &EditorZoom::levelChanged, this, &EditorPreferences::setZoom);
}

void EditorPreferences::apply(EditorControl *editor) const
{
    // Each setter is cheap when nothing changes: an editor that set the
    // zoom itself is left as it is.
    if (editor->zoom()->level() != m_zoom)
        editor->zoom()->setLevel(m_zoom);
    editor->indenter()->setWidth(m_indentWidth);
    editor->indenter()->setUsesTabs(m_indentUsesTabs);
}
