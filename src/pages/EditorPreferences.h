#pragma once

#include <QObject>
#include <QPointer>

class CodeTemplates;
class CompletionCatalog;
class EditorControl;
class PascalSourceUnits;
class QFont;
class QWidget;

// What every page's editor shares: the zoom of the text (a learner zooms
// for a projector, and every page follows), the indentation step and
// whether it is made of tab characters, and where completion finds the
// names of the installed units. Editors are attached as their pages are
// made (and with them the learner's units and the code templates); a
// change reaches every attached editor, and an editor zoomed on its
// own (Ctrl with the mouse wheel) zooms them all.
class EditorPreferences : public QObject {
    Q_OBJECT
public:
    explicit EditorPreferences(QObject *parent = nullptr);

    // Points added to the font size, 0 the normal size; clamped to the
    // editor's range.
    int zoom() const { return m_zoom; }
    void setZoom(int level);
    void zoomIn() { setZoom(m_zoom + 1); }
    void zoomOut() { setZoom(m_zoom - 1); }
    void resetZoom() { setZoom(0); }

    // Columns of one indentation step (clamped to 1..16; 2 by default).
    int indentWidth() const { return m_indentWidth; }
    void setIndentWidth(int columns);
    // Whether a step is made of tab characters (spaces by default).
    bool indentUsesTabs() const { return m_indentUsesTabs; }
    void setIndentUsesTabs(bool tabs);

    // Whether a file the learner opens gets the banner on top (on by
    // default); pages opened for a compiler message, the debugger or a
    // project never get it.
    bool bannerOnOpenedFiles() const { return m_bannerOnOpenedFiles; }
    void setBannerOnOpenedFiles(bool on);

    // Where completion finds the units' names (not owned; null: none).
    void setCatalog(CompletionCatalog *catalog);
    // Where completion finds the learner's own units, and the code
    // templates every editor offers (neither owned; set before editors are
    // attached, they live as long as these preferences).
    void setSourceUnits(PascalSourceUnits *units) { m_sourceUnits = units; }
    void setTemplates(const CodeTemplates *templates) { m_templates = templates; }

    // Gives an editor these settings and keeps it following them, until it
    // is destroyed.
    void attach(EditorControl *editor);
    // Makes a widget's text follow the zoom too (a page's message list and
    // explanation pane, the Debug panel): its font's size as attached plus
    // the zoom's points (in pixels for a font sized in pixels), never below
    // kSmallestPoints; until it is destroyed.
    void attachText(QWidget *widget);
    static constexpr int kSmallestPoints = 4;

signals:
    // The zoom, the indentation or the banner rule changed.
    void changed();
    void catalogChanged();

private:
    void apply(EditorControl *editor) const;
    void applyText(QWidget *widget, const QFont &base) const;

    int m_zoom = 0;
    int m_indentWidth;
    bool m_indentUsesTabs = false;
    bool m_bannerOnOpenedFiles = true;
    QPointer<CompletionCatalog> m_catalog;
    PascalSourceUnits *m_sourceUnits = nullptr;
    const CodeTemplates *m_templates = nullptr;
};
