#pragma once

#include <QObject>

class EditorControl;
class EditorView;

// The line a compile or a run found an error on: shown with a red
// background, the caret put at the error's line and column with nothing
// selected, so that the learner's next key edits there instead of
// replacing the line. The mark moves with its line as lines are added or
// removed above it, and goes with the first edit of the line itself (the
// learner is fixing it) or when cleared (the next compile).
class EditorErrorLine : public QObject {
    Q_OBJECT
public:
    explicit EditorErrorLine(EditorControl *editor);

    // Marks the line (from 1; clamped to the text) and puts the caret at
    // the column the compiler counted in bytes of the line as saved (0 or
    // less: the line's start), the line in the middle of the view.
    void show(int line, int byteColumn);
    void clear();
    // The marked line (from 1), 0 when none is marked.
    int line() const;

private:
    // An edit about to happen: an insert (length 0) at position, or a
    // delete of length bytes from it.
    void beforeEdit(long position, long length);

    EditorControl *m_editor;
    EditorView *m_view;
    int m_handle = -1; // the marker's handle while a line is marked
};
