#pragma once

#include <QObject>

class EditorControl;
class EditorView;

// Indentation as a Pascal programmer expects it. Tab indents by one step
// (the line, or every line of a selection that spans lines) and Shift+Tab
// unindents; a step is `width` spaces, or tabs when asked. A new line takes
// the indentation of the line above, one step more after a line that ends
// in a block or section word (begin, then, do, else, repeat, of, var, ...),
// and an `end` or `until` that starts a line moves under its opener once
// the word is complete. The Pascal rules hold in pages coloured as Pascal.
class EditorIndenter : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultWidth = 2;
    static constexpr int kMaximumWidth = 16;

    explicit EditorIndenter(EditorControl *editor);

    int width() const { return m_width; }
    // Clamped to 1..kMaximumWidth; tab characters show as wide.
    void setWidth(int columns);
    bool usesTabs() const;
    void setUsesTabs(bool tabs);

private:
    void onCharAdded(int ch);
    bool pascalRules() const;
    void indentNewLine(int line);
    // Moves a line that starts with end or until under its opener.
    void alignCloser(int line);

    EditorControl *m_editor;
    EditorView *m_view;
    int m_width = kDefaultWidth;
};
