#pragma once

#include "pascal/PascalTokenizer.h"

#include <QByteArray>
#include <QString>
#include <vector>

// A Pascal source as the mistake finders read it: its tokens with their
// lines and columns as the compiler counts them (lines from 1, columns in
// bytes from 1), and the text of each line.
class SourceText {
public:
    SourceText() = default;
    explicit SourceText(const QByteArray &utf8);

    bool isEmpty() const { return m_bytes.isEmpty(); }
    const QByteArray &bytes() const { return m_bytes; }
    int lineCount() const { return int(m_lineStarts.size()); }
    // A line's bytes without its line end; empty past the last.
    QByteArray lineBytes(int line) const;
    QString lineText(int line) const { return QString::fromUtf8(lineBytes(line)); }

    int count() const { return int(m_tokens.size()); }
    bool valid(int i) const { return i >= 0 && i < count(); }
    const PascalToken &token(int i) const { return m_tokens[std::size_t(i)]; }
    int line(int i) const;
    int column(int i) const;    // of the token's first byte
    int endColumn(int i) const; // of its last byte (on its first line)
    QString text(int i) const;
    QString lower(int i) const { return text(i).toLower(); }
    bool is(int i, const char *lowerWord) const;
    bool isSymbol(int i, char c) const;
    bool isWord(int i) const { return valid(i) && token(i).kind == PascalToken::Kind::Word; }
    // An identifier: a word that is not reserved.
    bool isName(int i) const;

    // The token that covers the place, else the first one after it; -1
    // past the end.
    int tokenAt(int line, int column) const;
    // The last token that starts before the place; -1 when none.
    int tokenBefore(int line, int column) const;
    // The first token of the line, -1 when the line holds none.
    int firstOnLine(int line) const;

    // Where the text opens a comment that it never closes ({ or (*);
    // false when every comment is closed.
    bool unclosedComment(int &line, int &column) const;

private:
    QByteArray m_bytes;
    std::vector<PascalToken> m_tokens;
    std::vector<int> m_lineStarts;
};
