#include "pascal/RoutineScanner.h"

#include "pascal/PascalBlocks.h"
#include "pascal/PascalTokenizer.h"

namespace {
using Tokens = std::vector<PascalToken>;

const char *const kRoutineWords[] = {"procedure", "function", "constructor", "destructor", "operator"};

// Words that may follow a routine's heading, each up to its semicolon.
const char *const kDirectives[] = {
    "abstract",       "alias",
    "assembler",      "cdecl",
    "compilerproc",   "cppdecl",
    "deprecated",     "dynamic",
    "experimental",   "export",
    "external",       "far",
    "final",          "forward",
    "hardfloat",      "inline",
    "interrupt",      "iocheck",
    "local",          "message",
    "ms_abi_default", "mwpascal",
    "near",           "noreturn",
    "nostackframe",   "overload",
    "override",       "pascal",
    "platform",       "public",
    "register",       "reintroduce",
    "safecall",       "saveregisters",
    "softfloat",      "static",
    "stdcall",        "sysv_abi_default",
    "unimplemented",  "varargs",
    "vectorcall",     "virtual",
    "weakexternal",   "winapi",
};

const char *routineWord(const char *data, const PascalToken &t)
{
    for (const char *w : kRoutineWords)
        if (pascalTokenIs(data, t, w))
            return w;
    return nullptr;
}

bool isDirective(const char *data, const PascalToken &t)
{
    for (const char *w : kDirectives)
        if (pascalTokenIs(data, t, w))
            return true;
    return false;
}

bool isSymbolIn(const char *data, const PascalToken &t, const char *set)
{
    if (t.kind != PascalToken::Kind::Symbol)
        return false;
    for (const char *s = set; *s; ++s)
        if (data[t.offset] == *s)
            return true;
    return false;
}

// Tokens [from, to) as a programmer writes them: "(A, B: Integer): Integer".
QString joinTokens(const char *data, const Tokens &tokens, int from, int to)
{
    QString out;
    for (int i = from; i < to; ++i) {
        const PascalToken &t = tokens[size_t(i)];
        if (i > from) {
            const PascalToken &prev = tokens[size_t(i - 1)];
            const bool glued = prev.kind == PascalToken::Kind::Symbol && t.kind == PascalToken::Kind::Symbol
                               && prev.offset + prev.length == t.offset;
            const bool noSpace = glued || isSymbolIn(data, t, ",;:).]") || isSymbolIn(data, prev, "([.^@")
                                 || (pascalTokenIs(data, t, '(') && prev.kind == PascalToken::Kind::Word);
            if (!noSpace)
                out += QLatin1Char(' ');
        }
        out += pascalTokenText(data, t);
    }
    return out;
}

// The index of the semicolon that ends what starts at i, outside brackets;
// the token count when there is none.
int statementEnd(const char *data, const Tokens &tokens, int i)
{
    int depth = 0;
    const int n = int(tokens.size());
    for (; i < n; ++i) {
        const PascalToken &t = tokens[size_t(i)];
        if (isSymbolIn(data, t, "(["))
            ++depth;
        else if (isSymbolIn(data, t, ")]"))
            depth = std::max(0, depth - 1);
        else if (depth == 0 && pascalTokenIs(data, t, ';'))
            return i;
    }
    return n;
}

struct Heading {
    PascalRoutine routine;
    bool declarationOnly = false; // forward or external
    int next = 0;                 // the token after the heading and its directives
};

// Reads a heading from its routine word at i; false when no name follows.
bool readHeading(const char *data, const Tokens &tokens, int i, const char *word, Heading &h)
{
    const int n = int(tokens.size());
    int j = i + 1;
    if (j >= n)
        return false;
    // The name: words joined by dots (methods), or an operator's symbol.
    const int nameStart = j;
    if (tokens[size_t(j)].kind == PascalToken::Kind::Word) {
        ++j;
        while (j + 1 < n && pascalTokenIs(data, tokens[size_t(j)], '.')
               && tokens[size_t(j + 1)].kind == PascalToken::Kind::Word)
            j += 2;
    } else if (word[0] == 'o' && tokens[size_t(j)].kind == PascalToken::Kind::Symbol
               && !isSymbolIn(data, tokens[size_t(j)], "(;")) {
        ++j;
        while (j < n && tokens[size_t(j)].kind == PascalToken::Kind::Symbol
               && tokens[size_t(j - 1)].offset + tokens[size_t(j - 1)].length == tokens[size_t(j)].offset)
            ++j;
    } else {
        return false;
    }
    const int end = statementEnd(data, tokens, j);
    h.routine.kind = QString::fromLatin1(word);
    if (i > 0 && pascalTokenIs(data, tokens[size_t(i - 1)], "class"))
        h.routine.kind.prepend(QStringLiteral("class "));
    h.routine.name = joinTokens(data, tokens, nameStart, j);
    h.routine.signature = joinTokens(data, tokens, j, end);
    h.routine.line = tokens[size_t(nameStart)].line + 1;
    h.routine.depth = 0;
    // Directives, each up to its semicolon: overload; cdecl; external 'c';
    int k = end + 1;
    while (k < n && isDirective(data, tokens[size_t(k)])) {
        if (pascalTokenIs(data, tokens[size_t(k)], "forward") || pascalTokenIs(data, tokens[size_t(k)], "external"))
            h.declarationOnly = true;
        k = statementEnd(data, tokens, k) + 1;
    }
    h.next = k;
    return true;
}
} // namespace

QString PascalRoutine::heading() const { return kind + QLatin1Char(' ') + name + signature; }

QString PascalRoutine::callTip() const { return name + signature; }

QList<PascalRoutine> scanRoutines(const QByteArray &utf8)
{
    return scanRoutines(utf8.constData(), int(utf8.size()), PascalTokenizer::State::Code, 0);
}

QList<PascalRoutine> scanRoutines(const char *data, int length, PascalTokenizer::State start, int firstLine)
{
    const Tokens tokens = pascalTokens(data, length, start, firstLine);
    const PascalBlocks blocks(data, tokens);
    QList<PascalRoutine> routines;
    // The routines whose heading was read and whose body has not begun:
    // routines declared meanwhile are nested in them.
    int awaitingBody = 0;
    bool inInterface = false;

    const int n = int(tokens.size());
    for (int i = 0; i < n; ++i) {
        const PascalToken &t = tokens[size_t(i)];
        if (t.kind != PascalToken::Kind::Word)
            continue;
        if (blocks.opensType(i)) {
            // Members of a type are declarations; their bodies come later.
            if (blocks.partner(i) >= 0)
                i = blocks.partner(i);
            continue;
        }
        if (blocks.opens(i) && (pascalTokenIs(data, t, "begin") || pascalTokenIs(data, t, "asm"))) {
            // The body of the innermost routine waiting for one, or the
            // program's main block: nothing inside declares routines.
            if (awaitingBody > 0)
                --awaitingBody;
            if (blocks.partner(i) < 0)
                break;
            i = blocks.partner(i);
            continue;
        }
        if (pascalTokenIs(data, t, "interface") && !(i > 0 && pascalTokenIs(data, tokens[size_t(i - 1)], '='))) {
            inInterface = true;
            continue;
        }
        if (pascalTokenIs(data, t, "implementation")) {
            inInterface = false;
            awaitingBody = 0;
            continue;
        }
        const char *word = routineWord(data, t);
        if (!word)
            continue;
        // A procedural type: TProc = procedure; p: function: Integer; of procedure.
        if (i > 0) {
            const PascalToken &prev = tokens[size_t(i - 1)];
            if (isSymbolIn(data, prev, "=:(,") || pascalTokenIs(data, prev, "of") || pascalTokenIs(data, prev, "to"))
                continue;
        }
        Heading h;
        if (!readHeading(data, tokens, i, word, h))
            continue;
        if (!inInterface && !h.declarationOnly) {
            h.routine.depth = awaitingBody++;
            routines.append(h.routine);
        }
        i = h.next - 1;
    }
    return routines;
}
