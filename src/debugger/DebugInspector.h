#pragma once

#include "debugger/DebugData.h"
#include "debugger/PrintedValue.h"
#include "debugger/SourceNames.h"

#include <QHash>
#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

class GdbChannel;
class MiRecord;

// Reads what a learner sees at a pause: the locals of the current routine,
// the program's globals, the watches and, on request, the parts of a value
// (array elements, fields, a pointer's target), all shown as Pascal writes
// them, with the values that changed since the last pause marked.
//
// gdb 13 crashes on variable objects of Pascal arrays and on printing array
// types in its Pascal view, so values are read with -stack-list-variables
// and -data-evaluate-expression, and types in its C view only.
class DebugInspector : public QObject {
    Q_OBJECT
public:
    explicit DebugInspector(GdbChannel *gdb, QObject *parent = nullptr);

    // Forgets what earlier sessions read; names are spelled as the Pascal
    // sources in `sourceFolder` spell them.
    void beginSession(const QString &sourceFolder);
    // Reads everything for a pause (its stack already read); inspected() follows.
    void read(const PausePlace &place, const QList<StackFrame> &stack, const QStringList &watches);
    // Reads the parts of an expandable variable of this pause; childrenRead() follows.
    void readChildren(const DebugVariable &variable);

    const DebugSnapshot &snapshot() const { return m_snapshot; }

    // Elements of a dynamic array read for its value; a longer one ends in "...".
    static constexpr int kShownElements = 100;
    // Elements of a dynamic array read when it is expanded.
    static constexpr int kExpandedElements = 1000;

signals:
    void inspected(const DebugSnapshot &snapshot);
    void childrenRead(const QString &expression, const QList<DebugVariable> &children);

private:
    struct Node {
        DebugVariable var;
        QString cType;       // gdb's C view of the type ("" when unknown)
        QString cExpression; // the same place in C syntax, for C-view questions
        PrintedValue printed;
        QString errorText;
        qint64 length = -1;       // a dynamic array's
        PrintedValue elements;    // a dynamic array's first elements
        bool targetRead = false;  // a pointer's target was read
        PrintedValue target;      // ... and printed so
        bool targetError = false; // ... or could not be read
    };
    using NodeList = QList<std::shared_ptr<Node>>;

    bool current(int generation) const { return generation == m_generation; }
    void complete(const NodeList &nodes, int generation, const std::function<void()> &then);
    void readElements(const NodeList &nodes, int generation, int limit, const std::function<void()> &then);
    void readFieldTypes(const NodeList &nodes, int generation, const std::function<void()> &then);
    void evaluate(const std::shared_ptr<Node> &node, const QString &expression);
    // Calls `then` once gdb has answered every command sent before.
    void afterReplies(int generation, const std::function<void()> &then);
    void finishVariable(Node &node);
    void markChanged(QList<DebugVariable> &variables);
    void remember(const QList<DebugVariable> &variables);
    QString fieldType(const QString &owner, const QString &field) const;
    QString cTypeOfName(const QString &upperName) const;
    NodeList childrenOf(const Node &parent) const;

    GdbChannel *m_gdb;
    SourceNames m_names;
    int m_generation = 0;
    DebugSnapshot m_snapshot;
    // Read once per session: the program's global variables and their types,
    // the locals' types of each routine, the fields' types of each record or
    // object type.
    QList<std::pair<QString, QString>> m_globalTypes; // name -> C type
    bool m_globalsListed = false;
    QHash<QString, QHash<QString, QString>> m_localTypes; // routine -> name -> C type
    QHash<QString, QHash<QString, QString>> m_fieldTypes; // owner type -> field -> C type
    // The nodes of this pause by expression (for readChildren).
    QHash<QString, std::shared_ptr<Node>> m_nodes;
    QHash<QString, QString> m_previous; // expression -> value at the last pause
    QHash<QString, QString> m_shownNow; // expression -> value at this pause
};
