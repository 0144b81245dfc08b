/*
 * Finds the first place where an output departs from the expected one, in the way the settings
 * choose. The line and exact comparisons cut both texts into lines and report through setLine; the
 * number comparison walks two token lists in step and reports tokens, each with its own line.
 * Lines and tokens are views into the caller's texts, which must stay alive during the call; what
 * goes into the result is copied.
 */
#include "exercises/OutputComparison.h"

#include <QList>

#include <cmath>
#include <charconv>

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// Cuts at the end only, so indentation still counts: " a" and "a" stay different.
QByteArrayView trimmedEnd(QByteArrayView line)
{
    qsizetype n = line.size();
    while (n > 0 && isBlank(line[n - 1]))
        --n;
    return line.first(n);
}

// The lines of a text without their '\n' (a last line break ends the last
// line; it does not start an empty one).
QList<QByteArrayView> splitLines(QByteArrayView text)
{
    QList<QByteArrayView> lines;
    qsizetype from = 0;
    // "a\n\nb\n" gives "a", "" and "b": after the last break `from` equals the size and the loop
    // ends. An empty text gives no lines.
    while (from < text.size()) {
        const qsizetype nl = text.indexOf('\n', from);
        if (nl < 0) {
            lines.append(text.sliced(from));
            break;
        }
        lines.append(text.sliced(from, nl - from));
        from = nl + 1;
    }
    return lines;
}

// The lines with blank-only lines at the end left out.
qsizetype meaningfulCount(const QList<QByteArrayView> &lines)
{
    qsizetype n = lines.size();
    while (n > 0 && trimmedEnd(lines[n - 1]).isEmpty())
        --n;
    return n;
}

void setLine(OutputDifference &d, int line, const QList<QByteArrayView> &expected, const QList<QByteArrayView> &actual,
             qsizetype expectedCount, qsizetype actualCount)
{
    d.same = false;
    const qsizetype i = line - 1;
    d.expectedEnded = i >= expectedCount;
    d.actualEnded = i >= actualCount;
    d.expectedLine = d.expectedEnded ? 0 : line;
    d.actualLine = d.actualEnded ? 0 : line;
    if (!d.expectedEnded)
        d.expected = expected[i].toByteArray();
    if (!d.actualEnded)
        d.actual = actual[i].toByteArray();
}

OutputDifference compareLines(QByteArrayView expectedText, QByteArrayView actualText)
{
    const QList<QByteArrayView> expected = splitLines(expectedText);
    const QList<QByteArrayView> actual = splitLines(actualText);
    const qsizetype ne = meaningfulCount(expected);
    const qsizetype na = meaningfulCount(actual);
    OutputDifference d;
    // Runs to the larger count, so a surplus line in either output is found: past the shorter one
    // the equality test cannot succeed.
    for (qsizetype i = 0; i < std::max(ne, na); ++i) {
        if (i < ne && i < na && trimmedEnd(expected[i]) == trimmedEnd(actual[i]))
            continue;
        setLine(d, int(i + 1), expected, actual, ne, na);
        break;
    }
    if (!d.same) {
        // Shown without the blanks the comparison ignored.
        d.expected = trimmedEnd(d.expected).toByteArray();
        d.actual = trimmedEnd(d.actual).toByteArray();
    }
    return d;
}

OutputDifference compareExact(QByteArrayView expectedText, QByteArrayView actualText)
{
    OutputDifference d;
    if (expectedText == actualText)
        return d;
    qsizetype at = 0;
    while (at < expectedText.size() && at < actualText.size() && expectedText[at] == actualText[at])
        ++at;
    const int line = int(expectedText.first(at).count('\n')) + 1;
    QList<QByteArrayView> expected = splitLines(expectedText);
    QList<QByteArrayView> actual = splitLines(actualText);
    setLine(d, line, expected, actual, expected.size(), actual.size());
    // Makes CR LF into LF and drops all line breaks at the end, so "a\r\nb" and "a\nb\n" come out
    // equal.
    const auto stripped = [](QByteArrayView text) {
        QByteArray t = text.toByteArray();
        t.replace("\r\n", "\n");
        while (t.endsWith('\n'))
            t.chop(1);
        return t;
    };
    d.onlyLineEnds = stripped(expectedText) == stripped(actualText);
    d.onlyBlanks = !d.onlyLineEnds && !d.expectedEnded && !d.actualEnded
                   && trimmedEnd(d.expected) == trimmedEnd(d.actual);
    // A CR is part of the bytes compared, not of what is shown.
    if (d.expected.endsWith('\r'))
        d.expected.chop(1);
    if (d.actual.endsWith('\r'))
        d.actual.chop(1);
    return d;
}

// A token and the line it stands on.
struct Token {
    QByteArrayView text;
    int line;
};

QList<Token> tokens(QByteArrayView text)
{
    QList<Token> found;
    int line = 1;
    qsizetype i = 0;
    while (i < text.size()) {
        if (isSpace(text[i])) {
            if (text[i] == '\n')
                ++line;
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < text.size() && !isSpace(text[i]))
            ++i;
        found.append({text.sliced(start, i - start), line});
    }
    return found;
}

bool numbersEqual(double expected, double actual, double tolerance)
{
    // Two numbers too large for a double both read as infinity; their difference is not a number
    // and would fail both tests below.
    if (expected == actual)
        return true;
    const double diff = std::fabs(expected - actual);
    // Either bound is enough. With a tolerance of 0.001, 1000 and 1000.5 are equal by the relative
    // bound (0.5 <= 1), and 0 and 0.0005 by the absolute one, as the relative bound is 0 there.
    return diff <= tolerance || diff <= tolerance * std::fabs(expected);
}

OutputDifference compareNumbers(QByteArrayView expectedText, QByteArrayView actualText, double tolerance)
{
    const QList<Token> expected = tokens(expectedText);
    const QList<Token> actual = tokens(actualText);
    OutputDifference d;
    for (qsizetype i = 0; i < std::max(expected.size(), actual.size()); ++i) {
        if (i < expected.size() && i < actual.size()) {
            // Equal text needs no parsing, which is how words match. Tokens such as "1.0" and "1"
            // go on to the numeric test.
            if (expected[i].text == actual[i].text)
                continue;
            double e = 0;
            double a = 0;
            const bool numbers = parseNumberToken(expected[i].text, e) && parseNumberToken(actual[i].text, a);
            if (numbers && numbersEqual(e, a, tolerance))
                continue;
            d.numbers = numbers;
        }
        d.same = false;
        d.expectedEnded = i >= expected.size();
        d.actualEnded = i >= actual.size();
        if (!d.expectedEnded) {
            d.expected = expected[i].text.toByteArray();
            d.expectedLine = expected[i].line;
        }
        if (!d.actualEnded) {
            d.actual = actual[i].text.toByteArray();
            d.actualLine = actual[i].line;
        }
        break;
    }
    return d;
}

bool isDigitChar(char c) { return c >= '0' && c <= '9'; }
} // namespace

// Checks the token's form by hand before converting, because from_chars alone would also take
// "inf" and "nan" and would stop quietly at trailing characters. "1.5e-3" is used up to its end
// and accepted; "12abc" stops after two characters and is refused. `value` is set only once the
// form is right.
bool parseNumberToken(QByteArrayView token, double &value)
{
    qsizetype i = 0;
    const qsizetype n = token.size();
    if (i < n && (token[i] == '+' || token[i] == '-'))
        ++i;
    qsizetype digits = 0;
    while (i < n && isDigitChar(token[i])) {
        ++i;
        ++digits;
    }
    if (i < n && token[i] == '.') {
        ++i;
        qsizetype fraction = 0;
        while (i < n && isDigitChar(token[i])) {
            ++i;
            ++fraction;
        }
        if (fraction == 0)
            return false; // "3." is not a number, ".5" is
        digits += fraction;
    }
    if (digits == 0)
        return false;
    bool tiny = false; // a negative exponent
    if (i < n && (token[i] == 'e' || token[i] == 'E')) {
        ++i;
        tiny = i < n && token[i] == '-';
        if (i < n && (token[i] == '+' || token[i] == '-'))
            ++i;
        qsizetype exponent = 0;
        while (i < n && isDigitChar(token[i])) {
            ++i;
            ++exponent;
        }
        if (exponent == 0)
            return false;
    }
    if (i != n)
        return false;
    // The C locale's reading whatever the user's locale (no decimal comma).
    const char *first = token.data() + (token[0] == '+' ? 1 : 0);
    // from_chars takes a leading '-' but not a '+', hence the skip above. token[0] exists because
    // at least one digit was counted.
    const auto [end, error] = std::from_chars(first, token.data() + n, value);
    // The error is the same for too large and too small and leaves `value` untouched, so the
    // exponent's sign decides: "1e999" becomes infinity, "1e-999" zero.
    if (error == std::errc::result_out_of_range) // beyond a double: as near as one gets
        value = (token[0] == '-' ? -1.0 : 1.0) * (tiny ? 0.0 : HUGE_VAL);
    return end == token.data() + n;
}

OutputDifference compareOutputs(QByteArrayView expected, QByteArrayView actual, const CheckSettings &settings)
{
    switch (settings.compare) {
    case CompareMode::Lines: return compareLines(expected, actual);
    case CompareMode::Exact: return compareExact(expected, actual);
    case CompareMode::Numbers: return compareNumbers(expected, actual, settings.tolerance);
    }
    return {};
}
