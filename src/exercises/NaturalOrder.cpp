/*
 * Walks both names at once, one index each. Where both stand on a digit, the whole runs are
 * compared as numbers; elsewhere one character each, ignoring case. The first unequal pair
 * decides, and a name that runs out first comes first.
 */
#include "exercises/NaturalOrder.h"

namespace {
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// <0, 0, >0 as the digit runs' values compare (without leading zeros).
int compareNumbers(QStringView a, QStringView b)
{
    // Stops at one digit, so "000" becomes "0" and not an empty run.
    while (a.size() > 1 && a.front() == QLatin1Char('0'))
        a = a.mid(1);
    while (b.size() > 1 && b.front() == QLatin1Char('0'))
        b = b.mid(1);
    // With no leading zeros the longer run is the larger number: "9" comes before "10" because 1 <
    // 2. No run is converted to an integer, so long ones cannot overflow.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

qsizetype digitRunEnd(QStringView s, qsizetype from)
{
    while (from < s.size() && isDigit(s[from]))
        ++from;
    return from;
}
} // namespace

bool naturalLess(QStringView a, QStringView b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            const qsizetype ie = digitRunEnd(a, i);
            const qsizetype je = digitRunEnd(b, j);
            if (const int c = compareNumbers(a.mid(i, ie - i), b.mid(j, je - j)))
                return c < 0;
            i = ie;
            j = je;
            continue;
        }
        const int c = a.mid(i, 1).compare(b.mid(j, 1), Qt::CaseInsensitive);
        if (c != 0)
            return c < 0;
        ++i;
        ++j;
    }
    if (i < a.size() || j < b.size())
        return j < b.size() && i >= a.size();
    // Equal but for leading zeros or case: a fixed tie-break.
    return a.compare(b) < 0;
}
