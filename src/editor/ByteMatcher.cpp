/*
 * Searches UTF-8 bytes directly, in one of two ways. With case, a byte search proposes hits;
 * without case, a table of possible first bytes skips most positions and matchAt compares the
 * rest. Either way a hit must then pass isWholeWord when whole words are asked for, and only there
 * are neighbouring characters decoded. Callers ask suits first, since the caseless path folds
 * ASCII letters only.
 */
#include "editor/ByteMatcher.h"

#include "editor/TextMatcher.h"
#include "files/Utf8Piece.h"

#include <algorithm>

namespace {
unsigned char asciiLower(unsigned char b) { return b >= 'A' && b <= 'Z' ? b + ('a' - 'A') : b; }

// The character that ends just before `at` (a position on a character's
// start): a valid UTF-8 sequence, else the single byte standing for itself.
char32_t codePointBefore(const unsigned char *data, qsizetype at)
{
    const unsigned char last = data[at - 1];
    if (last < 0x80)
        return last;
    // Steps back over at most three continuation bytes to a lead byte. For E2 84 AA, n = 2 lands
    // on 84 and goes on, n = 3 lands on E2; the piece must then be exactly n bytes long, or the
    // last byte counts as stray.
    for (qsizetype n = 2; n <= 4 && at - n >= 0; ++n) {
        const unsigned char *p = data + at - n;
        if (*p >= 0x80 && *p < 0xC0)
            continue; // a continuation byte: the lead lies further back
        char32_t cp = 0;
        Utf8Piece kind;
        if (utf8PieceAt(p, data + at, cp, kind) == n && kind == Utf8Piece::Character)
            return cp;
        break;
    }
    return 0xDC00 + last; // as decodeEditorBytes shows a stray byte
}

char32_t codePointAt(const unsigned char *data, qsizetype size, qsizetype at)
{
    const unsigned char first = data[at];
    if (first < 0x80)
        return first;
    char32_t cp = 0;
    Utf8Piece kind;
    utf8PieceAt(data + at, data + size, cp, kind);
    return kind == Utf8Piece::Character ? cp : char32_t(0xDC00 + first);
}
} // namespace

bool ByteMatcher::suits(const QString &pattern, bool matchCase, bool regularExpression)
{
    if (regularExpression || pattern.isEmpty())
        return false;
    if (matchCase)
        return true;
    for (const QChar c : pattern)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

ByteMatcher::ByteMatcher(const QString &pattern, bool matchCase, bool wholeWord)
    : m_pattern(pattern.toUtf8()), m_matchCase(matchCase), m_wholeWord(wholeWord)
{
    // m_first serves only the caseless search, so it stays all false here.
    if (m_matchCase || m_pattern.isEmpty())
        return;
    for (char &c : m_pattern)
        c = char(asciiLower(static_cast<unsigned char>(c)));
    const auto first = static_cast<unsigned char>(m_pattern.at(0));
    m_first[first] = true;
    if (first >= 'a' && first <= 'z')
        m_first[first - ('a' - 'A')] = true;
    // U+017F is C5 BF in UTF-8 and U+212A is E2 84 AA. The table holds just their first bytes;
    // matchAt checks the others.
    if (first == 's')
        m_first[0xC5] = true; // U+017F
    if (first == 'k')
        m_first[0xE2] = true; // U+212A
}

bool ByteMatcher::find(const char *text, qsizetype size, qsizetype from, qsizetype limit, qsizetype &begin,
                       qsizetype &end) const
{
    const auto *data = reinterpret_cast<const unsigned char *>(text);
    limit = std::min(limit, size);
    if (m_pattern.isEmpty())
        return false;
    if (m_matchCase) {
        // The view starts at the text's beginning, not at from, so hits are already offsets into
        // the whole text.
        const QByteArrayView subject(text, limit);
        for (qsizetype at = from; at <= limit;) {
            const qsizetype hit = subject.indexOf(m_pattern, at);
            if (hit < 0)
                return false;
            const qsizetype hitEnd = hit + m_pattern.size();
            if (!m_wholeWord || isWholeWord(data, size, hit, hitEnd)) {
                begin = hit;
                end = hitEnd;
                return true;
            }
            // Going on from hitEnd would miss overlapping hits: for the whole words "a a" in "xa a
            // a", the hit at 1 fails because of the x, and the good one at 3 begins inside it.
            at = hit + 1; // the next occurrence starts on a later character
        }
        return false;
    }
    for (qsizetype at = from; at < limit; ++at) {
        if (!m_first[data[at]])
            continue;
        const qsizetype hitEnd = matchAt(data, limit, at);
        if (hitEnd >= 0 && (!m_wholeWord || isWholeWord(data, size, at, hitEnd))) {
            begin = at;
            end = hitEnd;
            return true;
        }
    }
    return false;
}

// The end has to be returned because an occurrence can be longer than the pattern: "k" is one byte
// but matches the three of the Kelvin sign. The limit is tested before each byte is read.
qsizetype ByteMatcher::matchAt(const unsigned char *data, qsizetype limit, qsizetype at) const
{
    qsizetype i = at;
    for (const char p : m_pattern) {
        const auto c = static_cast<unsigned char>(p);
        if (i < limit && asciiLower(data[i]) == c) {
            ++i;
        } else if (c == 's' && i + 2 <= limit && data[i] == 0xC5 && data[i + 1] == 0xBF) {
            i += 2;
        } else if (c == 'k' && i + 3 <= limit && data[i] == 0xE2 && data[i + 1] == 0x84 && data[i + 2] == 0xAA) {
            i += 3;
        } else {
            return -1;
        }
    }
    return i;
}

bool ByteMatcher::isWholeWord(const unsigned char *data, qsizetype size, qsizetype begin, qsizetype end) const
{
    // The begin > 0 and end < size tests also keep the decoders inside the text; its two edges
    // count as word boundaries.
    if (begin > 0 && TextMatcher::isWordCharacter(codePointBefore(data, begin)))
        return false;
    if (end < size && TextMatcher::isWordCharacter(codePointAt(data, size, end)))
        return false;
    return true;
}
