#pragma once

#include "editor/CodeTemplates.h"

#include <QObject>

class EditorControl;
class EditorView;

// Code templates in the editor: Ctrl+J after a template's name replaces it
// with the template's text, indented like its line in the page's own
// steps (EditorIndenter), with the caret at the template's first blank;
// Ctrl+J after no template's name lists them all to choose from. The
// completion list offers them too. One undo takes a template back out.
class EditorTemplates : public QObject {
    Q_OBJECT
public:
    explicit EditorTemplates(EditorControl *editor);

    // The templates offered (not owned; null: none).
    void setTemplates(const CodeTemplates *templates) { m_templates = templates; }
    const CodeTemplates *templates() const { return m_templates; }

    // What Ctrl+J does; false when there are no templates.
    bool expandAtCaret();
    // Replaces the text from start to end (the template's name typed)
    // with the template.
    void insert(const CodeTemplates::Template &t, long start, long end);
    bool isChoiceShown() const;

private:
    bool eventFilter(QObject *watched, QEvent *event) override;
    static bool isTemplateKey(QEvent *event);

    EditorControl *m_editor;
    EditorView *m_view;
    const CodeTemplates *m_templates = nullptr;
};
