/*
 * Turns the JSON that ppudump prints into completion entries, in three steps the caller runs in
 * order. parsePpuDump mends the numbers JSON cannot hold and splits the text into units;
 * ppuTypeNames gives a unit's type definitions readable names by id; ppuEntries walks the
 * interface and builds names and call tips from those maps. The steps share no state, so the type
 * names of a unit and of the units it uses must be ready before its entries are made.
 */
#include "completion/PpuDump.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QVariant>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
// A missing key and a value that is no string both give an empty string, so callers test for
// emptiness instead of presence.
QString str(const QJsonObject &o, const char *key) { return o.value(QLatin1String(key)).toString(); }

// Names the compiler makes for itself ($void, $formal, fpc_ helpers) are
// nothing a programmer writes.
bool isInternalName(const QString &name)
{
    // An empty name counts as internal, so one test drops unnamed declarations too.
    return name.isEmpty() || name.contains(QLatin1Char('$'))
           || name.startsWith(QLatin1String("fpc_"), Qt::CaseInsensitive);
}

struct TypeRef {
    int unit = -1; // -1: the unit itself
    int id = -1;
};

// A value that is no object, such as a missing Ancestor or RetType, comes out as id -1 of the unit
// itself, which finds no name unless a definition has that id.
TypeRef refOf(const QJsonValue &v)
{
    const QJsonObject o = v.toObject();
    TypeRef r;
    r.unit = o.contains(QLatin1String("Unit")) ? o.value(QLatin1String("Unit")).toInt() : -1;
    r.id = o.contains(QLatin1String("Id")) ? o.value(QLatin1String("Id")).toInt() : -1;
    return r;
}

// Works by exclusion: a kind not listed here counts as a definition. Listed kinds stay out of the
// id map even when they carry an Id, so they cannot take the place of a type with the same number.
bool isDefinition(const QString &type)
{
    static const QStringList notDefinitions{QStringLiteral("proc"), QStringLiteral("const"), QStringLiteral("var"),
                                            QStringLiteral("type"), QStringLiteral("param"), QStringLiteral("field"),
                                            QStringLiteral("prop"), QStringLiteral("unit"),  QStringLiteral("file")};
    return !notDefinitions.contains(type);
}

// Every definition in the interface by id, nested ones (in a routine's
// parameters, in a record) included.
void collectDefinitions(const QJsonValue &v, QHash<int, QJsonObject> &defs)
{
    if (v.isArray()) {
        for (const QJsonValue &e : v.toArray())
            collectDefinitions(e, defs);
        return;
    }
    if (!v.isObject())
        return;
    const QJsonObject o = v.toObject();
    const QString type = str(o, "Type");
    if (o.contains(QLatin1String("Id")) && isDefinition(type) && type != QLatin1String("file"))
        defs.insert(o.value(QLatin1String("Id")).toInt(), o);
    // The object itself is entered before what is nested in it, and a later definition with the
    // same id replaces an earlier one.
    for (const char *key : {"Params", "Fields", "Elements"})
        if (o.contains(QLatin1String(key)))
            collectDefinitions(o.value(QLatin1String(key)), defs);
}

// Spells out type names by following references between definitions. It keeps references to both
// maps, so they must outlive it.
class TypeNamer {
public:
    TypeNamer(const QHash<int, QJsonObject> &defs, const PpuTypeNames &system) : m_defs(defs), m_system(system) {}

    // The depth counts the references followed and ends cycles among unnamed types. An unnamed
    // pointer to itself gets no name at depth 5, so depth 4 gives "Pointer", depth 3 "^Pointer",
    // and the caller at depth 0 sees "^^^^Pointer".
    QString name(int id, int depth = 0) const
    {
        const auto it = m_defs.constFind(id);
        if (it == m_defs.constEnd() || depth > 4)
            return QString();
        const QJsonObject &d = it.value();
        // A declared name wins over the structure: a named array type shows its name, not "array
        // of ...".
        const QString own = str(d, "Name");
        if (!own.isEmpty())
            return own;
        const QString type = str(d, "Type");
        if (type == QLatin1String("array")) {
            const QString element = ref(d.value(QLatin1String("ElType")), depth);
            // An open array of TVarRec is how `array of const` is stored.
            if (element == QLatin1String("TVarRec"))
                return QStringLiteral("array of const");
            // Without an element name the whole array has none, and the tip then leaves the type
            // out instead of showing half of it.
            return element.isEmpty() ? QString() : QStringLiteral("array of ") + element;
        }
        if (type == QLatin1String("set")) {
            const QString element = ref(d.value(QLatin1String("ElType")), depth);
            return element.isEmpty() ? QString() : QStringLiteral("set of ") + element;
        }
        if (type == QLatin1String("ptr")) {
            const QString target = ref(d.value(QLatin1String("Ptr")), depth);
            // Unlike an array or set, a pointer whose target has no name still has a fitting
            // general name.
            return target.isEmpty() ? QStringLiteral("Pointer") : QStringLiteral("^") + target;
        }
        // Parameters are not spelt out here, just the kind; a result type that yields no name is
        // treated like none.
        if (type == QLatin1String("proctype"))
            return d.contains(QLatin1String("RetType")) && ref(d.value(QLatin1String("RetType")), depth) != QString()
                       ? QStringLiteral("function")
                       : QStringLiteral("procedure");
        return QString();
    }

private:
    // A reference from inside the unit: to itself or to the system unit.
    QString ref(const QJsonValue &v, int depth) const
    {
        const TypeRef r = refOf(v);
        if (r.unit == -1)
            return name(r.id, depth + 1);
        // Index 0 of the unit's list is taken to be the system unit. Types of other used units
        // yield no name here, since their maps are not at hand at this step.
        return r.unit == 0 ? m_system.value(r.id) : QString();
    }

    const QHash<int, QJsonObject> &m_defs;
    const PpuTypeNames &m_system;
};

// The default as it would be written in Pascal: the text it's becomes 'it''s' with its quote
// doubled. Whatever has no short form here becomes "...", and so does a number that mendFloats
// replaced by null.
QString defaultValue(const QJsonObject &param)
{
    const QJsonObject d = param.value(QLatin1String("Default")).toObject();
    const QString kind = str(d, "ValType");
    const QJsonValue v = d.value(QLatin1String("Value"));
    if (kind == QLatin1String("int") || kind == QLatin1String("float"))
        return v.isDouble() ? v.toVariant().toString() : QStringLiteral("...");
    if (kind == QLatin1String("string"))
        return QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
    if (kind == QLatin1String("pointer"))
        return QStringLiteral("nil");
    if (kind == QLatin1String("set") && v.toArray().isEmpty())
        return QStringLiteral("[]");
    return QStringLiteral("...");
}
// Tells whether a word goes on, so that mendFloats does not take the start of a longer word for
// Inf or Nan.
bool isWordByte(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// ppudump prints floating-point constants as they are stored, in extended
// precision: NaN and infinities as the bare words Nan, +Inf and -Inf, and
// numbers beyond a double's range (math's MinExtended, 3.4E-4932), none of
// which JSON can hold. Such a value becomes null.
QByteArray mendFloats(const QByteArray &json)
{
    QByteArray out;
    // Marks how far the input has been taken over. Stretches between two replacements are appended
    // in one piece, and 0 at the end means that nothing was replaced, as a replacement ends past
    // its colon.
    qsizetype copied = 0;
    // Each colon is a candidate, as an object member's value follows one.
    for (qsizetype at = 0; (at = json.indexOf(':', at)) >= 0; ++at) {
        qsizetype p = at + 1;
        while (p < json.size() && (json[p] == ' ' || json[p] == '\t'))
            ++p;
        const qsizetype start = p;
        qsizetype end = p;
        // The sign is skipped for comparing the word, while start stays on it, so +Inf becomes
        // null and not +null.
        const qsizetype word = (p < json.size() && (json[p] == '+' || json[p] == '-')) ? p + 1 : p;
        if (json.mid(word, 3) == "Nan" || json.mid(word, 3) == "Inf") {
            end = word + 3;
            // A longer word such as Info is left as it is.
            if (end < json.size() && isWordByte(json[end]))
                continue;
        } else {
            while (end < json.size() && std::strchr("+-0123456789.eE", json[end]))
                ++end;
            // Strings, objects and plain numbers such as 12 or 0.5 drop out here and go to the
            // JSON parser unchanged.
            if (end == start || !std::memchr(json.constData() + start, 'E', size_t(end - start)))
                continue;
            // Only numbers with an exponent can leave a double's range.
            const std::string number(json.constData() + start, size_t(end - start));
            // strtod sets errno on a range error but does not reset it on success, so an old
            // ERANGE would turn a good number into null.
            errno = 0;
            const double value = std::strtod(number.c_str(), nullptr);
            // 1.5E+3 gives 1500 and stays; 3.4E-4932 underflows with ERANGE and 1.0E+4000
            // overflows to infinity, so both become null.
            if (errno != ERANGE && std::isfinite(value))
                continue;
        }
        if (out.isEmpty())
            out.reserve(json.size());
        // Takes over the text since the last replacement, up to the value but without it.
        out.append(json.constData() + copied, start - copied);
        out.append("null");
        copied = end;
    }
    if (copied == 0)
        return json;
    // The rest after the last replacement; without it the JSON would be cut off there.
    out.append(json.constData() + copied, json.size() - copied);
    return out;
}
} // namespace

// On failure the error is set and units is left as it was; the list is cleared once the text has
// proved to be a JSON array. Elements that are not units are passed over without an error.
bool parsePpuDump(const QByteArray &json, QList<PpuUnit> &units, QString &error)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(mendFloats(json), &parseError);
    if (doc.isNull()) {
        error = parseError.errorString();
        return false;
    }
    if (!doc.isArray()) {
        error = QStringLiteral("no list of units");
        return false;
    }
    units.clear();
    for (const QJsonValue &v : doc.array()) {
        const QJsonObject o = v.toObject();
        if (str(o, "Type") != QLatin1String("unit"))
            continue;
        PpuUnit u;
        u.name = str(o, "Name").toLower();
        for (const QJsonValue &used : o.value(QLatin1String("Units")).toArray())
            u.uses.append(used.toString().toLower());
        u.interface = o.value(QLatin1String("Interface")).toArray();
        units.append(u);
    }
    return true;
}

// Collects the definitions first and names them afterwards, because one may refer to another that
// comes later. Ids without a name are left out, so a lookup gives an empty string for them as for
// unknown ids.
PpuTypeNames ppuTypeNames(const PpuUnit &unit, const PpuTypeNames &system)
{
    QHash<int, QJsonObject> defs;
    collectDefinitions(unit.interface, defs);
    const TypeNamer namer(defs, system);
    PpuTypeNames names;
    for (auto it = defs.constBegin(); it != defs.constEnd(); ++it) {
        const QString n = namer.name(it.key());
        if (!n.isEmpty())
            names.insert(it.key(), n);
    }
    return names;
}

// Goes through the interface once and appends entries in its order. An overloaded routine gives
// one entry for each declaration, with the same name and its own tip.
CompletionEntries ppuEntries(const PpuUnit &unit, const QHash<QString, PpuTypeNames> &typeNames)
{
    const PpuTypeNames own = typeNames.value(unit.name);
    // With uses of system and sysutils, a reference to unit 1 and id 7 looks up id 7 among the
    // names of sysutils. A missing unit or id gives an empty string, and the tip then shows no
    // type.
    auto typeName = [&](const QJsonValue &v) -> QString {
        const TypeRef r = refOf(v);
        if (r.unit == -1)
            return own.value(r.id);
        if (r.unit < 0 || r.unit >= unit.uses.size())
            return QString();
        return typeNames.value(unit.uses.at(r.unit)).value(r.id);
    };

    // A routine's call tip: "IntToStr(Value: LongInt): AnsiString"; empty
    // for an operator, which is not called by its name.
    auto routineTip = [&](const QJsonObject &o, const QString &name) -> QString {
        const QJsonArray options = o.value(QLatin1String("Options")).toArray();
        if (options.contains(QStringLiteral("operator")))
            return QString();
        // Parameters in groups of the same kind and type: const A, B: Integer.
        QStringList groups;
        QString groupKind, groupType;
        QStringList groupNames;
        // Closes the open group and adds it to the list, for instance "const A, B: LongInt". With
        // no names waiting it does nothing, so it may be called at each boundary.
        auto flush = [&] {
            if (groupNames.isEmpty())
                return;
            QString g = groupKind.isEmpty() ? QString() : groupKind + QLatin1Char(' ');
            g += groupNames.join(QStringLiteral(", "));
            if (!groupType.isEmpty())
                g += QStringLiteral(": ") + groupType;
            groups.append(g);
            groupNames.clear();
        };
        for (const QJsonValue &p : o.value(QLatin1String("Params")).toArray()) {
            const QJsonObject param = p.toObject();
            if (str(param, "Type") != QLatin1String("param") || isInternalName(str(param, "Name")))
                continue;
            const QString kind = str(param, "Spez");
            QString ptype = typeName(param.value(QLatin1String("VarType")));
            if (ptype.startsWith(QLatin1Char('$')))
                ptype.clear(); // untyped: var Buffer
            const bool hasDefault = param.contains(QLatin1String("Default"));
            // A parameter with a default gets a group to itself, closed before and after it,
            // because the value belongs to that one name. A and B as LongInt, then C as LongInt
            // with default 5, give "A, B: LongInt; C: LongInt = 5".
            if (groupNames.isEmpty() || kind != groupKind || ptype != groupType || hasDefault) {
                flush();
                groupKind = kind;
                groupType = ptype;
            }
            groupNames.append(str(param, "Name"));
            if (hasDefault) {
                groupType += QStringLiteral(" = ") + defaultValue(param);
                flush();
            }
        }
        // The last group has no following parameter to close it.
        flush();
        QString tip = name;
        // A routine without visible parameters is shown without parentheses.
        if (!groups.isEmpty())
            tip += QLatin1Char('(') + groups.join(QStringLiteral("; ")) + QLatin1Char(')');
        if (options.contains(QStringLiteral("function"))) {
            const QString result = typeName(o.value(QLatin1String("RetType")));
            if (!result.isEmpty())
                tip += QStringLiteral(": ") + result;
        }
        return tip;
    };

    CompletionEntries entries;
    for (const QJsonValue &v : unit.interface) {
        const QJsonObject o = v.toObject();
        const QString type = str(o, "Type");
        const QString name = str(o, "Name");
        // Comes before the test of the type's own name: the elements of an unnamed enumeration are
        // still names a programmer can write.
        if (type == QLatin1String("enum")) {
            for (const QJsonValue &e : o.value(QLatin1String("Elements")).toArray())
                if (!isInternalName(str(e.toObject(), "Name")))
                    entries.append(CompletionEntry{str(e.toObject(), "Name"), QString()});
        }
        if (isInternalName(name))
            continue;
        if (type == QLatin1String("obj") || type == QLatin1String("rec")) {
            // A class's, object's or record's members as "TStringList.Add",
            // and its parent as "TStringList." with the parent's name.
            const QString parent = typeName(o.value(QLatin1String("Ancestor")));
            // For a class without an ancestor the lookup comes back empty and there is no parent
            // entry.
            if (!parent.isEmpty())
                entries.append(CompletionEntry{name + QLatin1Char('.'), parent});
            for (const QJsonValue &f : o.value(QLatin1String("Fields")).toArray()) {
                const QJsonObject member = f.toObject();
                const QString memberName = str(member, "Name");
                const QString visibility = str(member, "Visibility");
                // Matches the word anywhere in the visibility, so a longer form containing it is
                // left out too; members of other visibility, protected ones included, are kept.
                if (isInternalName(memberName) || visibility.contains(QLatin1String("private")))
                    continue;
                const QString kind = str(member, "Type");
                if (kind == QLatin1String("proc")) {
                    const QString tip = routineTip(member, memberName);
                    if (!tip.isEmpty())
                        entries.append(CompletionEntry{name + QLatin1Char('.') + memberName, tip});
                } else if (kind == QLatin1String("field") || kind == QLatin1String("prop")) {
                    entries.append(CompletionEntry{name + QLatin1Char('.') + memberName, QString()});
                }
            }
        }
        // Records and classes come through here as well, so their own name follows their members.
        if (type != QLatin1String("proc")) {
            entries.append(CompletionEntry{name, QString()});
            continue;
        }
        const QString tip = routineTip(o, name);
        // An empty tip marks an operator, which gets no entry.
        if (tip.isEmpty())
            continue;
        entries.append(CompletionEntry{name, tip});
    }
    return entries;
}
