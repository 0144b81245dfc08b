#pragma once

#include <QObject>

class EditorControl;
class EditorView;

// Folding of the blocks the colouring finds (begin ... end, case, record,
// class, routines in Pascal), with plus and minus boxes in a margin beside
// the line numbers; a click there folds or unfolds a block.
class EditorFolding : public QObject {
    Q_OBJECT
public:
    explicit EditorFolding(EditorControl *editor);

    bool isEnabled() const { return m_enabled; }
    // Off unfolds everything and hides the margin.
    void setEnabled(bool enabled);

    // Whether a line (from 1) starts a block that folds.
    bool isFoldPoint(int line) const;
    // Folds the block a line starts, or unfolds it.
    void toggle(int line);
    // Whether a line shows, i.e. lies in no folded block.
    bool isLineShown(int line) const;

private:
    void apply();

    EditorView *m_view;
    bool m_enabled = true;
};
