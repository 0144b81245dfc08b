/*
 * Turns the value reader's JSON answers into rows for variables, watches and their parts, and into
 * a picture of memory. beginSession() loads the program's spellings; beginPause() has to run
 * before a pause's answers are taken in, since it empties the places. variables(), watch() and
 * children() build the rows, pass them to m_changes to be marked and note in m_places the root and
 * path behind each, except for a failed watch. An unchanged variable can arrive as a short note
 * and is filled in from m_lastSent, which is why that store outlives a pause.
 */
#include "debugger/ValueTree.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>

namespace {
// What the value reader answers when a watch cannot be worked out (its
// WatchError texts, %1... filled by the window): the words shown in the
// learner's language.
const char *const kWatchWords[] = {
    QT_TRANSLATE_NOOP("ValueTree", "Korvane cannot read the watch from \"%1\" on"),
    QT_TRANSLATE_NOOP("ValueTree", "the watch ends before it is complete"),
    QT_TRANSLATE_NOOP("ValueTree", "%1 cannot be computed with (it is %2)"),
    QT_TRANSLATE_NOOP("ValueTree", "%1 is not an ordinal value"),
    QT_TRANSLATE_NOOP("ValueTree", "a %1 is missing in the watch"),
    QT_TRANSLATE_NOOP("ValueTree", "not needs a Boolean or an integer"),
    QT_TRANSLATE_NOOP("ValueTree", "a ] is missing in the watch"),
    QT_TRANSLATE_NOOP("ValueTree", "there is no variable called %1 here: did you mean %2?"),
    QT_TRANSLATE_NOOP("ValueTree", "there is no variable called %1 here"),
    QT_TRANSLATE_NOOP("ValueTree", "%1 needs a variable"),
    QT_TRANSLATE_NOOP("ValueTree", "%1 is nil: it has no fields"),
    QT_TRANSLATE_NOOP("ValueTree", "%1 is a pointer: write %2^.%3"),
    QT_TRANSLATE_NOOP("ValueTree", "%1 has no fields"),
    QT_TRANSLATE_NOOP("ValueTree", "%1 has no field called %2"),
    QT_TRANSLATE_NOOP("ValueTree", "index %1 is outside 1..%2 of %3"),
    QT_TRANSLATE_NOOP("ValueTree", "index %1 is outside 0..%2 of %3"),
    QT_TRANSLATE_NOOP("ValueTree", "index %1 is outside %2..%3 of %4"),
    QT_TRANSLATE_NOOP("ValueTree", "%1 is a pointer: write %2^[...]"),
    QT_TRANSLATE_NOOP("ValueTree", "%1 cannot be indexed"),
    QT_TRANSLATE_NOOP("ValueTree", "%1 is not a pointer"),
    QT_TRANSLATE_NOOP("ValueTree", "%1 is nil: it points nowhere"),
    QT_TRANSLATE_NOOP("ValueTree", "in needs a set on its right"),
    QT_TRANSLATE_NOOP("ValueTree", "sets are compared with =, <>, <= and >="),
    QT_TRANSLATE_NOOP("ValueTree", "%1 and %2 cannot be compared"),
    QT_TRANSLATE_NOOP("ValueTree", "%1 cannot be worked out with %2 and %3"),
    QT_TRANSLATE_NOOP("ValueTree", "%1 needs whole numbers"),
    QT_TRANSLATE_NOOP("ValueTree", "division by zero"),
    QT_TRANSLATE_NOOP("ValueTree", "%1 takes one value"),
    QT_TRANSLATE_NOOP("ValueTree", "length needs a string or an array"),
    QT_TRANSLATE_NOOP("ValueTree", "%1 needs an array, a string or an ordinal variable"),
    QT_TRANSLATE_NOOP("ValueTree", "chr needs a whole number"),
    QT_TRANSLATE_NOOP("ValueTree", "%1 has no successor"),
    QT_TRANSLATE_NOOP("ValueTree", "%1 has no predecessor"),
    QT_TRANSLATE_NOOP("ValueTree", "sizeof needs a variable"),
    QT_TRANSLATE_NOOP("ValueTree", "abs needs a number"),
    QT_TRANSLATE_NOOP("ValueTree", "odd needs a whole number"),
    QT_TRANSLATE_NOOP("ValueTree", "upcase needs a character or a string"),
};

// A watch's failure in the learner's language: the reader's words for it
// are kept when they are not among the known ones.
QString watchWords(const QJsonObject &node, const SourceNames &names)
{
    const QByteArray why = node[u"why"].toString().toUtf8();
    const bool known = std::any_of(std::begin(kWatchWords), std::end(kWatchWords),
                                   [&why](const char *words) { return why == words; });
    if (!known)
        return node[u"v"].toString();
    // The English text is itself the key of the translation. The places are filled in afterwards,
    // so a translation may put them in another order.
    const QString words = QCoreApplication::translate("ValueTree", why.constData());
    const QJsonArray args = node[u"args"].toArray();
    // One pass: a watch's text may hold a % of its own (a binary number).
    QString text;
    qsizetype from = 0;
    static const QRegularExpression place(QStringLiteral("%([1-9])"));
    for (QRegularExpressionMatchIterator it = place.globalMatch(words); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        text += words.mid(from, m.capturedStart() - from);
        // %1 stands for the first argument, at index 0. With the arguments PT and Z, "%1 has no
        // field called %2" becomes "Pt has no field called Z" if the source writes Pt. An argument
        // that was not sent reads as empty text.
        text += names.spellAll(args.at(m.captured(1).toInt() - 1).toString());
        from = m.capturedEnd();
    }
    return text + words.mid(from);
}
} // namespace

void ValueTree::beginSession(const QString &sourceFolder)
{
    // The first spelling stands, so names left from the program before would win over those of the
    // new one.
    m_names.clear();
    m_names.readFolder(sourceFolder);
    m_changes.clear();
    m_places.clear();
    // Rows kept from an earlier session must not fill in for a variable of this one that has the
    // same key.
    m_lastSent.clear();
}

void ValueTree::beginPause(bool samePause)
{
    // The places are noted again as the rows come in, even when the same pause is read once more.
    // Only a new pause is announced to m_changes, and m_lastSent stays, because the next answer
    // may refer to it.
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
    // Other kinds are shown as sent, so that a word in a plain value is not respelled as if it
    // were a name of the program.
    v.value = named.contains(kind) ? m_names.spellAll(node[u"v"].toString()) : node[u"v"].toString();
    v.type = m_names.spellAll(node[u"t"].toString());
    // The length is part of the type shown: an array with len 3 ends in ", length 3", and one sent
    // without len in ", empty".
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
        // The routine is part of the key, so variables of the same name in two routines do not
        // stand in for each other.
        const QString key = node[u"r"].toString() + QLatin1Char('@') + routine;
        DebugVariable v;
        // A node with "s" carries no new value and relies on the row kept under its key; a node
        // without it is read in full and replaces that row.
        if (node.contains(u"s") && m_lastSent.contains(key)) {
            v = m_lastSent.value(key); // unchanged since the last pause
        } else if (node.contains(u"s")) {
            // Kept by neither side (an answer was lost): all again next time.
            v = failed(node[u"r"].toString(), node[u"r"].toString(),
                       QCoreApplication::translate("DebugPanel", "(read at the next pause)"));
            lost = true;
        } else {
            v = variable(node);
            // Kept before it is marked, so the stored row carries no mark from this pause into a
            // later one.
            m_lastSent.insert(key, v);
        }
        m_changes.mark(v);
        // A variable is itself a root, so its path is empty.
        m_places.insert(v.expression, {node[u"r"].toString(), QString()});
        out.append(v);
    }
    // Cleared only after the loop, so that the other short notes in this answer can still be
    // filled in.
    if (lost)
        m_lastSent.clear();
    return out;
}

DebugVariable ValueTree::watch(const QJsonObject &node, const QString &text)
{
    // The node supplies value and type, while the typed text replaces its name and expression. Two
    // watches that read the same variable in different words thus stay separate rows.
    DebugVariable v = variable(node);
    v.name = text;
    // A watch is known by its text, whatever it reads.
    v.expression = text;
    // For a failed watch the value column holds the reason.
    if (v.error)
        v.value = watchWords(node, m_names);
    m_changes.mark(v);
    // The "W:" marks the root as a watch's text, where a variable's place holds the name the
    // reader sent. A failed watch has no parts to ask for and gets no place.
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
        // A part keeps the root of its parent and takes its path as sent, without joining it to
        // the parent's path. That works at any depth, as long as the reader sends the path from
        // the root.
        m_places.insert(v.expression, {parent.root, node[u"p"].toString()});
        out.append(v);
    }
    return out;
}

DebugVariable ValueTree::failed(const QString &name, const QString &expression, const QString &reason)
{
    // Builds the row for something that could not be read and leaves the stored state alone. With
    // error set, the value is a reason to show and not a value of the program.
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
    // Roots and the fields of boxes have the same form in the answer, so one reader serves both.
    // The target is kept as sent, unlike name and value, because it is an id and not a name to
    // show.
    const auto field = [this](const QJsonObject &f) {
        MemoryField out;
        out.name = m_names.spellAll(f[u"n"].toString());
        out.value = m_names.spellAll(f[u"v"].toString());
        out.target = f[u"to"].toString();
        out.nil = f[u"nil"].toBool();
        return out;
    };
    // Lists missing from the answer read as empty, so an answer with only an error gives a picture
    // without roots or boxes.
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
            // The target is part of the text, so a pointer that moves to another box counts as a
            // change even if its shown value stays the same. A box with a field Value of 3 and a
            // nil field Next gives "Value=3;Next=nil".
            content << last.name + QLatin1Char('=') + (last.nil ? QStringLiteral("nil") : last.value + last.target);
        }
        // A box is known by its address, its content compared as one value.
        DebugVariable asValue;
        // The "box:" prefix keeps the ids of boxes apart from the expressions of variables and
        // watches, which go through the same m_changes.
        asValue.expression = QStringLiteral("box:") + box.id;
        asValue.value = content.join(u';');
        m_changes.mark(asValue);
        // The borrowed variable serves only to have the content compared; its mark is all that is
        // kept.
        box.changed = asValue.changed;
        picture.boxes.append(box);
    }
    picture.more = answer[u"more"].toInt();
    return picture;
}
