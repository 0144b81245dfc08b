#include "debugger/PascalText.h"

#include "debugger/PrintedValue.h"
#include "debugger/SourceNames.h"

#include <QRegularExpression>

QString pascalScalar(const QString &printed, GdbType::Shape shape, const SourceNames &names)
{
    // An address, with gdb's note of the symbol there, then a string: a
    // string variable (the address is the string's, of no use to a learner).
    static const QRegularExpression addressed(QStringLiteral("^0x[0-9a-fA-F]+(?: <[^>]*>)? (['#].*)$"));
    // A character: its code, then the character.
    static const QRegularExpression character(QStringLiteral("^-?\\d+ (['#].*)$"));
    static const QRegularExpression address(QStringLiteral("^0x([0-9a-fA-F]+)(?: <[^>]*>)?$"));
    const QString text = printed.trimmed();
    if (text == QLatin1String("0x0"))
        return shape == GdbType::Shape::String ? QStringLiteral("''") : QStringLiteral("nil");
    if (const auto m = addressed.match(text); m.hasMatch())
        return m.captured(1);
    if (const auto m = character.match(text); m.hasMatch())
        return m.captured(1);
    if (const auto m = address.match(text); m.hasMatch())
        return QLatin1Char('$') + m.captured(1).toUpper();
    if (text.startsWith(QLatin1Char('\'')) || text.startsWith(QLatin1Char('#')))
        return text; // a ShortString's text, as Pascal quotes it
    if (text == QLatin1String("true"))
        return QStringLiteral("True");
    if (text == QLatin1String("false"))
        return QStringLiteral("False");
    if (!text.isEmpty() && (text.at(0).isLetter() || text.at(0) == QLatin1Char('[')))
        return names.spellAll(text); // enumeration values, sets
    return text;
}

QString pascalValue(const PrintedValue &value, const QString &cType, const SourceNames &names,
                    const FieldTypeLookup &fieldType)
{
    const GdbType type = GdbType::parse(cType);
    // A dynamic array inside a value prints as its address only: its
    // elements are read when it is expanded.
    if (!value.composite && type.shape() == GdbType::Shape::DynamicArray)
        return value.text == QLatin1String("0x0") ? QStringLiteral("()") : QStringLiteral("(...)");
    if (!value.composite)
        return pascalScalar(value.text, type.shape(), names);
    QStringList parts;
    if (value.isArray()) {
        for (const PrintedValue::Member &m : value.members)
            parts << pascalValue(m.value, type.elementType(), names, fieldType);
        return QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    // A pointer to a record or an object prints as its target's fields.
    const QString owner = type.shape() == GdbType::Shape::Pointer ? type.elementType() : cType;
    for (const PrintedValue::Member &m : value.fields()) {
        const QString fieldCType = fieldType && !owner.isEmpty() ? fieldType(owner, m.name) : QString();
        parts << names.spell(m.name) + QStringLiteral(": ") + pascalValue(m.value, fieldCType, names, fieldType);
    }
    return QLatin1Char('(') + parts.join(QStringLiteral("; ")) + QLatin1Char(')');
}
