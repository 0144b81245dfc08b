/*
 * Reads from Pascal source what kind of text it is, which units it uses and which files it
 * includes. One pass over the tokens feeds a small state machine for uses clauses, while
 * directives are handled apart from it by includedFile(). Unit names keep their letter case, and
 * the units of several clauses end up in one list in text order.
 */
#include "pascal/SourceReferences.h"

#include "pascal/PascalTokenizer.h"

namespace {
// The file an include directive names ("{$I part.inc}", "(*$INCLUDE 'a b.inc'*)"),
// or empty when the directive is none or names no file.
QString includedFile(const char *data, const PascalToken &token)
{
    QByteArray text(data + token.offset, token.length);
    const bool brace = text.startsWith('{');
    text = text.mid(brace ? 2 : 3);                           // past "{$" or "(*$"
    text.chop(brace ? (text.endsWith('}') ? 1 : 0) : (text.endsWith("*)") ? 2 : 0));
    int nameEnd = 0;
    while (nameEnd < text.size() && PascalTokenizer::isWordChar(text[nameEnd]))
        ++nameEnd;
    const QByteArray name = text.left(nameEnd).toLower();
    if (name != "i" && name != "include")
        return QString();
    QByteArray argument = text.mid(nameEnd).trimmed();
    // {$I+} and {$I-} switch input/output checking and name no file; only the one-letter form has
    // this meaning.
    if (nameEnd == 1 && (argument == "+" || argument == "-"))
        return QString();
    // {$I %DATE%} inserts a value known to the compiler, not a file.
    if (argument.startsWith('%'))
        return QString();
    if (argument.startsWith('\'')) {
        const int close = argument.indexOf('\'', 1);
        // For 'a b.inc' the closing quote is at 8, so seven characters are taken from 1. Without a
        // closing quote, -1 takes the rest.
        argument = argument.mid(1, close < 0 ? -1 : close - 1);
    } else {
        const int blank = argument.indexOf(' ');
        if (blank >= 0)
            argument.truncate(blank);
    }
    return QString::fromUtf8(argument);
}
} // namespace

SourceReferences readSourceReferences(const QByteArray &utf8)
{
    SourceReferences refs;
    PascalTokenizer tokenizer(utf8.constData(), int(utf8.size()));
    tokenizer.setReportDirectives(true);
    const char *data = utf8.constData();
    PascalToken token;
    bool first = true;
    enum class In { Code, Uses, UnitName, AfterName, InFile } in = In::Code;
    while (tokenizer.next(token)) {
        if (token.kind == PascalToken::Kind::Directive) {
            const QString file = includedFile(data, token);
            if (!file.isEmpty())
                refs.includes << file;
            // Skips the state machine, so a directive inside a uses clause does not end it, and
            // one at the top does not count as the first token.
            continue;
        }
        if (first) {
            first = false;
            if (pascalTokenIs(data, token, "program"))
                refs.kind = SourceReferences::Kind::Program;
            else if (pascalTokenIs(data, token, "unit"))
                refs.kind = SourceReferences::Kind::Unit;
            else if (pascalTokenIs(data, token, "library"))
                refs.kind = SourceReferences::Kind::Library;
        }
        switch (in) {
        case In::Code:
            if (pascalTokenIs(data, token, "uses"))
                in = In::Uses;
            break;
        case In::Uses:
        case In::UnitName:
            // A name, or the next part of a dotted one.
            if (token.kind == PascalToken::Kind::Word) {
                // UnitName is entered only after a dot, so the word continues the last entry. For
                // "uses A.B in 'x.pas', C;" the entries become A.B with x.pas, then C without a
                // file.
                if (in == In::UnitName && !refs.units.isEmpty())
                    refs.units.last().name += pascalTokenText(data, token);
                else
                    refs.units.append({pascalTokenText(data, token), QString()});
                in = In::AfterName;
            } else {
                in = In::Code;
            }
            break;
        case In::AfterName:
            if (pascalTokenIs(data, token, '.')) {
                refs.units.last().name += QLatin1Char('.');
                in = In::UnitName;
            } else if (pascalTokenIs(data, token, ',')) {
                in = In::Uses;
            } else if (pascalTokenIs(data, token, "in")) {
                in = In::InFile;
            } else {
                in = In::Code; // ';' or anything unexpected ends the clause
            }
            break;
        case In::InFile:
            if (token.kind == PascalToken::Kind::String) {
                QString file = pascalTokenText(data, token);
                // Takes off the outer quotes and halves doubled ones: 'it''s.pas' becomes
                // it's.pas. A literal that does not both begin and end with a quote, such as one
                // ending in #65, is kept as written.
                if (file.size() >= 2 && file.startsWith(QLatin1Char('\'')) && file.endsWith(QLatin1Char('\'')))
                    file = file.mid(1, file.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
                refs.units.last().fileName = file;
            }
            in = In::AfterName;
            break;
        }
    }
    return refs;
}
