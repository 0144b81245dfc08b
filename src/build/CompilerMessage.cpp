#include "build/CompilerMessage.h"

namespace {
// The kinds as the compiler spells them, with the colon after them.
struct KindName {
    QLatin1String name;
    CompilerMessage::Kind kind;
};
constexpr KindName kKindNames[] = {
    {QLatin1String("Error:"), CompilerMessage::Kind::Error},
    {QLatin1String("Fatal:"), CompilerMessage::Kind::Fatal},
    {QLatin1String("Warning:"), CompilerMessage::Kind::Warning},
    {QLatin1String("Hint:"), CompilerMessage::Kind::Hint},
    {QLatin1String("Note:"), CompilerMessage::Kind::Note},
};

const KindName *kindAt(QStringView text)
{
    for (const KindName &k : kKindNames)
        if (text.startsWith(k.name))
            return &k;
    return nullptr;
}

// A positive decimal number of at most nine digits, nothing else.
int positiveNumber(QStringView digits)
{
    if (digits.isEmpty() || digits.size() > 9)
        return 0;
    int value = 0;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

// "(digits) " at `from`: the number and where the text after it begins.
MessageNumber numberAt(QStringView line, qsizetype from)
{
    if (from >= line.size() || line.at(from) != QLatin1Char('('))
        return {};
    const qsizetype close = line.indexOf(QLatin1String(") "), from);
    if (close < 0)
        return {};
    const int number = positiveNumber(line.mid(from + 1, close - from - 1));
    if (number == 0)
        return {};
    return {number, from, close + 2};
}

// Where the words of a kind begin: after its colon and one blank.
qsizetype afterKind(QStringView text, const KindName &kind)
{
    qsizetype at = kind.name.size();
    if (at < text.size() && text.at(at) == QLatin1Char(' '))
        ++at;
    return at;
}

// The place of a message: the first "(line[,column]) " that a kind
// follows; the file name before it may itself hold parentheses or blanks.
struct Place {
    const KindName *kind = nullptr;
    qsizetype open = 0; // the "(" of the place
    qsizetype rest = 0; // where the kind begins
    int line = 0;
    int column = 0;
};

Place findPlace(QStringView line)
{
    for (qsizetype close = line.indexOf(QLatin1String(") ")); close > 0;
         close = line.indexOf(QLatin1String(") "), close + 1)) {
        const KindName *kind = kindAt(line.mid(close + 2));
        if (!kind)
            continue;
        const qsizetype open = line.lastIndexOf(QLatin1Char('('), close);
        if (open < 1)
            continue;
        const QStringView inside = line.mid(open + 1, close - open - 1);
        const qsizetype comma = inside.indexOf(QLatin1Char(','));
        const int number = positiveNumber(comma < 0 ? inside : inside.left(comma));
        const int column = comma < 0 ? 0 : positiveNumber(inside.mid(comma + 1));
        if (number == 0 || (comma >= 0 && column == 0))
            continue;
        return {kind, open, close + 2, number, column};
    }
    return {};
}
} // namespace

QStringView CompilerMessage::words() const
{
    const KindName *k = kindAt(text);
    return k ? QStringView(text).mid(afterKind(text, *k)) : QStringView(text);
}

bool parseCompilerMessage(QStringView line, CompilerMessage &message)
{
    const Place place = findPlace(line);
    if (!place.kind)
        return false;
    const QStringView rest = line.mid(place.rest);
    const MessageNumber number = numberAt(rest, afterKind(rest, *place.kind));
    message.kind = place.kind->kind;
    message.file = line.left(place.open).toString();
    message.line = place.line;
    message.column = place.column;
    message.number = number.number;
    message.text =
        number.number == 0 ? rest.toString() : rest.left(number.start).toString() + rest.mid(number.end).toString();
    return true;
}

MessageNumber findMessageNumber(QStringView line)
{
    qsizetype from = 0;
    if (const Place place = findPlace(line); place.kind)
        from = place.rest + afterKind(line.mid(place.rest), *place.kind);
    else if (const KindName *kind = kindAt(line))
        from = afterKind(line, *kind);
    return numberAt(line, from);
}

QString withoutMessageNumber(QStringView line)
{
    const MessageNumber number = findMessageNumber(line);
    if (number.number == 0)
        return line.toString();
    return line.left(number.start).toString() + line.mid(number.end).toString();
}
