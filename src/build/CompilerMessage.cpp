#include "build/CompilerMessage.h"

#include "build/CompilerMessageKinds.h"

#include <algorithm>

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

// The kind of a numbered message as the compiler's message file marks it;
// `otherwise` for a number it does not know.
CompilerMessage::Kind kindOfNumber(int number, CompilerMessage::Kind otherwise)
{
    const MessageKindEntry *end = kMessageKinds + kMessageKindCount;
    const MessageKindEntry *at = std::lower_bound(
        kMessageKinds, end, number, [](const MessageKindEntry &e, int n) { return e.number < n; });
    if (at == end || at->number != number)
        return otherwise;
    switch (at->kind) {
    case 'F': return CompilerMessage::Kind::Fatal;
    case 'W': return CompilerMessage::Kind::Warning;
    case 'N': return CompilerMessage::Kind::Note;
    case 'H': return CompilerMessage::Kind::Hint;
    default: return CompilerMessage::Kind::Error;
    }
}

// The kind's word in any language ("Error", "Fehler", "Fataler Fehler",
// "Ошибка") is at most this long and holds no parentheses.
constexpr qsizetype kMaxKindWord = 40;

qsizetype kindWordEnd(QStringView text)
{
    const qsizetype colon = text.indexOf(QLatin1String(": "));
    if (colon <= 0 || colon > kMaxKindWord || text.at(0).isSpace())
        return -1;
    const QStringView word = text.left(colon);
    if (word.contains(QLatin1Char('(')) || word.contains(QLatin1Char(')')))
        return -1;
    return colon;
}

// The kind at the start of a message's text. The compiler writes its word
// in the language of its message file, so a numbered message (-vq) takes
// its kind from the number; one without a number must name it in English.
struct KindLabel {
    bool found = false;
    CompilerMessage::Kind kind = CompilerMessage::Kind::Error;
    qsizetype words = 0; // where the number or the words begin
};

KindLabel kindLabelAt(QStringView text)
{
    const KindName *english = kindAt(text);
    const qsizetype colon = english ? english->name.size() - 1 : kindWordEnd(text);
    if (colon < 0)
        return {};
    qsizetype words = colon + 1;
    if (words < text.size() && text.at(words) == QLatin1Char(' '))
        ++words;
    const int number = numberAt(text, words).number;
    if (number == 0 && !english)
        return {};
    const CompilerMessage::Kind named = english ? english->kind : CompilerMessage::Kind::Error;
    return {true, number == 0 ? named : kindOfNumber(number, named), words};
}

// The place of a message: the first "(line[,column]) " that a kind
// follows; the file name before it may itself hold parentheses or blanks.
struct Place {
    KindLabel kind;
    qsizetype open = 0; // the "(" of the place
    qsizetype rest = 0; // where the kind begins
    int line = 0;
    int column = 0;
};

Place findPlace(QStringView line)
{
    for (qsizetype close = line.indexOf(QLatin1String(") ")); close > 0;
         close = line.indexOf(QLatin1String(") "), close + 1)) {
        const KindLabel kind = kindLabelAt(line.mid(close + 2));
        if (!kind.found)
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
    // The text holds no number: the kind's word ends at the first ": ".
    if (const KindName *english = kindAt(text)) {
        qsizetype at = english->name.size();
        if (at < text.size() && text.at(at) == QLatin1Char(' '))
            ++at;
        return QStringView(text).mid(at);
    }
    const qsizetype colon = kindWordEnd(text);
    return colon < 0 ? QStringView(text) : QStringView(text).mid(colon + 2);
}

bool parseCompilerMessage(QStringView line, CompilerMessage &message)
{
    const Place place = findPlace(line);
    if (!place.kind.found)
        return false;
    const QStringView rest = line.mid(place.rest);
    const MessageNumber number = numberAt(rest, place.kind.words);
    message.kind = place.kind.kind;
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
    if (const Place place = findPlace(line); place.kind.found)
        from = place.rest + place.kind.words;
    else if (const KindLabel kind = kindLabelAt(line); kind.found)
        from = kind.words;
    return numberAt(line, from);
}

QString withoutMessageNumber(QStringView line)
{
    const MessageNumber number = findMessageNumber(line);
    if (number.number == 0)
        return line.toString();
    return line.left(number.start).toString() + line.mid(number.end).toString();
}
