/*
 * Turns a compiler message and the learner's own source into a named mistake with the fields its
 * explanation text shows. find() resolves the message's file, gets its tokens, packs both with the
 * message's place into a Context, and hands that to the recognisers in turn until one returns a
 * Diagnosis that was found. Each recogniser picks its cases by message number, then compares the
 * quoted words of the message and the tokens around the place with shapes learners write. The
 * recognisers keep no state: what they share is the Context, its helpers for marking a place and
 * for building a corrected line, and the files held in m_files. Token indexes such as at - 1 or at
 * + 1 are passed on unchecked, so the code relies on SourceText's queries to accept an index
 * outside the token list.
 */
#include "explain/MistakeFinder.h"

#include "build/CompilerMessage.h"
#include "explain/NearName.h"
#include "explain/SourceFiles.h"
#include "explain/SourceText.h"
#include "pascal/RoutineScanner.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The words inside the n-th pair of double quotes of a message (from 0).
QString quoted(QStringView words, int n)
{
    // Where the search for the next pair begins. In 'got "Double" expected "LongInt"' pair 0 gives
    // Double and pair 1 gives LongInt; asking for pair 2 gives an empty string.
    qsizetype at = 0;
    for (int i = 0;; ++i) {
        const qsizetype open = words.indexOf(QLatin1Char('"'), at);
        if (open < 0)
            return {};
        // A quote inside ("'"'") belongs to the quoted words.
        qsizetype close = words.indexOf(QLatin1String("\" "), open + 1);
        // A closing quote is sought as a quote followed by a space. Words that end the message
        // have no space after them, so there the next plain quote closes the pair, as in 'expected
        // "LongInt"'.
        const qsizetype plain = words.indexOf(QLatin1Char('"'), open + 1);
        if (close < 0 || (plain >= 0 && words.mid(plain).size() == 1))
            close = plain;
        if (close < 0)
            return {};
        // The quotes themselves are left out: for "Double" at the start of the text, open is 0 and
        // close is 7, so 6 characters from index 1 are taken.
        if (i == n)
            return words.mid(open + 1, close - open - 1).toString();
        // Goes on behind the closing quote, or that quote would be taken for the opening one of
        // the next pair.
        at = close + 1;
    }
}

// Units of Free Pascal that learners use, with names they look for there.
struct UnitNames {
    const char *unit;
    // There must be a space before the first name and after the last one too: notFound() looks for
    // the name with a space on both sides, so that trim is not found within trimleft.
    const char *names; // lower case, separated by spaces
};
// Searched from the top, and the first unit that lists the name is the one suggested.
const UnitNames kUnitNames[] = {
    {"SysUtils", " inttostr strtoint strtointdef floattostr strtofloat format formatfloat uppercase trim "
                 "fileexists now datetostr timetostr sleep exception inttohex ansiuppercase ansilowercase "
                 "trimleft trimright extractfilename quotedstr comparetext sametext "},
    {"Crt", " clrscr gotoxy readkey delay textcolor textbackground keypressed wherex wherey clreol "
            "cursoroff cursoron sound nosound "},
    {"Math", " power max min floor ceil log10 log2 tan arcsin arccos arctan2 randomrange sign intpower "
             "ensurerange sum mean degtorad radtodeg "},
    {"StrUtils", " reversestring leftstr rightstr midstr dupestring ansireplacestr posex "},
};

// Words of the objfpc and delphi modes that the default mode does not know.
const char *const kModeWords[] = {"result", "try", "except", "finally", "raise", "class", "self", "on"};

// What syntax() measures an unknown word against. writeln is no keyword, but a misspelt one is met
// in the same places and reported the same way.
const char *const kKeywordsLearnersMisspell[] = {"program", "procedure", "function", "begin",  "end",
                                                 "var",     "const",     "type",     "repeat", "until",
                                                 "while",   "then",      "else",     "uses",   "writeln"};

// Characters a learner writes in names with what Pascal allows instead.
QString asciiName(const QString &name)
{
    // Built once, at the first call. Größe becomes Groesse by this table; a character that is
    // neither ASCII nor listed here becomes an underscore, so the result holds ASCII alone.
    static const QHash<QChar, QString> plain{
        {QChar(0xe4), "ae"}, {QChar(0xf6), "oe"}, {QChar(0xfc), "ue"}, {QChar(0xdf), "ss"}, {QChar(0xc4), "Ae"},
        {QChar(0xd6), "Oe"}, {QChar(0xdc), "Ue"}, {QChar(0xe9), "e"},  {QChar(0xe8), "e"},  {QChar(0xea), "e"},
        {QChar(0xe1), "a"},  {QChar(0xe0), "a"},  {QChar(0xe2), "a"},  {QChar(0xed), "i"},  {QChar(0xf3), "o"},
        {QChar(0xfa), "u"},  {QChar(0xf1), "n"},  {QChar(0xe7), "c"},  {QChar(0xe5), "aa"}, {QChar(0xf8), "oe"},
        {QChar(0xe6), "ae"},
    };
    QString out;
    for (const QChar c : name) {
        // Goes by UTF-16 units, so a character outside the basic plane, such as an emoji, takes
        // two turns and leaves two underscores.
        if (c.unicode() < 0x80)
            out += c;
        else
            out += plain.value(c, QStringLiteral("_"));
    }
    return out;
}

// Knows the type names as the compiler writes them in its messages, in whatever case. A subrange
// or an enumeration is not in the list and counts as no integer here.
bool isIntegerType(const QString &t)
{
    static const QStringList types{"ShortInt", "SmallInt", "LongInt", "Int64", "Byte", "Word", "LongWord",
                                   "QWord", "Integer", "Cardinal", "NativeInt"};
    return types.contains(t, Qt::CaseInsensitive);
}
bool isRealType(const QString &t)
{
    static const QStringList types{"Double", "Real", "Single", "Extended", "Currency", "Comp"};
    return types.contains(t, Qt::CaseInsensitive);
}
// Goes by the ending, so AnsiString and ShortString match, and so does "Constant String", the type
// the compiler names for a literal. types() therefore has to test for the literal before it asks
// this.
bool isStringType(const QString &t) { return t.endsWith(QLatin1String("String"), Qt::CaseInsensitive); }

} // namespace

// What the recognisers know about one message, built by find() for one call. It refers to the
// message and the text without owning them, so it must not outlive that call. Tokens are indexes
// from 0; columns count bytes from 1, and an end column is the last byte that belongs to the
// token.
struct MistakeFinder::Context {
    const CompilerMessage &message;
    QString path;            // the message's file, resolved
    const SourceText *text;  // its text; never null here
    // Equals the number of tokens, one past the last, when the message names no line or no token
    // is at its place. A recogniser that needs a real token has to check or clamp it.
    int at;                  // the token at the message's place
    // One less than at, so -1 when the message points at the first token.
    int before;              // the token before it
    QString words;

    // Pascal names do not depend on case, so both sides are lowered before they are compared.
    bool nameIs(int i, const QString &name) const { return text->lower(i) == name.toLower(); }

    Diagnosis make(const char *id, int token) const
    {
        return makeAt(id, text->line(token), text->column(token), text->endColumn(token));
    }
    // The place where a Diagnosis for the message's own file is made, so that {line} and {code}
    // are filled in whatever the mistake; callers add the fields their own text needs. Column and
    // end column 0 are passed for a message that is about the line as a whole.
    Diagnosis makeAt(const char *id, int line, int column, int endColumn) const
    {
        Diagnosis d;
        d.mistake = QString::fromLatin1(id);
        d.file = path;
        d.line = line;
        d.column = column;
        // An end column of 0 or less falls back to the start, so the marked range does not run
        // backwards for such input.
        d.endColumn = endColumn > 0 ? endColumn : column;
        d.fields.insert(QStringLiteral("line"), QString::number(line));
        d.fields.insert(QStringLiteral("code"), text->lineText(line).trimmed());
        return d;
    }
    // Just after a token: where a missing word or ; goes.
    Diagnosis makeAfter(const char *id, int token) const
    {
        // The place is one byte past the token, which may be one past the end of the line; start
        // and end are the same, as there is nothing written yet to mark.
        const int column = text->endColumn(token) + 1;
        return makeAt(id, text->line(token), column, column);
    }
    // The learner's line with bytes [from, to] (columns from 1) replaced.
    QString fix(int line, int from, int to, const QByteArray &with) const
    {
        // Works on bytes because the columns count bytes: with an umlaut earlier in the line,
        // character positions would be off. Decoding comes after the replacement. For "x = 5;"
        // with from and to both 3 and ":=" the result is "x := 5;".
        QByteArray bytes = text->lineBytes(line);
        // One past the last byte is allowed, as that is where a word is added at the end of a
        // line. Beyond that there is no corrected line, and the field stays empty.
        if (from < 1 || from > bytes.size() + 1)
            return {};
        // When to is from - 1 the length is 0 and the bytes are inserted before from, with nothing
        // replaced. Several callers insert this way.
        bytes.replace(from - 1, std::max(0, to - from + 1), with);
        return QString::fromUtf8(bytes).trimmed();
    }
    QString fixToken(int token, const QByteArray &with) const
    {
        // Empty bytes take the token out of the line, which is how a superfluous comma or
        // semicolon is removed.
        return fix(text->line(token), text->column(token), text->endColumn(token), with);
    }
    QString fixAfter(int token, const QByteArray &with) const
    {
        // Passes c - 1 as the end so that nothing is replaced. For "x := 5" and ";" c is 7, one
        // past the 6 bytes, and the result is "x := 5;".
        const int c = text->endColumn(token) + 1;
        return fix(text->line(token), c, c - 1, with);
    }

    // The first token of the statement the token is in.
    int statementStart(int i) const
    {
        static const char *const openers[] = {"begin", "then", "else", "do", "repeat", "of", "try", "finally",
                                              "except"};
        // Walks back until the token before k is a semicolon or a word after which a statement
        // begins. In "if a then x = 5" it goes from 5 back to x, as then stands before x. At the
        // start of the file it stops at token 0, and an index of 0 or less comes back as it was
        // given.
        int k = i;
        while (k > 0) {
            const int p = k - 1;
            if (text->isSymbol(p, ';'))
                break;
            bool opener = false;
            for (const char *o : openers)
                opener = opener || text->is(p, o);
            if (opener)
                break;
            --k;
        }
        return k;
    }
    // The '(' of the call the token is inside; -1 when none.
    int openBracket(int i) const
    {
        // Walks back from the token before i, so i may be one past the last token. A ')' on the
        // way means a finished inner call whose '(' must be passed over: from x in "Foo(Bar(1), x"
        // the bracket of Bar is skipped and that of Foo is returned. A semicolon ends the search,
        // as the call would have begun in another statement.
        int depth = 0;
        for (int k = i - 1; k >= 0 && !text->isSymbol(k, ';'); --k) {
            if (text->isSymbol(k, ')'))
                ++depth;
            else if (text->isSymbol(k, '(')) {
                if (depth == 0)
                    return k;
                --depth;
            }
        }
        return -1;
    }
    // The arguments of the call whose '(' is given: their first and last tokens.
    QList<QPair<int, int>> arguments(int open) const
    {
        // Splits at commas that are not inside further brackets: "Foo(a, b[1, 2], c)" gives three
        // pairs, the second from b to the ']'. The list ends at the call's own ')' or at a
        // semicolon, so a call that was not closed still yields what was written.
        QList<QPair<int, int>> args;
        int depth = 0;
        int first = open + 1;
        for (int k = open + 1; text->valid(k); ++k) {
            if (text->isSymbol(k, '(') || text->isSymbol(k, '['))
                ++depth;
            else if ((text->isSymbol(k, ')') || text->isSymbol(k, ']')) && depth > 0)
                --depth;
            else if (depth == 0 && (text->isSymbol(k, ',') || text->isSymbol(k, ')') || text->isSymbol(k, ';'))) {
                // Nothing between two separators adds no pair, so "Foo()" gives an empty list. The
                // number of pairs is therefore the number of arguments really written.
                if (k > first)
                    args << qMakePair(first, k - 1);
                if (!text->isSymbol(k, ','))
                    break;
                first = k + 1;
            }
        }
        return args;
    }
    // The block opener (begin, case, record, try) that lacks its end by the
    // token given: one whose end, by its indentation, belongs to an outer
    // one, else the innermost still open; -1 when every one is closed.
    int unclosedOpener(int upto) const
    {
        // The openers not yet closed, the innermost last; each end takes one off. The token upto
        // itself is not looked at.
        std::vector<int> open;
        // The indentation of a token is the column of the first token on its line, so a begin
        // after then counts with the if that starts the line.
        const auto indent = [this](int i) { return text->column(text->firstOnLine(text->line(i))); };
        for (int k = 0; k < upto && text->valid(k); ++k) {
            if (text->is(k, "begin") || text->is(k, "case") || text->is(k, "record") || text->is(k, "try")
                || text->is(k, "asm")) {
                // "case" inside a record is part of it.
                if (!(text->is(k, "case") && !open.empty() && text->is(open.back(), "record")))
                    open.push_back(k);
            } else if (text->is(k, "end") && !open.empty()) {
                // An end pairs with the innermost opener, which alone would blame the outermost
                // block for a missing end. The layout tells more: when an inner begin stands on a
                // line indented to column 3 and the next end is at column 1, level with the outer
                // begin, that end was meant for the outer one and the inner begin is returned.
                const int opener = open.back();
                open.pop_back();
                if (indent(k) < indent(opener) && !open.empty() && indent(k) <= indent(open.back()))
                    return opener;
            }
        }
        // No end was out of line, so the layout gave no hint; what is left open last is the best
        // place to point at.
        return open.empty() ? -1 : open.back();
    }
    // A token on the message's line (or the one above) with this text; -1.
    int findOnLine(const QString &name, int line) const
    {
        // Does not stop at the first match, so the last one wins: one on the message's line is
        // preferred to one on the line above, and the rightmost to those before it. The line above
        // counts because a message may be placed after the name it speaks of.
        int found = -1;
        for (int k = 0; k < text->count(); ++k)
            if ((text->line(k) == line || text->line(k) == line - 1) && nameIs(k, name))
                found = k;
        return found;
    }
    // The line of the end of a routine's body (its begin's end).
    int routineEnd(const PascalRoutine &routine) const
    {
        // Counts blocks from the heading's line on; the line where the count returns to 0 is the
        // end. An end met at depth 0 is passed over, which is why a record counts within a block
        // but not before the begin: the end of a record type declared there is not mistaken for
        // the body's.
        int depth = 0;
        for (int k = 0; k < text->count(); ++k) {
            if (text->line(k) < routine.line)
                continue;
            if (text->is(k, "begin") || text->is(k, "case") || text->is(k, "try") || text->is(k, "asm")
                || (depth > 0 && text->is(k, "record")))
                ++depth;
            else if (text->is(k, "end") && depth > 0 && --depth == 0)
                return text->line(k);
        }
        // The block was not closed: the routine then reaches to the last line, so that unfinished
        // code still belongs to it.
        return text->lineCount();
    }
    // The routine whose heading or body holds the line; -1 when none.
    int routineAt(int line, PascalRoutine &routine) const
    {
        // Scans the text anew at each call. Of several routines that hold the line, the one
        // scanRoutines() lists last is taken.
        const QList<PascalRoutine> routines = scanRoutines(text->bytes());
        int found = -1;
        for (int i = 0; i < routines.size(); ++i)
            if (routines.at(i).line <= line && routineEnd(routines.at(i)) >= line)
                found = i;
        // The caller's routine is left as it was when none holds the line, so the result has to be
        // checked before its name is used.
        if (found >= 0)
            routine = routines.at(found);
        return found;
    }
};

// Serves two checks: notFound() offers these names, spelt as here, for a misspelt one, and
// syntax() does not take a word listed here for a misspelt keyword. A name added here changes
// both.
QStringList MistakeFinder::standardNames()
{
    return {"writeln", "write",     "readln",  "read",     "Integer", "LongInt",  "Real",   "String", "Char",
            "Boolean", "Byte",      "Word",    "Double",   "Extended", "Length",  "Copy",   "Pos",    "Delete",
            "Insert",  "Inc",       "Dec",     "Ord",      "Chr",     "Round",    "Trunc",  "Sqrt",   "Sqr",
            "Abs",     "Random",    "Randomize", "True",   "False",   "Halt",     "Exit",   "Break",  "Continue",
            "Succ",    "Pred",      "UpCase",  "Val",      "Str",     "Assign",   "Reset",  "Rewrite", "Append",
            "Close",   "Eof",       "Eoln",    "New",      "Dispose", "High",     "Low",    "SetLength", "Odd",
            "Frac",    "Int",       "Pi",      "Sin",      "Cos",     "Ln",       "Exp",    "Concat", "LowerCase",
            "MaxInt",  "AssignFile", "CloseFile", "Text",  "Single"};
}

// Holds the same numbers as the cases of warnings(). A number added in one place needs the other
// as well, or a warning counts without an explanation or is recognised without counting.
bool MistakeFinder::warningMatters(int number)
{
    switch (number) {
    case 4110: // range check error while evaluating constants
    case 5036: // local variable not initialized
    case 5037: // variable not initialized
    case 5033: // function result not set
    case 5059: // function result variable not initialized
    case 4044: // comparison always false
    case 4045: // comparison always true
    case 6018: // unreachable code
    case 4046: // constructing a class with abstract methods
    case 4043: // string literal longer than a short string
    case 2010: // misplaced global switch (a mode after uses)
        return true;
    default: return false;
    }
}

// Returns an empty Diagnosis when the source cannot be had, when the message has no number, or
// when no recogniser knows the case.
Diagnosis MistakeFinder::find(const CompilerMessage &message) const
{
    const QString path = m_files.resolve(message.file);
    const SourceText *text = m_files.text(message.file);
    if (!text || message.number == 0)
        return {};
    // A message without a line is about the file as a whole and is placed at its last line; one
    // without a column at the start of its line.
    const int line = message.line > 0 ? message.line : text->lineCount();
    const int column = message.column > 0 ? message.column : 1;
    // Without a line the index goes one past the last token, so that before is the last token of
    // the file. A place where tokenAt() finds nothing is treated alike.
    int at = message.line > 0 ? text->tokenAt(line, column) : text->count();
    if (at < 0)
        at = text->count();
    // The values go in by position, so they must keep the order of the fields in Context. The text
    // was checked above, which is what lets the recognisers use it without a test for null.
    const Context c{message, path, text, at, at - 1, message.words().toString()};
    // The first find wins. The recognisers answer to separate message numbers, so their order does
    // not matter now; it would once two of them handled the same number.
    for (const auto recogniser : {&MistakeFinder::syntax, &MistakeFinder::notFound, &MistakeFinder::types,
                                  &MistakeFinder::routines, &MistakeFinder::units, &MistakeFinder::warnings}) {
        Diagnosis d = (this->*recogniser)(c);
        if (d.found())
            return d;
    }
    return {};
}

// Deals with the messages of the parser. Most of the method is for 2003, 'Syntax error, "X"
// expected but "Y" found', where the pair of expected and found words picks the case and the
// neighbouring tokens confirm it. Within it the order counts: misspelt words are looked for before
// the general cases, which would otherwise claim them as a missing semicolon or the like.
Diagnosis MistakeFinder::syntax(const Context &c) const
{
    const SourceText &t = *c.text;
    const int n = c.message.number;
    if (n == 2000) { // unexpected end of file
        int line = 0;
        int column = 0;
        // Asked before the blocks: an unclosed comment swallows the ends behind it, and a begin
        // would be blamed for an end that is there.
        if (t.unclosedComment(line, column))
            return c.makeAt("unclosed-comment", line, column, column);
        const int open = c.unclosedOpener(t.count());
        if (open >= 0) {
            Diagnosis d = c.make("begin-without-end", open);
            // Named because the open block need not be a begin: it may be a case, record, try or
            // asm.
            d.fields.insert("opener", t.lower(open));
            return d;
        }
        return {};
    }
    if (n == 2001) // string exceeds line
        return c.makeAt("unclosed-string", c.message.line, c.message.column, c.message.column);
    if (n == 2002) { // illegal character
        const QByteArray bytes = t.lineBytes(c.message.line);
        const int col = c.message.column;
        // The compiler names the character by its code in hexadecimal: $22 is the double quote,
        // and $21 further down the exclamation mark.
        if (c.words.contains(QLatin1String("($22)"))) {
            Diagnosis d = c.makeAt("double-quotes", c.message.line, col, col);
            QByteArray line = bytes;
            // The column counts from 1, so used as an index from 0 it is already the byte after
            // the opening quote. In writeln("Hi"); the quote is at column 9, the search starts at
            // index 9 and finds the closing one at index 11. Without a closing quote no corrected
            // line is offered.
            const int close = int(line.indexOf('"', col));
            if (close >= 0) {
                line[col - 1] = '\'';
                line[close] = '\'';
                d.fields.insert("fix", QString::fromUtf8(line).trimmed());
            }
            return d;
        }
        // An exclamation mark counts as the C operator when = follows at once; the fix then
        // replaces both characters, and "a != b" becomes "a <> b".
        if (c.words.contains(QLatin1String("($21)")) && bytes.mid(col, 1) == "=") {
            Diagnosis d = c.makeAt("c-operator", c.message.line, col, col + 1);
            d.fields.insert("written", "!=");
            d.fields.insert("pascal", "<>");
            d.fields.insert("fix", c.fix(c.message.line, col, col + 1, "<>"));
            return d;
        }
        // A byte from 0x80 up is part of a letter beyond ASCII in UTF-8. The column is checked
        // first, as at() must not be asked for a byte outside the line.
        if (col >= 1 && col <= bytes.size() && uchar(bytes.at(col - 1)) >= 0x80) {
            // The whole name as written, letters beyond ASCII included.
            int from = col - 1;
            while (from > 0 && (PascalTokenizer::isWordChar(bytes.at(from - 1)) || uchar(bytes.at(from - 1)) >= 0x80))
                --from;
            // from and to are indexes from 0 and both belong to the name. In "größe := 1;" with
            // the message at column 3, they become 0 and 6, as ö and ß take two bytes; the columns
            // marked are 1 to 7.
            int to = col - 1;
            while (to + 1 < bytes.size()
                   && (PascalTokenizer::isWordChar(bytes.at(to + 1)) || uchar(bytes.at(to + 1)) >= 0x80))
                ++to;
            const QString name = QString::fromUtf8(bytes.mid(from, to - from + 1));
            Diagnosis d = c.makeAt("non-ascii-name", c.message.line, from + 1, to + 1);
            d.fields.insert("name", name);
            d.fields.insert("ascii", asciiName(name));
            // Decodes from the message's column on and keeps the first character, so the learner
            // is shown ö and not one of its bytes.
            d.fields.insert("letter", QString::fromUtf8(bytes.mid(col - 1)).left(1));
            return d;
        }
        return {};
    }
    if (n == 3203) { // illegal expression
        const int at = c.at;
        // These words cannot begin an expression; met where a statement was being read, they start
        // a declaration written after begin.
        if (t.is(at, "var") || t.is(at, "const") || t.is(at, "type"))
            return c.make("declaration-after-begin", at);
        // A routine heading in the middle of a block means the block above it was not closed. The
        // opener is marked and not the heading, as the end is missing there; without an open block
        // the checks below go on.
        if (t.is(at, "procedure") || t.is(at, "function")) {
            const int open = c.unclosedOpener(at);
            if (open >= 0) {
                Diagnosis d = c.make("routine-without-end", open);
                // The opener may lie in the main program, in which case there is no routine to
                // name and the field is left out.
                PascalRoutine routine;
                if (c.routineAt(t.line(open), routine) >= 0)
                    d.fields.insert("routine", routine.name);
                return d;
            }
        }
        // The two signs of "==" come as two tokens. Both are replaced by one, so "if a == b"
        // becomes "if a = b".
        const int b = t.tokenBefore(c.message.line, c.message.column + 1);
        if (t.isSymbol(b, '=') && t.isSymbol(b - 1, '=')) {
            Diagnosis d = c.makeAt("double-equals", t.line(b - 1), t.column(b - 1), t.column(b));
            d.fields.insert("fix", c.fix(t.line(b), t.column(b - 1), t.column(b), "="));
            return d;
        }
        // As in "writeln(a, )": the comma is marked and removed, as the bracket is right where it
        // is.
        if (t.isSymbol(at, ')') && t.isSymbol(at - 1, ',')) {
            Diagnosis d = c.make("trailing-comma", at - 1);
            d.fields.insert("fix", c.fixToken(at - 1, ""));
            return d;
        }
        // at may be one past the last token, and the walk back has to start from a token that
        // exists.
        const int start = c.statementStart(std::min(at, t.count() - 1));
        if (t.isName(start)) {
            // Steps over the target of an assignment, including fields and indexes as in a[i].x or
            // a[3]. Another token, such as the bracket of a call, stops it, so the = in "check(a =
            // b)" is not taken for an assignment, while "x = 5;" is and becomes "x := 5;".
            int eq = start + 1;
            while (t.valid(eq) && (t.isSymbol(eq, '.') || t.isName(eq) || t.isSymbol(eq, '[') || t.isSymbol(eq, ']')
                                   || t.token(eq).kind == PascalToken::Kind::Number))
                ++eq;
            if (t.isSymbol(eq, '=') && !t.isSymbol(eq - 1, ':')) {
                Diagnosis d = c.make("equals-for-assign", eq);
                d.fields.insert("fix", c.fixToken(eq, ":="));
                return d;
            }
        }
        return {};
    }
    if (n == 3055 || n == 4052) { // a statement read as a case label
        // Once a case lacks its end, the statements after it are read as further labels. This is
        // reported when the block found open is a case; otherwise the labels may really be wrong
        // and nothing is claimed.
        const int open = c.unclosedOpener(c.at);
        if (open >= 0 && t.is(open, "case"))
            return c.make("case-without-end", open);
        return {};
    }
    if (n != 2003)
        return {};
    // The comparisons below are exact, case included, because they are with the compiler's own
    // wording: keywords in capitals, "identifier x" for a name, and "end of file", "const string"
    // or "ordinal const" for other things.
    const QString expected = quoted(c.words, 0);
    const QString found = quoted(c.words, 1);
    const int at = c.at;
    // The last token written before the message's place, where a missing word belongs. For a
    // message without a line the search starts below the last line and so takes in the whole file.
    int prev = t.tokenBefore(c.message.line > 0 ? c.message.line : t.lineCount() + 1, std::max(1, c.message.column));
    // The found word, when the compiler named it, is the token to look at.
    int foundToken = at;
    if (found.startsWith(QLatin1String("identifier "))) {
        // The token at the compiler's place when it is the one named: the
        // same name may come again later on the line ("s := s + i").
        const int k = t.valid(at) && c.nameIs(at, found.mid(11)) ? at : c.findOnLine(found.mid(11), c.message.line);
        // prev has to move along with the found token, as the cases below read the two as
        // neighbours. When the name is not found both stay at the compiler's place.
        if (k >= 0) {
            foundToken = k;
            prev = k - 1;
        }
    }
    // Tells a semicolon forgotten at the end of a line from a slip within a line, where a
    // semicolon would be the wrong advice.
    const bool onLaterLine = t.valid(prev) && t.valid(foundToken) && t.line(prev) < t.line(foundToken);
    // In lower case, and empty when the compiler did not find a name; the checks below use that to
    // leave such messages out.
    const QString foundWord = found.startsWith(QLatin1String("identifier ")) ? found.mid(11).toLower() : QString();

    // Tested before the misspelt keywords, where such a word could be taken for a mistyped else.
    if (foundWord == QLatin1String("elsif") || foundWord == QLatin1String("elseif"))
        return c.make("elsif", foundToken);
    // The file ended where a unit's last part was expected. No token is wrong here, so the last
    // one is marked.
    if (expected == QLatin1String("BEGIN") && found == QLatin1String("end of file") && t.is(0, "unit"))
        return c.make("unit-without-end", t.count() - 1);
    // A misspelt keyword read as a name: the word found, or a name alone
    // before it in a declaration ("bgin" read as a variable).
    if (expected == QLatin1String(":") && t.isName(prev) && t.firstOnLine(t.line(prev)) == prev) {
        // A word that opens its line in a declaration part, where the compiler then waits for the
        // colon of a variable, is compared with the few keywords that can stand there.
        const QString near = nearestName(t.lower(prev), {"begin", "procedure", "function", "program", "const"});
        if (!near.isEmpty()) {
            Diagnosis d = c.make("misspelt-keyword", prev);
            d.fields.insert("name", t.text(prev));
            d.fields.insert("keyword", near);
            return d;
        }
    }
    // A name the program or Pascal knows (val, read) is no misspelt keyword.
    const auto known = [&](const QString &word) {
        for (const QString &name : standardNames())
            if (name.compare(word, Qt::CaseInsensitive) == 0)
                return true;
        // The found token is passed over, or the word would be known by its own presence.
        for (int k = 0; k < t.count(); ++k)
            if (k != foundToken && t.lower(k) == word)
                return true;
        return false;
    };
    // Where ")" was expected, a name more likely follows a missing comma or an apostrophe inside a
    // text; that is left to the branch for ")".
    if (!foundWord.isEmpty() && expected != QLatin1String(")") && !known(foundWord)) {
        QStringList keywords;
        for (const char *k : kKeywordsLearnersMisspell)
            keywords << QString::fromLatin1(k);
        const QString near = nearestName(foundWord, keywords);
        // A word whose nearest keyword is end is not reported but goes on to the checks below.
        if (!near.isEmpty() && foundWord != QLatin1String("writeln") && near != QLatin1String("end")) {
            Diagnosis d = c.make("misspelt-keyword", foundToken);
            d.fields.insert("name", t.text(foundToken));
            d.fields.insert("keyword", near);
            return d;
        }
    }
    if (expected == QLatin1String(";")) {
        // Pascal's else belongs to the statement before it, so a semicolon there ends the if too
        // early. The semicolon is marked, not the else, and the fix takes it out.
        if (found == QLatin1String("ELSE") && t.isSymbol(prev, ';')) {
            Diagnosis d = c.make("semicolon-before-else", prev);
            d.fields.insert("fix", c.fixToken(prev, ""));
            return d;
        }
        if (found == QLatin1String(".") || found == QLatin1String("end of file")) {
            // The "end." that was meant for the program closed an inner block instead, so the
            // parser wants a semicolon and not the dot. The block still open is the one to show.
            const int open = c.unclosedOpener(at);
            if (open >= 0) {
                Diagnosis d = c.make("begin-without-end", open);
                d.fields.insert("opener", t.lower(open));
                return d;
            }
        }
        // For "program my game;" prev is my and the found token game; the name suggested is
        // my_game.
        if (t.is(prev - 1, "program") && t.isName(prev)) {
            Diagnosis d = c.make("name-with-space", foundToken);
            d.fields.insert("name", t.text(prev) + QLatin1Char('_') + t.text(foundToken));
            return d;
        }
        // A name followed by a text, as in writeln 'Hi'; is a call without its brackets. The text
        // is marked and the fix gives writeln ('Hi');
        if (found == QLatin1String("const string") && t.isName(prev)) {
            Diagnosis d = c.make("call-without-brackets", foundToken);
            d.fields.insert("name", t.text(prev));
            // The brackets go around what follows up to the semicolon or the end of the line, so
            // several arguments stay together.
            int end = foundToken;
            while (t.valid(end + 1) && !t.isSymbol(end + 1, ';') && t.line(end + 1) == t.line(foundToken))
                ++end;
            // Cut from the source by offsets rather than joined from tokens, which keeps the
            // learner's spaces.
            d.fields.insert("fix", c.fix(t.line(foundToken), t.column(foundToken), t.endColumn(end),
                                         "(" + t.bytes().mid(t.token(foundToken).offset,
                                                             t.token(end).offset + t.token(end).length
                                                                 - t.token(foundToken).offset)
                                             + ")"));
            return d;
        }
        // The place marked and corrected is the end of the earlier line, although the compiler
        // points at the later one. When both are on one line nothing is claimed.
        if (onLaterLine) {
            Diagnosis d = c.makeAfter("missing-semicolon", prev);
            d.fields.insert("fix", c.fixAfter(prev, ";"));
            return d;
        }
        return {};
    }
    if (expected == QLatin1String("THEN") || expected == QLatin1String("DO") || expected == QLatin1String("OF")) {
        // The condition holds an assignment. The sign is two characters wide from the token's
        // column, so column and column + 1 are replaced: "if a := 5 then" becomes "if a = 5 then".
        if ((expected == QLatin1String("THEN") || expected == QLatin1String("DO")) && found == QLatin1String(":=")) {
            Diagnosis d = c.makeAt("if-assign", t.line(at), t.column(at), t.column(at) + 1);
            d.fields.insert("fix", c.fix(t.line(at), t.column(at), t.column(at) + 1, "="));
            return d;
        }
        // For "array(1..10) of": the bracket is marked, as the missing word is not the trouble
        // here.
        if (expected == QLatin1String("OF") && found == QLatin1String("(") && t.is(prev, "array")) {
            Diagnosis d = c.make("array-round-brackets", at);
            return d;
        }
        const QByteArray word = expected.toLower().toLatin1();
        Diagnosis d = c.makeAfter(expected == QLatin1String("THEN") ? "missing-then"
                                  : expected == QLatin1String("DO") ? "missing-do"
                                                                    : "missing-of",
                                  prev);
        d.fields.insert("word", QString::fromLatin1(word));
        d.fields.insert("fix", c.fixAfter(prev, " " + word));
        // The first word of the statement, such as if, while, for or case, lets the text name what
        // the missing word belongs to. "if a > b" gets "if a > b then" as its fix.
        const int start = c.statementStart(prev);
        d.fields.insert("statement", t.lower(start));
        return d;
    }
    if (expected == QLatin1String("UNTIL"))
        return c.make("repeat-end", at);
    // As in "for i = 1 to 10", which becomes "for i := 1 to 10".
    if (expected == QLatin1String(":=") && found == QLatin1String("=")) {
        Diagnosis d = c.make("for-equals", at);
        d.fields.insert("fix", c.fixToken(at, ":="));
        return d;
    }
    // The reverse slip, in a constant: "Max := 10;" becomes "Max = 10;". Both characters of the
    // sign are replaced.
    if (expected == QLatin1String("=") && found == QLatin1String(":=")) {
        Diagnosis d = c.makeAt("declare-with-assign", t.line(at), t.column(at), t.column(at) + 1);
        d.fields.insert("fix", c.fix(t.line(at), t.column(at), t.column(at) + 1, "="));
        return d;
    }
    if (expected == QLatin1String(".")) {
        if (found == QLatin1String("end of file")) {
            const int last = t.count() - 1;
            Diagnosis d = c.make("end-without-dot", last);
            d.fields.insert("fix", c.fixAfter(last, "."));
            return d;
        }
        if (found == QLatin1String(";")) {
            // With more code behind the semicolon, the end before it closed the main block too
            // early. The code that follows is marked, and {first} is the line of that end. With
            // nothing behind it, the semicolon merely stands where the dot belongs.
            if (t.valid(at + 1)) {
                Diagnosis d = c.make("extra-end", at + 1);
                d.fields.insert("first", QString::number(t.line(prev)));
                return d;
            }
            Diagnosis d = c.make("end-semicolon", at);
            d.fields.insert("fix", c.fixToken(at, "."));
            return d;
        }
        return {};
    }
    if (expected == QLatin1String(")")) {
        if (found == QLatin1String(";")) {
            // A ')' later on the line shows the call was closed and the semicolon stands between
            // arguments: "Foo(a; b)" becomes "Foo(a, b)". Without one the bracket itself is
            // missing.
            for (int k = at + 1; t.valid(k) && t.line(k) == t.line(at); ++k)
                if (t.isSymbol(k, ')')) {
                    Diagnosis d = c.make("semicolon-between-arguments", at);
                    d.fields.insert("fix", c.fixToken(at, ","));
                    return d;
                }
            Diagnosis d = c.make("missing-close-bracket", at);
            // Ending one before the start inserts the bracket ahead of the semicolon: "writeln(a;"
            // becomes "writeln(a);".
            d.fields.insert("fix", c.fix(t.line(at), t.column(at), t.column(at) - 1, ")"));
            return d;
        }
        // A word that touches the end of a text, with no space between, is the rest of a text cut
        // short by its own apostrophe, as in 'It's me'. This must come before the missing comma,
        // which would fit as well.
        if (t.valid(prev) && t.token(prev).kind == PascalToken::Kind::String
            && t.column(foundToken) == t.endColumn(prev) + 1 && t.line(prev) == t.line(foundToken)) {
            Diagnosis d = c.makeAt("apostrophe", t.line(prev), t.endColumn(prev), t.endColumn(prev));
            // Inserts a second quote in front of the one that ended the text, since Pascal writes
            // an apostrophe in a text as two: 'It''s me'.
            d.fields.insert("fix", c.fix(t.line(prev), t.endColumn(prev), t.endColumn(prev) - 1, "'"));
            return d;
        }
        // Two values side by side, as in "writeln(a b)"; after an opening bracket or a comma
        // another comma would not help.
        if (t.valid(prev) && !t.isSymbol(prev, '(') && !t.isSymbol(prev, ',')) {
            Diagnosis d = c.makeAfter("missing-comma", prev);
            d.fields.insert("fix", c.fixAfter(prev, ","));
            return d;
        }
        return {};
    }
    if (expected == QLatin1String(":")) {
        const int start = c.statementStart(prev);
        // A name followed by a bracket among the declarations is a call, so the statements have
        // begun without their begin.
        if (found == QLatin1String("(") && t.isName(prev))
            return c.makeAt("missing-begin", t.line(prev), t.column(prev), t.endColumn(prev));
        // For "my-name: Integer" the two halves are joined to my_name. The sign marked is the
        // hyphen, which Pascal reads as minus.
        if (found == QLatin1String("-")) {
            Diagnosis d = c.make("hyphen-in-name", at);
            d.fields.insert("name", t.text(prev) + QLatin1Char('_') + t.text(at + 1));
            return d;
        }
        // start is where the heading begins, and tells a function, which needs a result type after
        // its ')', from other headings.
        if (found == QLatin1String(";") && t.isSymbol(prev, ')') && t.is(start, "function"))
            return c.make("function-without-type", at);
        if (found == QLatin1String(")") && t.isName(prev))
            return c.make("parameter-without-type", prev);
        if (found == QLatin1String(";") && t.isName(prev))
            return c.make("missing-type", at);
        return {};
    }
    if (expected == QLatin1String("BEGIN")) {
        if (found == QLatin1String("USES"))
            return c.make("uses-misplaced", at);
        // A word that is not a name is a reserved one. After var, const or a comma it was meant as
        // the name of something declared.
        if (t.isWord(at) && !t.isName(at) && (t.is(prev, "var") || t.is(prev, "const") || t.isSymbol(prev, ','))) {
            Diagnosis d = c.make("reserved-as-name", at);
            d.fields.insert("name", t.text(at));
            return d;
        }
        // A name where begin was expected is taken for the first statement of a body whose begin
        // is missing.
        if (!foundWord.isEmpty()) {
            PascalRoutine routine;
            Diagnosis d = c.makeAt("missing-begin", t.line(foundToken), t.column(foundToken), t.endColumn(foundToken));
            return d;
        }
        return {};
    }
    if (expected == QLatin1String("identifier")) {
        if (found == QLatin1String("ordinal const") && (t.is(prev, "var") || t.isSymbol(prev, ',')))
            return c.make("name-starts-with-digit", at);
        if (found == QLatin1String("&") || found == QLatin1String("|")) {
            // Covers & and && alike: with a second sign both characters are marked and replaced,
            // so "a && b" becomes "a and b".
            const bool twice = t.isSymbol(at + 1, found.at(0).toLatin1());
            Diagnosis d = c.makeAt("c-operator", t.line(at), t.column(at), t.column(at) + (twice ? 1 : 0));
            d.fields.insert("written", twice ? found + found : found);
            d.fields.insert("pascal", found == QLatin1String("&") ? "and" : "or");
            d.fields.insert("fix", c.fix(t.line(at), t.column(at), t.column(at) + (twice ? 1 : 0),
                                         found == QLatin1String("&") ? "and" : "or"));
            return d;
        }
    }
    return {};
}

// Explains a name the compiler does not know. The checks go from firm evidence to a guess: a word
// of another mode, a routine of a known unit, something declared below, in another routine or
// hidden in a used unit, and last the nearest spelling. Moving the guess up would hide the true
// reason behind a similar name.
Diagnosis MistakeFinder::notFound(const Context &c) const
{
    const SourceText &t = *c.text;
    const int n = c.message.number;
    if (n != 5000 && n != 5038)
        return {};
    const QString name = quoted(c.words, 0);
    if (name.isEmpty())
        return {};
    const QString lower = name.toLower();
    // Prefers the token at the compiler's place, as the same name may stand on the line more than
    // once.
    const int at = t.valid(c.at) && c.nameIs(c.at, name) ? c.at : c.findOnLine(name, c.message.line);
    if (!t.valid(at))
        return {};
    // Every name the source writes: the learner's own names to choose from.
    QStringList names;
    // Collected once per name, in the spelling met first, since case does not tell names apart.
    for (int k = 0; k < t.count(); ++k)
        if (t.isName(k) && k != at && !names.contains(t.text(k), Qt::CaseInsensitive))
            names << t.text(k);
    // For a missing member a name of the source that is close is the one helpful hint; without it
    // nothing is returned. Standard names are not offered, as they are no members.
    if (n == 5038) {
        Diagnosis d = c.make("no-member", at);
        d.fields.insert("name", name);
        const QString near = nearestName(name, names);
        if (near.isEmpty())
            return {};
        d.fields.insert("near", near);
        return d;
    }
    for (const char *word : kModeWords)
        if (lower == QLatin1String(word)) {
            Diagnosis d = c.make("needs-objfpc", at);
            d.fields.insert("name", name);
            return d;
        }
    // The spaces around the name make the search match whole names: str is not found inside
    // inttostr.
    for (const UnitNames &unit : kUnitNames)
        if (QLatin1String(unit.names).contains(QStringLiteral(" %1 ").arg(lower))) {
            Diagnosis d = c.make("missing-uses", at);
            d.fields.insert("name", name);
            d.fields.insert("unit", QString::fromLatin1(unit.unit));
            return d;
        }
    // Declared, but below, or inside another routine.
    const QList<PascalRoutine> routines = scanRoutines(t.bytes());
    // Pascal must have read a routine before it is called, so one whose line comes after the
    // message explains it. One above would have been found by the compiler.
    for (const PascalRoutine &routine : routines)
        if (routine.name.compare(name, Qt::CaseInsensitive) == 0 && routine.line > c.message.line) {
            Diagnosis d = c.make("declared-below", at);
            d.fields.insert("name", name);
            d.fields.insert("kind", routine.kind);
            d.fields.insert("below", QString::number(routine.line));
            return d;
        }
    for (int k = 0; k < t.count(); ++k) {
        if (k == at || !c.nameIs(k, name) || !(t.isSymbol(k + 1, ':') || t.isSymbol(k + 1, ',')))
            continue;
        PascalRoutine owner;
        // Names outside a routine are not local to one, so they cannot be the reason.
        if (c.routineAt(t.line(k), owner) < 0)
            continue;
        PascalRoutine here;
        // The two places are compared by the routine's name. When it is the same, being local is
        // not the reason, and the search goes on.
        const bool inside = c.routineAt(c.message.line, here) >= 0 && here.name == owner.name;
        if (inside)
            continue;
        Diagnosis d = c.make("other-routine-local", at);
        d.fields.insert("name", name);
        d.fields.insert("routine", owner.name);
        d.fields.insert("declared", QString::number(t.line(k)));
        return d;
    }
    // A routine of a used unit that its interface does not name.
    for (int k = 0; k + 1 < t.count(); ++k) {
        if (!t.is(k, "uses"))
            continue;
        for (int u = k + 1; t.valid(u) && !t.isSymbol(u, ';'); ++u) {
            if (!t.isName(u))
                continue;
            for (const char *ext : {".pas", ".pp"}) {
                const QString file = t.text(u) + QLatin1String(ext);
                // The unit's source is looked up under both endings. A unit that comes with the
                // compiler usually has none here, and is passed over.
                const SourceText *unit = m_files.text(file);
                if (!unit)
                    continue;
                // The first of each word marks where the section begins; both must be there for
                // the search below.
                int interfaceAt = -1;
                int implementationAt = -1;
                for (int j = 0; j < unit->count(); ++j) {
                    if (unit->is(j, "interface") && interfaceAt < 0)
                        interfaceAt = j;
                    if (unit->is(j, "implementation") && implementationAt < 0)
                        implementationAt = j;
                }
                // Starts behind implementation, so a heading found here is in the hidden part. As
                // the compiler did not find the name, the interface does not offer it.
                for (int j = implementationAt + 1; implementationAt >= 0 && interfaceAt >= 0 && j < unit->count(); ++j)
                    if ((unit->is(j - 1, "procedure") || unit->is(j - 1, "function"))
                        && unit->lower(j) == lower) {
                        // Filled in by hand because makeAt() speaks of the message's own file. The
                        // mark is on the other unit's interface, where the heading has to be
                        // added, while {code} shows the heading to copy from the implementation.
                        Diagnosis d;
                        d.mistake = QStringLiteral("not-in-interface");
                        d.file = m_files.resolve(file);
                        d.line = unit->line(interfaceAt);
                        d.column = unit->column(interfaceAt);
                        d.endColumn = unit->endColumn(interfaceAt);
                        d.fields.insert("name", name);
                        d.fields.insert("unit", t.text(u));
                        d.fields.insert("line", QString::number(d.line));
                        d.fields.insert("code", unit->lineText(unit->line(j)).trimmed());
                        return d;
                    }
            }
        }
    }
    // The source's own names stand before the standard ones in the list of candidates.
    const QString near = nearestName(name, names + standardNames());
    Diagnosis d = c.make(near.isEmpty() ? "not-declared" : "did-you-mean", at);
    d.fields.insert("name", name);
    if (!near.isEmpty()) {
        d.fields.insert("near", near);
        // The corrected line is offered for a near name; without one the mistake is simply that
        // the name was not declared.
        d.fields.insert("fix", c.fixToken(at, near.toUtf8()));
    }
    return d;
}

// Explains values of the wrong type. It first finds the statement and, in it, the condition or the
// assigned value, then reads the compiler's type names. Both indexes stay -1 when the statement
// has no such part, and the branches below depend on that.
Diagnosis MistakeFinder::types(const Context &c) const
{
    const SourceText &t = *c.text;
    const int n = c.message.number;
    const int start = c.statementStart(std::min(c.at, t.count() - 1));
    // The condition of an if or while statement, and the value of an assignment.
    int condition = -1;
    // The condition starts right behind its keyword.
    if (t.is(start, "if") || t.is(start, "while") || t.is(start, "until"))
        condition = start + 1;
    int value = -1;
    // An assignment sign is two tokens, ':' and '=', so the value begins two further on: in "x :=
    // a / b" the colon is token 1 and the value token 3. The search ends at the message's place.
    for (int k = start; t.valid(k) && k <= c.at; ++k)
        if (t.isSymbol(k, ':') && t.isSymbol(k + 1, '='))
            value = k + 2;
    // The first token from there to the end of the expression that passes the test, else -1.
    // Starting from -1 finds nothing, so value and condition can be passed without checking them
    // first.
    const auto has = [&](int from, auto test) {
        for (int k = from; from >= 0 && t.valid(k) && !t.isSymbol(k, ';') && !t.is(k, "then") && !t.is(k, "do");
             ++k)
            if (test(k))
                return k;
        return -1;
    };
    if (n == 4001) {
        const QString got = quoted(c.words, 0);
        const QString want = quoted(c.words, 1);
        if (got == QLatin1String("Boolean") && condition >= 0) {
            // and and or bind tighter than comparisons in Pascal: "if a > 0 and b > 0" is read
            // with "0 and b" in the middle. With such a word in the condition brackets are
            // missing; without it a truth value is compared with something else.
            const bool joined = has(condition, [&](int k) { return t.is(k, "and") || t.is(k, "or"); }) >= 0;
            return c.make(joined ? "precedence" : "boolean-vs-number", condition);
        }
        if (want == QLatin1String("Boolean") && isIntegerType(got))
            return c.make("number-into-boolean", t.tokenAt(c.message.line, c.message.column));
        if (isRealType(got) && isIntegerType(want)) {
            // The / operator gives a real number even for two integers, so it is looked for before
            // other causes: "n := a / b" gets "n := a div b" as its fix.
            const int slash = has(value, [&](int k) { return t.isSymbol(k, '/'); });
            if (slash >= 0) {
                Diagnosis d = c.make("slash-for-div", slash);
                d.fields.insert("fix", c.fixToken(slash, "div"));
                return d;
            }
            // Next come functions with a real result. When one is found it is marked and named;
            // otherwise the mark is where the compiler points.
            const int call = has(value, [&](int k) {
                return t.is(k, "sqrt") || t.is(k, "ln") || t.is(k, "exp") || t.is(k, "sin") || t.is(k, "cos")
                    || t.is(k, "power") || t.is(k, "int") || t.is(k, "frac");
            });
            Diagnosis d = c.make(call >= 0 ? "real-function-into-integer" : "real-into-integer",
                                 call >= 0 ? call : t.tokenAt(c.message.line, c.message.column));
            if (call >= 0)
                d.fields.insert("name", t.text(call));
            return d;
        }
        const int here = t.tokenAt(c.message.line, c.message.column);
        if ((got == QLatin1String("Char") || got == QLatin1String("Constant String"))
            && (isIntegerType(want) || isRealType(want))) {
            // The compiler may point just behind the literal, so the token before is taken when
            // the one here is not a text.
            const int literal = t.valid(here) && t.token(here).kind == PascalToken::Kind::String ? here : here - 1;
            // A text right after '[' is an index of the wrong type and not a value being assigned.
            if (t.isSymbol(literal - 1, '['))
                return c.make("index-type", literal);
            return c.make("text-into-number", literal);
        }
        // Literals were dealt with above, so this is a string variable or result, which needs
        // converting and not just its quotes removed.
        if (isStringType(got) && (isIntegerType(want) || isRealType(want)))
            return c.make("string-into-number", here);
        if ((isIntegerType(got) || isRealType(got)) && isStringType(want)) {
            // A + together with a text in the value shows a number being joined to a text, as in s
            // := 'Sum: ' + 5; a number by itself gets the plainer explanation.
            const bool joined = has(value, [&](int k) { return t.isSymbol(k, '+'); }) >= 0
                && has(value, [&](int k) { return t.token(k).kind == PascalToken::Kind::String; }) >= 0;
            if (joined)
                return c.make("text-plus-number", value);
            return c.make("number-into-string", here);
        }
        // Must come before the general string test, which "Constant String" would pass as well.
        if (got == QLatin1String("Constant String") && want == QLatin1String("Char"))
            return c.make("text-into-char", here);
        if (isStringType(got) && want == QLatin1String("Char"))
            return c.make("string-into-char", here);
        // The compiler calls the result of a procedure untyped: the value assigned is a call that
        // returns nothing.
        if (got == QLatin1String("untyped") && value >= 0) {
            Diagnosis d = c.make("procedure-value", value);
            d.fields.insert("name", t.text(value));
            return d;
        }
        return {};
    }
    if (n == 4103 && value >= 0) {
        Diagnosis d = c.make("procedure-value", value);
        d.fields.insert("name", t.text(value));
        return d;
    }
    if (n == 3284) {
        const QString left = quoted(c.words, 0);
        // The compiler writes this message with the operator between two quoted types. Searching
        // with the quotes finds the operator there and not a word elsewhere in the message.
        if (c.words.contains(QLatin1String("\" or \"")) || c.words.contains(QLatin1String("\" and \""))) {
            if (condition >= 0)
                return c.make("precedence", condition);
        }
        if (left == QLatin1String("Char") && value >= 0)
            return c.make("char-arithmetic", value);
        // mod and div take integers. Here the left type alone decides, so a real on the right is
        // not claimed.
        if ((c.words.contains(QLatin1String("\" mod \"")) || c.words.contains(QLatin1String("\" div \"")))
            && isRealType(left))
            return c.make("real-mod", t.tokenAt(c.message.line, c.message.column));
        return {};
    }
    if (n == 3208) { // assignment to the for variable
        // The statement that assigns begins with the variable, so its first token is both the mark
        // and the name.
        Diagnosis d = c.make("for-variable-assigned", start);
        d.fields.insert("name", t.text(start));
        return d;
    }
    if (n == 4000) {
        if (t.is(c.at, "length"))
            return c.make("length-of-number", c.at);
        return {};
    }
    if (n == 3138) { // division by zero in constants
        Diagnosis d = c.make("constant-division-by-zero", c.at);
        return d;
    }
    return {};
}

// Explains calls and declarations of routines and names declared twice. The call is found from the
// message's place by walking back to its bracket, and its arguments are then counted from there.
Diagnosis MistakeFinder::routines(const Context &c) const
{
    const SourceText &t = *c.text;
    const int n = c.message.number;
    if (n == 3026) { // wrong number of parameters
        const QString name = quoted(c.words, 0);
        const int call = c.findOnLine(name, c.message.line);
        if (call < 0)
            return {};
        Diagnosis d = c.make("wrong-argument-count", call);
        d.fields.insert("name", t.text(call));
        // Does not stop at the first match, so of several headings with this name the last one is
        // shown.
        for (const PascalRoutine &routine : scanRoutines(t.bytes()))
            if (routine.name.compare(name, Qt::CaseInsensitive) == 0)
                d.fields.insert("heading", routine.heading());
        // A call without brackets has no list to count, and {given} is left out. "Foo()" counts as
        // 0.
        if (t.isSymbol(call + 1, '('))
            d.fields.insert("given", QString::number(c.arguments(call + 1).size()));
        return d;
    }
    if (n == 4025) { // incompatible type for arg no. N
        static const QRegularExpression number(QStringLiteral("arg no\\. (\\d+)"));
        const QRegularExpressionMatch m = number.match(c.words);
        const int open = c.openBracket(std::min(c.at, t.count()));
        // The name of the routine is the token before the bracket, so the bracket cannot be token
        // 0; -1 means the place is in no call.
        if (!m.hasMatch() || open < 1)
            return {};
        const QList<QPair<int, int>> args = c.arguments(open);
        // The compiler counts arguments from 1, the list from 0.
        const int which = m.captured(1).toInt() - 1;
        // The number is the compiler's and the list is what could be read from the source; when
        // the two disagree nothing is marked.
        if (which < 0 || which >= args.size())
            return {};
        const auto [first, last] = args.at(which);
        Diagnosis d = c.makeAt("wrong-argument-type", t.line(first), t.column(first), t.endColumn(last));
        d.fields.insert("name", t.text(open - 1));
        d.fields.insert("got", quoted(c.words, 0));
        d.fields.insert("expected", quoted(c.words, 1));
        d.fields.insert("number", m.captured(1));
        return d;
    }
    if (n == 4004) { // variable identifier expected
        const int open = c.openBracket(std::min(c.at, t.count()));
        if (open < 1)
            return {};
        for (const auto &[first, last] : c.arguments(open)) {
            // A lone name can be a variable and is passed over; the first argument that is
            // something else is reported. In "Foo(a, b + 1)" that is "b + 1".
            if (first == last && t.isName(first))
                continue;
            Diagnosis d = c.makeAt("value-for-var-parameter", t.line(first), t.column(first), t.endColumn(last));
            d.fields.insert("name", t.text(open - 1));
            return d;
        }
        return {};
    }
    if (n == 3028) { // the same routine twice
        Diagnosis d = c.make("routine-twice", c.at);
        // Stops at the first routine of this name, the one the second clashes with.
        for (const PascalRoutine &routine : scanRoutines(t.bytes()))
            if (routine.name.compare(t.text(c.at), Qt::CaseInsensitive) == 0) {
                d.fields.insert("first", QString::number(routine.line));
                break;
            }
        d.fields.insert("name", t.text(c.at));
        return d;
    }
    if (n == 5002) { // duplicate identifier
        const QString name = quoted(c.words, 0);
        const int here = c.findOnLine(name, c.message.line);
        if (here < 0)
            return {};
        // The program's own name, token 1, is taken too: "program Sum;" rules out a variable sum.
        // This goes first, as the general text would speak of a second declaration the learner
        // cannot see.
        if (t.is(0, "program") && c.nameIs(1, name)) {
            Diagnosis d = c.make("named-like-program", here);
            d.fields.insert("name", t.text(here));
            return d;
        }
        Diagnosis d = c.make("declared-twice", here);
        d.fields.insert("name", t.text(here));
        // The first place above where the name is written is given as the earlier declaration.
        for (int k = 0; k < here; ++k)
            if (c.nameIs(k, name)) {
                d.fields.insert("first", QString::number(t.line(k)));
                break;
            }
        return d;
    }
    return {};
}

// Explains messages about units as a whole: a missing section, headings that do not agree, units
// that use each other, and names that do not fit their files. Some cases look into a second file,
// so a Diagnosis from here may point outside the message's file.
Diagnosis MistakeFinder::units(const Context &c) const
{
    const SourceText &t = *c.text;
    const int n = c.message.number;
    const auto firstWord = [&](const char *word) {
        for (int k = 0; k < t.count(); ++k)
            if (t.is(k, word))
                return k;
        return -1;
    };
    if (n == 3120 && t.is(0, "unit") && firstWord("implementation") < 0) {
        return c.makeAt("missing-implementation", c.message.line, 0, 0);
    }
    if (n == 5005) { // forward declaration not solved
        const QString heading = quoted(c.words, 0);
        // The message quotes the heading with its types, such as Add(LongInt):LongInt; and the
        // name ends at the first bracket, semicolon or colon. With none of them left() gets -1 and
        // returns the heading whole.
        const QString name = heading.left(heading.indexOf(QRegularExpression(QStringLiteral("[(;:]"))));
        const int implementation = firstWord("implementation");
        // A routine of that name below implementation means it was written but its heading
        // differs. It is marked there, with the interface's line and its number in fields, so both
        // can be compared. Otherwise the body is missing.
        for (int k = implementation + 1; implementation >= 0 && k < t.count(); ++k)
            if ((t.is(k - 1, "procedure") || t.is(k - 1, "function")) && c.nameIs(k, name)) {
                Diagnosis d = c.make("headers-differ", k);
                d.fields.insert("name", t.text(k));
                d.fields.insert("interface", t.lineText(c.message.line).trimmed());
                d.fields.insert("interfaceLine", QString::number(c.message.line));
                return d;
            }
        Diagnosis d = c.make("interface-routine-missing", c.at);
        d.fields.insert("name", name);
        return d;
    }
    if (n == 10020) { // circular unit reference
        // Reported in this unit; the other unit's interface names this one
        // too, and moving that uses below its implementation is the fix.
        const int unit = t.isName(c.before) ? c.before : c.at;
        // This unit's name is taken from its file name, which the other unit's uses is searched
        // for.
        const QString here = QFileInfo(c.path).completeBaseName();
        const QString other = t.text(unit);
        // Starts with the mark in this file; it is moved to the other one if that uses this unit
        // in its interface.
        Diagnosis d = c.make("circular-uses", unit);
        for (const char *ext : {".pas", ".pp"}) {
            const QString file = other + QLatin1String(ext);
            const SourceText *theirs = m_files.text(file);
            if (!theirs)
                continue;
            bool inInterface = false;
            for (int k = 0; k < theirs->count(); ++k) {
                // Looks between interface and implementation alone, and for the name right after
                // uses or a comma, so that a mention in other code there does not count.
                if (theirs->is(k, "interface"))
                    inInterface = true;
                else if (theirs->is(k, "implementation"))
                    break;
                else if (inInterface && theirs->lower(k) == here.toLower() && k > 0
                         && (theirs->is(k - 1, "uses") || theirs->isSymbol(k - 1, ','))) {
                    d.file = m_files.resolve(file);
                    d.line = theirs->line(k);
                    d.column = theirs->column(k);
                    d.endColumn = theirs->endColumn(k);
                    d.fields.insert("line", QString::number(d.line));
                    break;
                }
            }
            // One source for the unit is enough: the second ending is tried when the first has no
            // file.
            break;
        }
        // {unit} holds the uses to move, of {name}.
        const bool elsewhere = d.file != c.path;
        d.fields.insert("unit", elsewhere ? other : here);
        d.fields.insert("name", elsewhere ? here : other);
        return d;
    }
    if (n == 10018) { // unit name unlike the file name
        const int unit = firstWord("unit");
        if (unit < 0 || !t.isName(unit + 1))
            return {};
        Diagnosis d = c.make("unit-name-unlike-file", unit + 1);
        d.fields.insert("name", t.text(unit + 1));
        d.fields.insert("file", QFileInfo(c.path).fileName());
        d.fields.insert("expected", QFileInfo(c.path).completeBaseName());
        return d;
    }
    if (n == 10022) { // unit not found
        static const QRegularExpression words(QStringLiteral("Can't find unit (\\S+) used by"));
        const QRegularExpressionMatch m = words.match(c.words);
        if (!m.hasMatch())
            return {};
        const QString name = m.captured(1);
        // The name may not be on the line the message gives; the mark then falls on the line
        // without a column.
        const int here = c.findOnLine(name, c.message.line);
        Diagnosis d = here >= 0 ? c.make("unit-not-found", here) : c.makeAt("unit-not-found", c.message.line, 0, 0);
        d.fields.insert("name", name);
        QStringList files;
        // The units beside this file are the likely ones meant, so a misspelt name is compared
        // with their file names. Without a near one {near} is left out.
        for (const QString &f : QDir(QFileInfo(c.path).absolutePath())
                                    .entryList({QStringLiteral("*.pas"), QStringLiteral("*.pp")}, QDir::Files))
            files << QFileInfo(f).completeBaseName();
        const QString near = nearestName(name, files);
        if (!near.isEmpty())
            d.fields.insert("near", near);
        return d;
    }
    return {};
}

// Explains the warnings and errors that point at code which compiles but cannot do what was meant.
// The numbers are those warningMatters() lets through.
Diagnosis MistakeFinder::warnings(const Context &c) const
{
    const SourceText &t = *c.text;
    const int n = c.message.number;
    const int here = t.tokenAt(c.message.line, std::max(1, c.message.column));
    switch (n) {
    case 4110: {
        // Reads the value and its limits, which may be negative, from words like "(40000 must be
        // between -32768 and 32767)". A message worded otherwise is left without an explanation.
        static const QRegularExpression range(QStringLiteral("\\((-?\\d+) must be between (-?\\d+) and (-?\\d+)\\)"));
        const QRegularExpressionMatch m = range.match(c.words);
        if (!m.hasMatch())
            return {};
        const int start = c.statementStart(here);
        Diagnosis d;
        // A bracket next to the constant means it is an index, as in a[11]. Otherwise it is a
        // value being stored, and {name} is the first token of the statement, the x of "x :=
        // 40000".
        if (t.isSymbol(here - 1, '[') || t.isSymbol(here + 1, ']')) {
            d = c.make("constant-index-out-of-range", here - 1 >= 0 && t.isName(here - 1) ? here - 1 : here);
        } else {
            // An upper limit of 32767 is that of a 16-bit integer, which Integer is in the
            // compiler's default mode; a value such as 40000 looks right to a learner, so this has
            // its own text.
            d = c.makeAt(m.captured(3) == QLatin1String("32767") ? "integer-16-bit" : "constant-out-of-range",
                         c.message.line, 0, 0);
            d.fields.insert("name", t.text(start));
        }
        d.fields.insert("value", m.captured(1));
        d.fields.insert("low", m.captured(2));
        d.fields.insert("high", m.captured(3));
        return d;
    }
    case 5036:
    case 5037: {
        Diagnosis d = c.make("uninitialised", here);
        d.fields.insert("name", quoted(c.words, 0));
        return d;
    }
    case 5033:
    case 5059: {
        PascalRoutine routine;
        Diagnosis d = c.make("result-not-set", here);
        // The function's name is more useful than the token at the message's place, which serves
        // when no routine holds the line.
        d.fields.insert("name", c.routineAt(c.message.line, routine) >= 0 ? routine.name : t.text(here));
        return d;
    }
    case 4044:
    case 4045: {
        const int start = c.statementStart(here);
        // For an if or while the mark goes to the start of its condition, right behind the
        // keyword; elsewhere it stays where the compiler points.
        Diagnosis d = c.make("always-same", t.is(start, "if") || t.is(start, "while") ? start + 1 : here);
        d.fields.insert("value", n == 4044 ? "false" : "true");
        return d;
    }
    case 6018: return c.make("unreachable", here);
    case 4046: {
        const QString cls = quoted(c.words, 0);
        const int at = c.findOnLine(cls, c.message.line);
        // The quoted words are the class and the abstract method. The mark is on the class name
        // where the line has it, else at the compiler's place.
        Diagnosis d = c.make("abstract-constructed", at >= 0 ? at : here);
        d.fields.insert("name", cls);
        d.fields.insert("method", quoted(c.words, 1));
        return d;
    }
    case 4043: return c.makeAt("short-string", c.message.line, 0, 0);
    case 2010: {
        // The whole line is marked, from column 1 to its length in bytes, as the directive as such
        // has to move.
        Diagnosis d = c.makeAt("misplaced-mode", c.message.line, 1, int(t.lineBytes(c.message.line).size()));
        return d;
    }
    default: return {};
    }
}
