#include "debugger/ValueTree.h"

#include <QCoreApplication>

void ValueTree::beginSession(const QString &sourceFolder)
{
    m_names.clear();
    m_names.readFolder(sourceFolder);
    m_changes.clear();
    m_places.clear();
    m_lastSent.clear();
}

void ValueTree::beginPause(bool samePause)
{
    m_places.clear();
    if (!samePause)
        m_changes.beginPause();
}

DebugVariable ValueTree::variable(const QJsonObject &node) const
{
    DebugVariable v;
    const QString name = node[u"n"].toString();
    // Parts are named by their index ("[2]", "[Red]"), field or target ("P^").
    v.name = m_names.spellAll(name);
    v.expression = node[u"e"].toString();
    v.error = node[u"err"].toBool();
    const QString kind = node[u"k"].toString();
    // Names of the program's inside a value: enumeration values, fields.
    static const QStringList named = {QStringLiteral("enum"),     QStringLiteral("set"),   QStringLiteral("record"),
                                      QStringLiteral("object"),   QStringLiteral("array"), QStringLiteral("dynarray"),
                                      QStringLiteral("openarray")};
    v.value = named.contains(kind) ? m_names.spellAll(node[u"v"].toString()) : node[u"v"].toString();
    v.type = m_names.spellAll(node[u"t"].toString());
    if (kind == QLatin1String("dynarray")) {
        if (node.contains(u"len"))
            v.type += QStringLiteral(", length %1").arg(node[u"len"].toInt());
        else
            v.type += QStringLiteral(", empty");
    }
    v.expandable = node[u"x"].toBool();
    return v;
}

QList<DebugVariable> ValueTree::variables(const QJsonArray &nodes, const QString &routine)
{
    QList<DebugVariable> out;
    bool lost = false;
    for (const QJsonValue &item : nodes) {
        const QJsonObject node = item.toObject();
        const QString key = node[u"r"].toString() + QLatin1Char('@') + routine;
        DebugVariable v;
        if (node.contains(u"s") && m_lastSent.contains(key)) {
            v = m_lastSent.value(key); // unchanged since the last pause
        } else if (node.contains(u"s")) {
            // Kept by neither side (an answer was lost): all again next time.
            v = failed(node[u"r"].toString(), node[u"r"].toString(),
                       QCoreApplication::translate("DebugPanel", "(read at the next pause)"));
            lost = true;
        } else {
            v = variable(node);
            m_lastSent.insert(key, v);
        }
        m_changes.mark(v);
        m_places.insert(v.expression, {node[u"r"].toString(), QString()});
        out.append(v);
    }
    if (lost)
        m_lastSent.clear();
    return out;
}

DebugVariable ValueTree::watch(const QJsonObject &node, const QString &text)
{
    DebugVariable v = variable(node);
    v.name = text;
    // A watch is known by its text, whatever it reads.
    v.expression = text;
    m_changes.mark(v);
    if (!v.error)
        m_places.insert(v.expression, {QStringLiteral("W:") + text, QString()});
    return v;
}

QList<DebugVariable> ValueTree::children(const QJsonArray &nodes, const Place &parent)
{
    QList<DebugVariable> out;
    for (const QJsonValue &item : nodes) {
        const QJsonObject node = item.toObject();
        DebugVariable v = variable(node);
        m_changes.mark(v);
        m_places.insert(v.expression, {parent.root, node[u"p"].toString()});
        out.append(v);
    }
    return out;
}

DebugVariable ValueTree::failed(const QString &name, const QString &expression, const QString &reason)
{
    DebugVariable v;
    v.name = name;
    v.expression = expression;
    v.value = reason;
    v.error = true;
    return v;
}

MemoryPicture ValueTree::memory(const QJsonObject &answer)
{
    MemoryPicture picture;
    picture.error = answer[u"error"].toString();
    const auto field = [this](const QJsonObject &f) {
        MemoryField out;
        out.name = m_names.spellAll(f[u"n"].toString());
        out.value = m_names.spellAll(f[u"v"].toString());
        out.target = f[u"to"].toString();
        out.nil = f[u"nil"].toBool();
        return out;
    };
    for (const QJsonValue &root : answer[u"roots"].toArray())
        picture.roots.append(field(root.toObject()));
    for (const QJsonValue &item : answer[u"boxes"].toArray()) {
        const QJsonObject b = item.toObject();
        MemoryBox box;
        box.id = b[u"id"].toString();
        box.title = m_names.spellAll(b[u"t"].toString());
        box.expression = m_names.spellAll(b[u"e"].toString());
        QStringList content;
        for (const QJsonValue &f : b[u"f"].toArray()) {
            box.fields.append(field(f.toObject()));
            const MemoryField &last = box.fields.constLast();
            content << last.name + QLatin1Char('=') + (last.nil ? QStringLiteral("nil") : last.value + last.target);
        }
        // A box is known by its address, its content compared as one value.
        DebugVariable asValue;
        asValue.expression = QStringLiteral("box:") + box.id;
        asValue.value = content.join(u';');
        m_changes.mark(asValue);
        box.changed = asValue.changed;
        picture.boxes.append(box);
    }
    picture.more = answer[u"more"].toInt();
    return picture;
}
