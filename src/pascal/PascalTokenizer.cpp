/*
 * Cuts Pascal source into tokens in one forward pass over a byte buffer that it only points into.
 * Each call of next() resumes at m_pos, looks at the byte there and lets a reader move m_pos past
 * the token or comment; the token is then the span between the old and the new position. m_line
 * changes only through newLineAt(), so a step that passes a line break must report it there. The
 * free functions collect tokens, compare them without regard to ASCII case and look up reserved
 * words.
 */
#include "pascal/PascalTokenizer.h"

#include <algorithm>
#include <cstring>

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// Free Pascal's reserved words in its objfpc and delphi modes, sorted.
const char *const kReservedWords[] = {
    "and",
    "array",
    "as",
    "asm",
    "begin",
    "case",
    "class",
    "const",
    "constructor",
    "destructor",
    "dispinterface",
    "div",
    "do",
    "downto",
    "else",
    "end",
    "except",
    "exports",
    "file",
    "finalization",
    "finally",
    "for",
    "function",
    "goto",
    "if",
    "implementation",
    "in",
    "inherited",
    "initialization",
    "inline",
    "interface",
    "is",
    "label",
    "library",
    "mod",
    "nil",
    "not",
    "object",
    "of",
    "on",
    "operator",
    "or",
    "out",
    "packed",
    "procedure",
    "program",
    "property",
    "raise",
    "record",
    "reintroduce",
    "repeat",
    "resourcestring",
    "set",
    "shl",
    "shr",
    "string",
    "then",
    "threadvar",
    "to",
    "try",
    "type",
    "unit",
    "until",
    "uses",
    "var",
    "while",
    "with",
    "xor",
};
} // namespace

// Only the pointer is stored, so the buffer must outlive the tokenizer. Reads stop at the given
// length, so the text needs no closing NUL.
PascalTokenizer::PascalTokenizer(const char *data, int length, State start, int firstLine)
    : m_data(data), m_length(length), m_line(firstLine), m_state(start)
{}

// Must be called once for each break byte passed: in a CR LF pair the CR is ignored and the LF
// counts.
void PascalTokenizer::newLineAt(int pos)
{
    // A CR LF pair counts once, a lone CR (old Mac files) as a break of its own.
    if (m_data[pos] == '\n' || (m_data[pos] == '\r' && (pos + 1 >= m_length || m_data[pos + 1] != '\n')))
        ++m_line;
}

bool PascalTokenizer::skipTo(const char *closing, int closingLength)
{
    while (m_pos < m_length) {
        if (m_data[m_pos] == closing[0] && m_pos + closingLength <= m_length
            && std::memcmp(m_data + m_pos, closing, size_t(closingLength)) == 0) {
            m_pos += closingLength;
            return true;
        }
        newLineAt(m_pos);
        ++m_pos;
    }
    return false;
}

void PascalTokenizer::skipLine()
{
    // Stops in front of the break, which next() then passes as white space and counts.
    while (m_pos < m_length && m_data[m_pos] != '\n' && m_data[m_pos] != '\r')
        ++m_pos;
}

bool PascalTokenizer::isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v' || c == '\0';
}

bool PascalTokenizer::at(int pos, char c) const { return pos < m_length && m_data[pos] == c; }

void PascalTokenizer::skipDigits(bool hex)
{
    while (m_pos < m_length && (hex ? isHexDigit(m_data[m_pos]) : isDigit(m_data[m_pos])))
        ++m_pos;
}

bool PascalTokenizer::skipComment(bool &directive)
{
    const bool brace = m_data[m_pos] == '{';
    // A '(' without a '*' behind it is left untouched, and next() turns it into a Symbol.
    if (!brace && !(m_data[m_pos] == '(' && at(m_pos + 1, '*')))
        return false;
    // {$...} and (*$...*) are directives.
    m_pos += brace ? 1 : 2;
    directive = at(m_pos, '$');
    // The search starts behind the opening, so the star of "(*)" cannot also close the comment.
    if (brace)
        skipTo("}", 1);
    else
        skipTo("*)", 2);
    return true;
}

// The first character is taken untested: next() has checked it, and an '&' would fail
// isWordChar().
void PascalTokenizer::readWord()
{
    // &name is an identifier spelt like a reserved word.
    ++m_pos;
    while (m_pos < m_length && isWordChar(m_data[m_pos]))
        ++m_pos;
}

void PascalTokenizer::readString()
{
    // 'it''s' #13#10 'next' ... is one literal; a quote left open ends at
    // the line's end, as the compiler reports it.
    while (m_pos < m_length) {
        if (m_data[m_pos] == '\'') {
            ++m_pos;
            while (m_pos < m_length && m_data[m_pos] != '\'' && m_data[m_pos] != '\n' && m_data[m_pos] != '\r')
                ++m_pos;
            // A break is not consumed, so a literal never spans lines. In 'it''s' this closes
            // 'it', and the loop then reads 's' as a further piece.
            if (at(m_pos, '\''))
                ++m_pos;
        } else if (m_data[m_pos] == '#') {
            ++m_pos;
            const bool hex = at(m_pos, '$');
            if (hex)
                ++m_pos;
            skipDigits(hex);
        } else {
            return;
        }
    }
}

void PascalTokenizer::readNumber()
{
    const char c = m_data[m_pos++];
    if (c == '$' || c == '%' || c == '&') {
        skipDigits(true);
        return;
    }
    skipDigits(false);
    // A fraction, but not the range dots of 1..10.
    if (at(m_pos, '.') && m_pos + 1 < m_length && isDigit(m_data[m_pos + 1])) {
        ++m_pos;
        skipDigits(false);
    }
    // The exponent is taken only when a digit follows: 1e-5 is one Number, while 2em gives the
    // Number 2 and the Word em.
    if (at(m_pos, 'e') || at(m_pos, 'E')) {
        int p = m_pos + 1;
        if (at(p, '+') || at(p, '-'))
            ++p;
        if (p < m_length && isDigit(m_data[p])) {
            m_pos = p;
            skipDigits(false);
        }
    }
}

bool PascalTokenizer::next(PascalToken &token)
{
    if (m_state == State::BraceComment)
        skipTo("}", 1);
    else if (m_state == State::ParenComment)
        skipTo("*)", 2);
    // The starting state matters only to the first call. If that comment never closes, m_pos is at
    // the end and the loop yields nothing.
    m_state = State::Code;

    while (m_pos < m_length) {
        const char c = m_data[m_pos];
        const int start = m_pos;
        // Saved before reading, since a directive may run over several lines and its token carries
        // the first.
        const int line = m_line;
        auto produce = [&](PascalToken::Kind kind) {
            token = {kind, start, m_pos - start, line};
            return true;
        };
        bool directive = false;
        if (isSpace(c)) {
            newLineAt(m_pos);
            ++m_pos;
        } else if (skipComment(directive)) {
            if (directive && m_reportDirectives)
                return produce(PascalToken::Kind::Directive);
        } else if (c == '/' && at(m_pos + 1, '/')) {
            skipLine();
        } else if (isWordStart(c) || (c == '&' && m_pos + 1 < m_length && isWordStart(m_data[m_pos + 1]))) {
            readWord();
            return produce(PascalToken::Kind::Word);
        } else if (c == '\'' || c == '#') {
            readString();
            return produce(PascalToken::Kind::String);
        } else if (isDigit(c) || ((c == '$' || c == '%' || c == '&') && m_pos + 1 < m_length && isHexDigit(m_data[m_pos + 1]))) {
            readNumber();
            return produce(PascalToken::Kind::Number);
        } else {
            ++m_pos;
            return produce(PascalToken::Kind::Symbol);
        }
    }
    return false;
}

std::vector<PascalToken> pascalTokens(const char *data, int length, PascalTokenizer::State start, int firstLine)
{
    std::vector<PascalToken> tokens;
    // A guess of one token per six bytes, 100 slots for 600 bytes; the vector still grows beyond
    // it.
    tokens.reserve(size_t(length / 6));
    PascalTokenizer tokenizer(data, length, start, firstLine);
    PascalToken t;
    while (tokenizer.next(t))
        tokens.push_back(t);
    return tokens;
}

bool pascalTokenIs(const char *data, const PascalToken &token, const char *lowerWord)
{
    if (token.kind != PascalToken::Kind::Word)
        return false;
    const char *w = data + token.offset;
    int i = 0;
    for (; i < token.length; ++i) {
        // Stops at the word's NUL, so the token "int" fails against "in"; the check after the loop
        // rejects a token that is too short. The token &begin keeps its '&' and so does not match
        // "begin".
        if (lowerWord[i] == '\0' || lower(w[i]) != lowerWord[i])
            return false;
    }
    return lowerWord[i] == '\0';
}

bool isPascalReservedWord(const char *word, int length)
{
    // The table's words have 2 to 14 letters ("as", "implementation"), and the limit also keeps
    // the copy and its NUL inside buf. A longer word in the table needs a higher limit here.
    if (length < 2 || length > 14)
        return false;
    char buf[16];
    for (int i = 0; i < length; ++i)
        buf[i] = lower(word[i]);
    buf[length] = '\0';
    return std::binary_search(std::begin(kReservedWords), std::end(kReservedWords), buf,
                              [](const char *a, const char *b) { return std::strcmp(a, b) < 0; });
}
