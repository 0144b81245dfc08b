#pragma once

#include "debugger/DebugData.h"
#include "debugger/ValueTree.h"

#include <QObject>
#include <QStringList>

#include <functional>

class GdbChannel;
class MiRecord;

// The order of gdb commands that read what a learner sees at a pause: the
// variables of the routine, of the routines it is nested in and of the
// program first (one request), then each watch on its own, then, on
// request, the parts of a value. The reading itself is done inside gdb by
// Korvane's value reader (pascal_values.py, loaded once per session); the
// values become DebugVariables in the ValueTree.
class DebugInspector : public QObject {
    Q_OBJECT
public:
    explicit DebugInspector(GdbChannel *gdb, QObject *parent = nullptr);

    // Forgets what earlier sessions read and loads the value reader into the
    // gdb just started; names are spelled as the Pascal sources in
    // `sourceFolder` spell them.
    void beginSession(const QString &sourceFolder);
    // Reads everything for a pause (its stack already read): variablesRead(),
    // then watchRead() for each watch, then inspected(). With samePause the
    // values are read again at the pause shown (its changes stay marked).
    void read(const PausePlace &place, const QList<StackFrame> &stack, const QStringList &watches,
              bool samePause = false);
    // Reads the parts of an expandable variable of this pause; childrenRead() follows.
    void readChildren(const DebugVariable &variable);

    // Reads what the pointers of this pause reach; memoryRead() follows.
    void readMemory();
    // Reads one Pascal expression of this pause (a box of the memory
    // picture, to show in Variables); expressionRead() follows.
    void readExpression(const QString &text);

    const DebugSnapshot &snapshot() const { return m_snapshot; }

    // Boxes drawn at most; the rest are counted as "more".
    static constexpr int kMemoryBoxes = 40;

    // The text of a watch not read yet.
    static QString pendingText();

signals:
    // The variables and the stack, the watches still pending.
    void variablesRead(const DebugSnapshot &snapshot);
    void watchRead(int index, const DebugVariable &watch);
    // All of the pause read.
    void inspected(const DebugSnapshot &snapshot);
    void childrenRead(const QString &expression, const QList<DebugVariable> &children);
    void memoryRead(const MemoryPicture &picture);
    void expressionRead(const DebugVariable &variable);

private:
    bool current(int generation) const { return generation == m_generation; }
    // A request to the value reader; `answer` gets its JSON answer (an
    // empty object when gdb reports an error).
    void ask(const QString &call, int generation, const std::function<void(const QJsonObject &)> &answer);
    void loadReader();
    // Lists the globals for the reader, then calls `then`.
    void listGlobals(const std::function<void()> &then);
    void readVariables(int generation);
    void readWatch(int index, int generation);
    void finish(int generation);

    GdbChannel *m_gdb;
    ValueTree m_tree;
    int m_generation = 0;
    bool m_globalsListed = false; // for the reader, at the first pause (the program's symbols are loaded then)
    DebugSnapshot m_snapshot;
    QStringList m_watches; // of the pause being read
};
