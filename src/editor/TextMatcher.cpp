#include "editor/TextMatcher.h"

#include <optional>

namespace {
char32_t codePointAt(const QString &text, qsizetype i)
{
    const char16_t u = text.at(i).unicode();
    if (QChar::isHighSurrogate(u) && i + 1 < text.size() && QChar::isLowSurrogate(text.at(i + 1).unicode()))
        return QChar::surrogateToUcs4(u, text.at(i + 1).unicode());
    return u;
}

char32_t codePointBefore(const QString &text, qsizetype i)
{
    const char16_t u = text.at(i - 1).unicode();
    if (QChar::isLowSurrogate(u) && i >= 2 && QChar::isHighSurrogate(text.at(i - 2).unicode()))
        return QChar::surrogateToUcs4(text.at(i - 2).unicode(), u);
    return u;
}

// Whether an index falls between the two halves of a surrogate pair.
bool splitsPair(const QString &text, qsizetype i)
{
    return i > 0 && i < text.size() && QChar::isHighSurrogate(text.at(i - 1).unicode())
           && QChar::isLowSurrogate(text.at(i).unicode());
}

// Whether a match, or one of its groups, begins or ends inside a character
// (an expression's \C matches half of one): its text could not be written
// back as a character.
bool splitsCharacter(const QString &text, qsizetype start, qsizetype end, const QRegularExpressionMatch *groups)
{
    if (splitsPair(text, start) || splitsPair(text, end))
        return true;
    for (int i = 1; groups && i <= groups->lastCapturedIndex(); ++i)
        if (splitsPair(text, groups->capturedStart(i)) || splitsPair(text, groups->capturedEnd(i)))
            return true;
    return false;
}

qsizetype nextCharStart(const QString &text, qsizetype i)
{
    if (i < text.size() && codePointAt(text, i) > 0xFFFF)
        return i + 2;
    return i + 1;
}
} // namespace

TextMatcher::TextMatcher(const QString &pattern, bool matchCase, bool wholeWord, bool regularExpression)
    : m_pattern(pattern), m_case(matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive), m_wholeWord(wholeWord),
      m_regularExpression(regularExpression)
{
    if (!m_regularExpression)
        return;
    QRegularExpression::PatternOptions options =
        QRegularExpression::MultilineOption | QRegularExpression::UseUnicodePropertiesOption;
    if (!matchCase)
        options |= QRegularExpression::CaseInsensitiveOption;
    // Lines end with LF, CR LF or CR: ^ and $ must know all three.
    m_expression = QRegularExpression(QStringLiteral("(*ANYCRLF)") + pattern, options);
}

bool TextMatcher::isWordCharacter(char32_t cp)
{
    // Combining marks belong to the letter they follow.
    return cp == U'_' || QChar::isLetterOrNumber(cp) || QChar::isMark(cp);
}

bool TextMatcher::isValid() const { return !m_pattern.isEmpty() && (!m_regularExpression || m_expression.isValid()); }

bool TextMatcher::findNext(const QString &text, qsizetype from, qsizetype limit, TextMatch &match) const
{
    if (!isValid())
        return false;
    limit = std::min(limit, text.size());
    // The text beyond the limit stays out of reach; the text before from
    // stays visible, for look-behinds and line starts.
    const QStringView subject = QStringView(text).first(limit);
    qsizetype pos = from;
    while (pos <= limit) {
        qsizetype start;
        qsizetype length;
        // A plain search makes no match object: each one costs an allocation.
        std::optional<QRegularExpressionMatch> groups;
        if (m_regularExpression) {
            groups = m_expression.match(subject, pos);
            if (!groups->hasMatch())
                return false;
            start = groups->capturedStart(0);
            length = groups->capturedLength(0);
        } else {
            start = subject.indexOf(m_pattern, pos, m_case);
            if (start < 0)
                return false;
            length = m_pattern.size();
        }
        if (length > 0 && !splitsCharacter(text, start, start + length, groups ? &*groups : nullptr)
            && (!m_wholeWord || isWholeWord(text, start, start + length))) {
            match.start = start;
            match.length = length;
            if (groups)
                match.groups = std::move(*groups);
            return true;
        }
        pos = nextCharStart(text, start);
    }
    return false;
}

bool TextMatcher::isWholeWord(const QString &text, qsizetype start, qsizetype end) const
{
    if (start > 0 && TextMatcher::isWordCharacter(codePointBefore(text, start)))
        return false;
    if (end < text.size() && TextMatcher::isWordCharacter(codePointAt(text, end)))
        return false;
    return true;
}

QString TextMatcher::replacement(const TextMatch &match, const QString &replace) const
{
    if (!m_regularExpression)
        return replace;
    QString result;
    result.reserve(replace.size());
    for (qsizetype i = 0; i < replace.size(); ++i) {
        const QChar c = replace.at(i);
        if (c == u'\\' && i + 1 < replace.size()) {
            const QChar next = replace.at(i + 1);
            if (next >= u'0' && next <= u'9') {
                const int group = next.unicode() - u'0';
                if (group <= match.groups.lastCapturedIndex())
                    result += match.groups.captured(group);
                ++i;
                continue;
            }
            if (next == u'\\') {
                result += next;
                ++i;
                continue;
            }
        }
        result += c;
    }
    return result;
}
