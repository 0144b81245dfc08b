/*
 * Keeps one set of editor settings and pushes it to whatever has been attached. A setter stores a
 * new value and then emits a signal, and the connections made in attach and attachText read the
 * stored members again, so the value must be in place before the emit. Zoom also travels the other
 * way, from an editor into setZoom and out to the rest, and the equality tests stop that circle.
 */
#include "pages/EditorPreferences.h"

#include "pascal/CompletionCatalog.h"
#include "editor/EditorCompletion.h"
#include "editor/EditorTemplates.h"
#include "editor/EditorControl.h"
#include "editor/EditorIndenter.h"
#include "editor/EditorZoom.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

EditorPreferences::EditorPreferences(QObject *parent) : QObject(parent), m_indentWidth(EditorIndenter::kDefaultWidth)
{
    setObjectName(QStringLiteral("EditorPreferences"));
}

void EditorPreferences::setZoom(int level)
{
    // Clamping comes before the comparison, so zooming in at the maximum gives the current level
    // again and emits nothing.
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

void EditorPreferences::setBannerOnOpenedFiles(bool on)
{
    if (on == m_bannerOnOpenedFiles)
        return;
    m_bannerOnOpenedFiles = on;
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
    // Applied before levelChanged is connected below, so a new editor takes the shared zoom
    // without reporting its own back.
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

void EditorPreferences::attachText(QWidget *widget)
{
    // The font as attached; a form's font may be sized in pixels.
    const QFont base = widget->font();
    applyText(widget, base);
    connect(this, &EditorPreferences::changed, widget, [this, widget, base] { applyText(widget, base); });
}

void EditorPreferences::applyText(QWidget *widget, const QFont &base) const
{
    // Starts from the attached font, not the current one, so repeated zooms do not add up.
    QFont font = base;
    // Qt gives a point size of -1 for a font sized in pixels.
    if (base.pointSizeF() > 0) {
        font.setPointSizeF(std::max(base.pointSizeF() + m_zoom, qreal(kSmallestPoints)));
    } else {
        // The zoom's points in the widget's pixels.
        const qreal pixelsPerPoint = widget->logicalDpiY() / 72.0;
        // At 96 dpi a point is 1.33 pixels: 16 pixels at zoom 3 become 20, and the floor is 5.
        font.setPixelSize(std::max(int(std::lround(base.pixelSize() + m_zoom * pixelsPerPoint)),
                                   int(std::lround(kSmallestPoints * pixelsPerPoint))));
    }
    if (font != widget->font())
        widget->setFont(font);
}
