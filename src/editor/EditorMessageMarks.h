#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <vector>

class EditorControl;
class EditorView;

// The compiler's message marks of an editor, in a margin beside the line
// numbers: one kind per message kind, each with a tool tip. They are the
// component's markers, so they move with their lines as text is inserted or
// removed above them. The margin keeps its width with or without marks.
class EditorMessageMarks : public QObject {
    Q_OBJECT
public:
    enum class Kind { Error, Warning, Hint };

    explicit EditorMessageMarks(EditorControl *editor);

    // Lines count from 1; a line outside the text gets no mark.
    void add(int line, Kind kind, const QString &toolTip);
    // Removes every message mark (the debugger's marks stay).
    void clear();
    // The lines that carry a mark of that kind, in rising order.
    QList<int> linesMarked(Kind kind) const;
    // The tool tips of a line's marks, one a line; empty when it has none.
    QString toolTip(int line) const;

private:
    void updateMarginWidth();

    struct Note {
        int handle;
        QString toolTip;
    };
    EditorControl *m_editor;
    EditorView *m_view;
    std::vector<Note> m_notes;
};
