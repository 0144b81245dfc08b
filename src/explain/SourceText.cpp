/*
 * Splits a source into tokens and line starts once, then answers questions about places in it.
 * Tokens count lines from 0 while callers count from 1, and line() and column() convert between
 * them. An index out of range gives 0, an empty text or false. The place lookups walk the tokens
 * in source order.
 */
#include "explain/SourceText.h"

#include <algorithm>

SourceText::SourceText(const QByteArray &utf8) : m_bytes(utf8)
{
    m_tokens = pascalTokens(m_bytes.constData(), int(m_bytes.size()));
    m_lineStarts.push_back(0);
    // A line end that closes the text starts no further line: "a\nb\n" has starts 0 and 2, so two
    // lines.
    for (int i = 0; i < m_bytes.size(); ++i)
        if (m_bytes.at(i) == '\n' && i + 1 < m_bytes.size())
            m_lineStarts.push_back(i + 1);
}

QByteArray SourceText::lineBytes(int line) const
{
    if (line < 1 || line > lineCount())
        return {};
    const int start = m_lineStarts[std::size_t(line - 1)];
    int end = line < lineCount() ? m_lineStarts[std::size_t(line)] : int(m_bytes.size());
    while (end > start && (m_bytes.at(end - 1) == '\n' || m_bytes.at(end - 1) == '\r'))
        --end;
    return m_bytes.mid(start, end - start);
}

int SourceText::line(int i) const { return valid(i) ? token(i).line + 1 : 0; }

int SourceText::column(int i) const
{
    if (!valid(i))
        return 0;
    const int l = token(i).line;
    // A token at offset 12 on a line that starts at 10 is in column 3.
    return token(i).offset - (l < lineCount() ? m_lineStarts[std::size_t(l)] : 0) + 1;
}

int SourceText::endColumn(int i) const
{
    if (!valid(i))
        return 0;
    const int length = int(lineBytes(line(i)).size());
    // A token that runs past its first line is cut at that line's end: column 5, length 20 on a
    // line of 10 bytes gives min(24, 10) = 10. The max keeps the end from falling before the
    // start.
    return std::min(column(i) + token(i).length - 1, std::max(length, column(i)));
}

QString SourceText::text(int i) const { return valid(i) ? pascalTokenText(m_bytes.constData(), token(i)) : QString(); }

bool SourceText::is(int i, const char *lowerWord) const
{
    return valid(i) && pascalTokenIs(m_bytes.constData(), token(i), lowerWord);
}

bool SourceText::isSymbol(int i, char c) const { return valid(i) && pascalTokenIs(m_bytes.constData(), token(i), c); }

bool SourceText::isName(int i) const
{
    // isWord goes first because it checks the index token(i) relies on.
    return isWord(i) && !isPascalReservedWord(m_bytes.constData() + token(i).offset, token(i).length);
}

int SourceText::tokenAt(int line, int column) const
{
    for (int i = 0; i < count(); ++i) {
        const int l = this->line(i);
        if (l < line)
            continue;
        // Either the token starts on a later line, or it is the first on this line to end at or
        // after the column.
        if (l > line || endColumn(i) >= column)
            return i;
    }
    return -1;
}

int SourceText::tokenBefore(int line, int column) const
{
    int found = -1;
    for (int i = 0; i < count(); ++i) {
        const int l = this->line(i);
        if (l > line || (l == line && this->column(i) >= column))
            break;
        found = i;
    }
    return found;
}

int SourceText::firstOnLine(int line) const
{
    for (int i = 0; i < count(); ++i)
        if (this->line(i) == line)
            return i;
    return -1;
}

bool SourceText::unclosedComment(int &line, int &column) const
{
    // Strings and // comments may hold { without opening anything.
    const QByteArray &b = m_bytes;
    int l = 1;
    int lineStart = 0;
    for (int i = 0; i < b.size(); ++i) {
        const char c = b.at(i);
        if (c == '\n') {
            ++l;
            lineStart = i + 1;
        } else if (c == '\'') {
            // A string ends at its line's end at the latest. A doubled quote reads as two strings
            // in a row, which comes to the same.
            while (++i < b.size() && b.at(i) != '\'' && b.at(i) != '\n') {
            }
            // Steps back so the loop meets the line end itself and counts it.
            if (i < b.size() && b.at(i) == '\n')
                --i;
        } else if (c == '/' && i + 1 < b.size() && b.at(i + 1) == '/') {
            while (i + 1 < b.size() && b.at(i + 1) != '\n')
                ++i;
        } else if (c == '{' || (c == '(' && i + 1 < b.size() && b.at(i + 1) == '*')) {
            const QByteArray closing = c == '{' ? QByteArray("}") : QByteArray("*)");
            // Searches after the opening mark, so the star in "(*)" cannot close its own comment.
            const int end = int(b.indexOf(closing, i + (c == '{' ? 1 : 2)));
            if (end < 0) {
                line = l;
                column = i - lineStart + 1;
                return true;
            }
            // Line ends inside the comment still count, or later positions would be too low.
            for (int k = i; k < end; ++k)
                if (b.at(k) == '\n') {
                    ++l;
                    lineStart = k + 1;
                }
            i = end + int(closing.size()) - 1;
        }
    }
    return false;
}
