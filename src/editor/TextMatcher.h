#pragma once

#include <QRegularExpression>
#include <QString>

// One occurrence found in a text (UTF-16 indexes).
struct TextMatch {
    qsizetype start = -1;
    qsizetype length = 0;
    QRegularExpressionMatch groups; // set for regular expressions only
};

// Finds a search text, or a regular expression, in a text. Empty matches
// are never reported; a word is a run of letters, digits and underscores.
class TextMatcher {
public:
    TextMatcher(const QString &pattern, bool matchCase, bool wholeWord, bool regularExpression);

    // False for an empty search text or an expression that does not compile.
    bool isValid() const;
    bool isRegularExpression() const { return m_regularExpression; }
    // Letters, digits, underscores and combining marks make up words.
    static bool isWordCharacter(char32_t cp);
    // The first occurrence that starts at or after from and ends by limit.
    bool findNext(const QString &text, qsizetype from, qsizetype limit, TextMatch &match) const;
    // What replaces a match: the replacement as it stands, or for an
    // expression with \0..\9 standing for the match and its groups (\\ for
    // a backslash).
    QString replacement(const TextMatch &match, const QString &replace) const;

private:
    bool isWholeWord(const QString &text, qsizetype start, qsizetype end) const;

    QString m_pattern;
    Qt::CaseSensitivity m_case;
    bool m_wholeWord;
    bool m_regularExpression;
    QRegularExpression m_expression;
};
