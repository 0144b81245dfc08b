/*
 * Sorts gdb's C type names into a few shapes and writes them back as Pascal types. parse() matches
 * the name once and keeps the whole of it, the type one step further in and, for a static array,
 * the innermost type. pascalName() works inward by parsing those inner names in turn, so a nested
 * type needs no tree of its own. The bounds of a static array come from a printed value when there
 * is one, else from the counts in the name.
 */
#include "debugger/GdbType.h"

#include "debugger/PrintedValue.h"
#include "debugger/SourceNames.h"

#include <QRegularExpression>

namespace {

QString stripStruct(QString name)
{
    if (name.startsWith(QLatin1String("struct ")))
        name.remove(0, 7);
    return name.trimmed();
}

// The first and last index of each nesting level of a printed array.
QString boundsOf(const PrintedValue *value, int dimensions, const QList<int> &counts, const SourceNames &names)
{
    QStringList ranges;
    // The first element of each level stands for its siblings: {[1] = {[0] = 5, [1] = 6}, [2] =
    // {[0] = 7, [1] = 8}} with two dimensions gives "1..2, 0..1".
    for (int d = 0; d < dimensions; ++d) {
        const bool indexed =
            value && value->isArray() && value->members.first().kind == PrintedValue::Member::Kind::Index;
        if (indexed) {
            QString last = value->members.last().name;
            // Cut short by gdb's element limit: the last index is not known.
            if (value->members.last().value.text.endsWith(QLatin1String("...")))
                last = QStringLiteral("?");
            // An index may be an enumeration value, so the range is spelled like any other name:
            // RED..BLUE can become Red..Blue.
            ranges << names.spellAll(value->members.first().name + QStringLiteral("..") + last);
            value = &value->members.first().value;
        } else {
            // Without printed indexes only the count is known, so a count of 3 gives 0..2.
            // Clearing the value keeps the deeper levels on this path too.
            ranges << QStringLiteral("0..%1").arg(counts.value(d) - 1);
            value = nullptr;
        }
    }
    return ranges.join(QStringLiteral(", "));
}

} // namespace

GdbType GdbType::parse(const QString &cType)
{
    static const QRegularExpression dynamic(QStringLiteral("^(.+?) \\(\\*\\)\\[\\]$"));
    static const QRegularExpression fixed(QStringLiteral("^(.+?) ((?:\\[\\d+\\])+)$"));
    GdbType t;
    t.m_cType = cType.trimmed();
    // The shape is judged without the "struct " prefix, while m_cType keeps it for later lookups.
    const QString name = stripStruct(t.m_cType);
    if (name.isEmpty()) {
        t.m_shape = Shape::Unknown;
    } else if (const auto m = dynamic.match(name); m.hasMatch()) {
        t.m_shape = Shape::DynamicArray;
        t.m_element = m.captured(1);
    } else if (const auto m = fixed.match(name); m.hasMatch()) {
        t.m_shape = Shape::StaticArray;
        t.m_base = m.captured(1);
        // Dropping the first bracket takes off the outer dimension: "LONGINT [3][4]" has the
        // element type "LONGINT [4]", whose own element type is "LONGINT".
        QString rest = m.captured(2);
        rest.remove(0, rest.indexOf(QLatin1Char(']')) + 1);
        t.m_element = rest.isEmpty() ? t.m_base : t.m_base + QLatin1Char(' ') + rest;
    } else if (name.endsWith(QLatin1Char('*'))) {
        t.m_shape = Shape::Pointer;
        t.m_element = name.chopped(1).trimmed();
    } else if (name == QLatin1String("ANSISTRING") || name == QLatin1String("UNICODESTRING")
               || name == QLatin1String("WIDESTRING")) {
        t.m_shape = Shape::String;
    } else if (name.compare(QLatin1String("ShortString"), Qt::CaseInsensitive) == 0) {
        t.m_shape = Shape::ShortString;
    } else {
        t.m_shape = Shape::Plain;
    }
    return t;
}

bool GdbType::isNumber() const
{
    static const QStringList numbers = {
        QStringLiteral("BYTE"),    QStringLiteral("SHORTINT"), QStringLiteral("SMALLINT"), QStringLiteral("WORD"),
        QStringLiteral("LONGINT"), QStringLiteral("LONGWORD"), QStringLiteral("CARDINAL"), QStringLiteral("INT64"),
        QStringLiteral("QWORD"),   QStringLiteral("INTEGER"),  QStringLiteral("SINGLE"),   QStringLiteral("DOUBLE"),
        QStringLiteral("REAL"),    QStringLiteral("EXTENDED"), QStringLiteral("SIZEINT"),  QStringLiteral("PTRINT")};
    // The match is exact, so only gdb's upper-case names count as numbers.
    return m_shape == Shape::Plain && numbers.contains(m_cType);
}

QString GdbType::pascalName(const SourceNames &names, const PrintedValue *value) const
{
    switch (m_shape) {
    case Shape::Unknown: return {};
    case Shape::String:
    case Shape::ShortString:
    case Shape::Plain: return names.spell(stripStruct(m_cType));
    case Shape::Pointer: return QLatin1Char('^') + GdbType::parse(m_element).pascalName(names);
    case Shape::DynamicArray: return QStringLiteral("array of ") + GdbType::parse(m_element).pascalName(names);
    case Shape::StaticArray: {
        static const QRegularExpression count(QStringLiteral("\\[(\\d+)\\]"));
        QList<int> counts;
        for (auto it = count.globalMatch(m_cType); it.hasNext();)
            counts << it.next().captured(1).toInt();
        return QStringLiteral("array[%1] of %2")
            .arg(boundsOf(value, int(counts.size()), counts, names), GdbType::parse(m_base).pascalName(names));
    }
    }
    return {};
}
