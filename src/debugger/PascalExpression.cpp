/*
 * Rewrites a Pascal expression into gdb's form in one pass from left to right, copying what needs
 * no change. On the way it follows the C type of the current chain of names, dots, carets and
 * indexes, since the type before a '[' decides how the index is written. Each index is cut out,
 * split at its commas and rewritten by a recursive call, so an index inside an index is treated
 * alike. An unknown type is an empty string, which leads to a plain index.
 */
#include "debugger/PascalExpression.h"

#include "debugger/GdbType.h"

namespace {

bool isIdentifierStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool isIdentifierPart(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// The index of the ']' that closes the '[' at `open`; -1 when none does.
qsizetype closingBracket(const QString &text, qsizetype open)
{
    // Both kinds of bracket share one depth, so a ')' that brings it back to 0 means the brackets
    // do not match.
    int depth = 0;
    for (qsizetype i = open; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\'')) {
            const qsizetype end = text.indexOf(QLatin1Char('\''), i + 1);
            if (end < 0)
                return -1;
            // A bracket inside quotes does not count, as in M[']']. A doubled quote reads as two
            // strings side by side and ends at the same place.
            i = end;
        } else if (c == QLatin1Char('[') || c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(']') || c == QLatin1Char(')')) {
            if (--depth == 0)
                return c == QLatin1Char(']') ? i : -1;
        }
    }
    return -1;
}

// The arguments of an index, split at the commas outside brackets and quotes.
QStringList indexArguments(const QString &inside)
{
    QStringList out;
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < inside.size(); ++i) {
        const QChar c = inside.at(i);
        if (c == QLatin1Char('\'')) {
            const qsizetype end = inside.indexOf(QLatin1Char('\''), i + 1);
            // A quote that is never closed takes the rest of the text into the current argument.
            i = end < 0 ? inside.size() : end;
        } else if (c == QLatin1Char('[') || c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(']') || c == QLatin1Char(')')) {
            --depth;
        } else if (c == QLatin1Char(',') && depth == 0) {
            out << inside.mid(start, i - start).trimmed();
            start = i + 1;
        }
    }
    // No comma follows the last argument, so it is added here. An empty index gives one empty
    // argument, not an empty list.
    out << inside.mid(start).trimmed();
    return out;
}

} // namespace

QString gdbExpression(const QString &pascal, const std::function<QString(const QString &)> &typeOfName,
                      const FieldTypeLookup &fieldType)
{
    QString out;
    QString chainType; // the C type of the chain of names, fields and indexes read so far
    bool afterDot = false;
    for (qsizetype i = 0; i < pascal.size();) {
        const QChar c = pascal.at(i);
        if (isIdentifierStart(c)) {
            const qsizetype start = i;
            while (i < pascal.size() && isIdentifierPart(pascal.at(i)))
                ++i;
            const QString name = pascal.mid(start, i - start);
            if (afterDot) {
                const GdbType owner = GdbType::parse(chainType);
                // The fields behind a pointer are those of its target: for "TREC *" the lookup
                // asks for "TREC".
                const QString ownerName =
                    owner.shape() == GdbType::Shape::Pointer ? owner.elementType() : owner.cType();
                chainType = ownerName.isEmpty() || !fieldType ? QString() : fieldType(ownerName, name.toUpper());
            } else {
                chainType = typeOfName ? typeOfName(name.toUpper()) : QString();
            }
            afterDot = false;
            out += name;
        } else if (c == QLatin1Char('.')) {
            afterDot = true;
            out += c;
            ++i;
        } else if (c == QLatin1Char('^')) {
            const GdbType t = GdbType::parse(chainType);
            // A '^' already written after a dynamic array clears the type, so the index that
            // follows stays plain and D^[1] does not become D^^[1].
            chainType = t.shape() == GdbType::Shape::Pointer ? t.elementType() : QString();
            out += c;
            ++i;
        } else if (c == QLatin1Char('[')) {
            const qsizetype close = closingBracket(pascal, i);
            if (close < 0) { // not an index gdb could read either: left as it is
                out += pascal.mid(i);
                break;
            }
            // Each argument moves the type one step inward. With N of type "ANSISTRING [3]", N[2,
            // 1] becomes N[2][(1)-1]: after the first argument the type is "ANSISTRING", so the
            // second counts characters.
            for (const QString &argument : indexArguments(pascal.mid(i + 1, close - i - 1))) {
                const QString index = gdbExpression(argument, typeOfName, fieldType);
                const GdbType t = GdbType::parse(chainType);
                if (t.shape() == GdbType::Shape::String) {
                    // The parentheses keep the -1 apart from operators in the index that bind more
                    // loosely than a minus.
                    out += QStringLiteral("[(%1)-1]").arg(index);
                    chainType = QStringLiteral("CHAR");
                } else if (t.shape() == GdbType::Shape::DynamicArray) {
                    out += QStringLiteral("^[%1]").arg(index);
                    chainType = t.elementType();
                } else {
                    out += QStringLiteral("[%1]").arg(index);
                    chainType = t.elementType();
                }
            }
            i = close + 1;
        } else if (c == QLatin1Char('\'')) {
            const qsizetype end = pascal.indexOf(QLatin1Char('\''), i + 1);
            const qsizetype next = end < 0 ? pascal.size() : end + 1;
            out += pascal.mid(i, next - i);
            i = next;
            chainType.clear();
        } else {
            out += c;
            ++i;
            // Spaces keep the chain alive, so "S [1]" is still an index of S. An operator or a ')'
            // ends it, and an index after that is written plain.
            if (!c.isSpace())
                chainType.clear();
        }
    }
    return out;
}
