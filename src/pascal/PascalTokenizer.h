#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// One token of Pascal source text: a word (identifier or reserved word), a
// number, a string literal (with its '' and #nn parts) or one symbol
// character. Offsets and lengths count bytes of the UTF-8 text.
struct PascalToken {
    enum class Kind : unsigned char { Word, Number, String, Symbol, Directive };
    Kind kind;
    int offset;
    int length;
    int line; // from 0
};

// Splits Pascal source into tokens as the compiler reads it: white space and
// comments ({ }, (* *), //) are passed over, compiler directives too unless
// asked for. Comments do not nest, as in the colouring.
class PascalTokenizer {
public:
    // Where the text starts: in code, or inside a comment left open above.
    enum class State { Code, BraceComment, ParenComment };

    PascalTokenizer(const char *data, int length, State start = State::Code, int firstLine = 0);

    // Directives ({$mode objfpc}) come out as tokens of their own.
    void setReportDirectives(bool report) { m_reportDirectives = report; }
    // The next token; false at the end of the text.
    bool next(PascalToken &token);

    static bool isWordStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
    static bool isWordChar(char c) { return isWordStart(c) || (c >= '0' && c <= '9'); }

private:
    // Passes over a comment that ends with the closing text; true when closed.
    bool skipTo(const char *closing, int closingLength);
    void skipLine();
    void newLineAt(int pos);
    // The steps of next(): each reads one kind of token from m_pos on.
    static bool isSpace(char c);
    bool at(int pos, char c) const;
    void skipDigits(bool hex);
    // Passes over a comment that starts at m_pos; false when none does.
    bool skipComment(bool &directive);
    void readWord();
    void readString();
    void readNumber();

    const char *m_data;
    int m_length;
    int m_pos = 0;
    int m_line;
    State m_state;
    bool m_reportDirectives = false;
};

// All tokens of a text, directives left out.
std::vector<PascalToken> pascalTokens(const char *data, int length,
                                      PascalTokenizer::State start = PascalTokenizer::State::Code, int firstLine = 0);

// Whether a token is the word given in lower case, in any letter case.
bool pascalTokenIs(const char *data, const PascalToken &token, const char *lowerWord);
// Whether a token is the symbol character.
inline bool pascalTokenIs(const char *data, const PascalToken &token, char symbol)
{
    return token.kind == PascalToken::Kind::Symbol && data[token.offset] == symbol;
}
// Whether a word is one of Pascal's reserved words (any letter case).
bool isPascalReservedWord(const char *word, int length);
// The token's text.
inline QString pascalTokenText(const char *data, const PascalToken &token)
{
    return QString::fromUtf8(data + token.offset, token.length);
}
