#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// What a debug session reports, as plain values the window can keep.

// A line of a source file (full path, lines counted from 1).
struct SourceLine {
    QString file;
    int line = 0;
    bool operator==(const SourceLine &other) const { return line == other.line && file == other.file; }
    bool operator!=(const SourceLine &other) const { return !(*this == other); }
};

// Why the program is paused.
enum class PauseReason {
    Started,      // at the first line of the main program
    Breakpoint,   // at a breakpoint of the learner's
    Step,         // a step into, over or out ended
    ReachedLine,  // run to a line arrived there
    Interrupted,  // interrupted while it ran (an endless loop, say)
    RuntimeError, // a run-time error: the line that caused it
    Signal,       // stopped by a signal (one the run-time does not turn into an error)
};

// Where and why the program is paused. The place is the innermost frame with
// a source line of the learner's (the run-time library has none).
struct PausePlace {
    QString file; // full path; empty when no frame has a source line
    int line = 0;
    QString routine; // as gdb names it (upper case): "MAIN", "AREA"
    PauseReason reason = PauseReason::Step;
    int runtimeError = 0; // the run-time error number for RuntimeError
    QString signalName;   // "SIGINT", "SIGSEGV" for Interrupted and Signal
};

// One frame of the call stack, innermost first.
struct StackFrame {
    int level = 0;
    QString routine;
    QString file; // empty for frames without a source line (the run-time library)
    int line = 0;
};

// A variable, a watch or a part of one (an array element, a field), shown as
// Pascal writes it.
struct DebugVariable {
    QString name;            // as the source spells it: "Count", "[3]", "Name"
    QString expression;      // what gdb reads it with: "COUNT", "GRID[2][3]", "PET^.NAME"
    QString type;            // "LongInt", "array[1..5] of LongInt", "AnsiString"
    QString value;           // "42", "'Hello'", "(10, 20, 30)", "nil"; an error text when it cannot be read
    bool expandable = false; // has parts (array elements, fields, a pointer's target): readChildren()
    bool changed = false;    // differs from the value at the last pause
    bool error = false;      // the value is gdb's error text
};

// The variables of a routine around a nested one (Pascal lets the nested
// routine use them).
struct VariableGroup {
    QString routine; // as the sources spell it
    QList<DebugVariable> variables;
};

// All that is read at one pause.
struct DebugSnapshot {
    PausePlace place;
    QList<DebugVariable> locals;       // of the routine at the pause place (parameters first)
    QList<VariableGroup> outerLocals;  // of the routines it is nested in, innermost first
    QList<DebugVariable> globals; // of the program and its units
    QList<StackFrame> stack;
    QList<DebugVariable> watches; // in the order they were set
};

// What a paused program's pointers reach, for drawing: records, objects and
// pointers' targets as boxes with their fields, each drawn once.
struct MemoryField {
    QString name;   // as the sources spell it: "Next", "[2]"
    QString value;  // the field's value when it is not a pointer
    QString target; // the box a pointer field points to; empty when none
    bool nil = false;
};

struct MemoryBox {
    QString id;         // the address it lies at (or "var:NAME" for a variable's own box)
    QString title;      // its type: "TNode"
    QString expression; // how it is reached, in Pascal: "Head^.Next^"
    QList<MemoryField> fields;
    bool changed = false; // differs from the box at this address at the last pause
};

struct MemoryPicture {
    QList<MemoryField> roots; // the variables that point (their name, target or nil)
    QList<MemoryBox> boxes;   // nearest to the variables first
    int more = 0;             // boxes left out past the limit
    QString error;            // why nothing could be read
};

Q_DECLARE_METATYPE(SourceLine)
Q_DECLARE_METATYPE(PausePlace)
Q_DECLARE_METATYPE(DebugSnapshot)
Q_DECLARE_METATYPE(DebugVariable)
Q_DECLARE_METATYPE(MemoryPicture)
