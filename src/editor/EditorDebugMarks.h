#pragma once

#include <QList>
#include <QObject>

class EditorControl;
class EditorView;

// The debugger's marks of an editor, in a margin of their own: breakpoints
// (a red circle; a click in the margin toggles one) and the line the
// program is paused at (an arrow and a tinted line). The marks are the
// component's markers, so breakpoints move with their lines as text is
// inserted or removed above them; their lines are read back from there.
class EditorDebugMarks : public QObject {
    Q_OBJECT
public:
    explicit EditorDebugMarks(EditorControl *editor);

    // Lines count from 1.
    bool hasBreakpoint(int line) const;
    void setBreakpoint(int line, bool on);
    void toggleBreakpoint(int line);
    // The lines that carry a breakpoint, in rising order.
    QList<int> breakpointLines() const;

    // Marks the line the program is paused at and brings it into view
    // (0: no line is marked).
    void setCurrentLine(int line);
    // The line marked now (0: none); it moves with the text too.
    int currentLine() const;

    // From now on every line is followed through the edits: lineNow() tells
    // where a line of the text as it is now has gone (a debugged program
    // runs the code as it was at its start).
    void followLines();
    void stopFollowingLines();
    int lineNow(int lineThen) const;
    // The other way: the line then of a line now (0: a line made since).
    int lineThen(int lineNow) const;

signals:
    // A breakpoint was set or removed (by a click, a key or a call).
    void breakpointsChanged();

private:
    EditorControl *m_editor;
    EditorView *m_view;
    int m_currentHandle = -1;
    QList<int> m_lineHandles; // a marker on every line followed, by its line then
};
