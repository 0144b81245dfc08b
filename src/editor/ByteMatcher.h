#pragma once

#include <QByteArray>
#include <QString>

#include <array>

// A plain search text found straight in the editor's UTF-8 bytes, with the
// same answers TextMatcher gives on the decoded text but without decoding
// (which, for a big text, costs more than the search). It takes:
// - any search text when case matters: UTF-8 matches only on whole
//   characters, so the bytes match exactly where the characters do;
// - a search text of ASCII characters when case does not matter: letters
//   match in either case, and, as Unicode case folding has it, U+017F
//   (long s) matches s and U+212A (Kelvin sign) matches k; no other
//   character folds to ASCII.
// Other searches (expressions, non-ASCII text in any case) use TextMatcher.
class ByteMatcher {
public:
    static bool suits(const QString &pattern, bool matchCase, bool regularExpression);

    ByteMatcher(const QString &pattern, bool matchCase, bool wholeWord);

    // The first occurrence that starts at or after `from` and ends by
    // `limit`, in the `size` bytes at `data` (neighbours beyond the limit
    // still count for whole words): its byte range.
    bool find(const char *data, qsizetype size, qsizetype from, qsizetype limit, qsizetype &begin,
              qsizetype &end) const;

private:
    // Where an occurrence starting at `at` ends, -1 when none starts there.
    qsizetype matchAt(const unsigned char *data, qsizetype limit, qsizetype at) const;
    bool isWholeWord(const unsigned char *data, qsizetype size, qsizetype begin, qsizetype end) const;

    QByteArray m_pattern; // UTF-8; lower case ASCII when case does not matter
    bool m_matchCase;
    bool m_wholeWord;
    std::array<bool, 256> m_first{}; // bytes an occurrence can start with (any case)
};
