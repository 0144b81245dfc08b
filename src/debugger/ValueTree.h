#pragma once

#include "debugger/ChangedValues.h"
#include "debugger/DebugData.h"
#include "debugger/SourceNames.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>

// The values of one pause as the learner sees them, built from what the
// value reader in gdb (pascal_values.py) answers: names and types spelled
// as the sources spell them, changes marked, and for every value the place
// it is read again from when it is opened (its root and its path there).
class ValueTree {
public:
    // A value's place for the reader: a root ("G:COUNT", "L1:TOTAL",
    // "W:<watch>") and the path of parts below it ("[2].NAME").
    struct Place {
        QString root;
        QString path;
    };

    // Forgets the names, places and values of an earlier session.
    void beginSession(const QString &sourceFolder);
    // A new pause (`samePause`: read again at the pause shown).
    void beginPause(bool samePause);

    // Variables read at the top of a pause (of `routine`; empty for the
    // globals): the reader sends again only those that changed since the
    // last pause, the others are kept from it. A watch; the parts of an
    // opened value (`parent` is its place; theirs follow from it).
    QList<DebugVariable> variables(const QJsonArray &nodes, const QString &routine);
    // Whether the reader must send every variable (none is kept yet).
    bool needsEveryVariable() const { return m_lastSent.isEmpty(); }
    // The reader's answer was lost: it must send every variable next time.
    void forgetSent() { m_lastSent.clear(); }
    DebugVariable watch(const QJsonObject &node, const QString &text);
    QList<DebugVariable> children(const QJsonArray &nodes, const Place &parent);
    // The boxes and arrows of what the pointers reach, changed boxes marked.
    MemoryPicture memory(const QJsonObject &answer);

    // The place of a value shown at this pause; an empty root when unknown.
    Place placeOf(const QString &expression) const { return m_places.value(expression); }
    const SourceNames &names() const { return m_names; }

    // A value that failed to read, shown with its reason.
    static DebugVariable failed(const QString &name, const QString &expression, const QString &reason);

private:
    DebugVariable variable(const QJsonObject &node) const;

    SourceNames m_names;
    ChangedValues m_changes;
    QHash<QString, Place> m_places; // expression -> place, at this pause
    QHash<QString, DebugVariable> m_lastSent; // "root@routine" -> as last sent by the reader
};
