/*
 * Builds a table of lower-case names from the links of two index pages and answers exact and near
 * lookups from it. Each public query calls load() first, which does its work once; an index that
 * cannot be read is skipped and adds no names. closeMatches() measures the word against each name
 * with an edit distance that gives up beyond a limit.
 */
#include "help/HelpIndex.h"

#include "files/SmallFile.h"

#include <QRegularExpression>
#include <algorithm>
#include <vector>

namespace {
constexpr qint64 kMaxIndexBytes = 16 * 1024 * 1024;

// Edit distance with adjacent letters swapped counting once (wirteln).
int distance(const QString &a, const QString &b, int limit)
{
    // The difference in length alone needs that many edits; limit + 1 stands for anything too far.
    if (std::abs(int(a.size()) - int(b.size())) > limit)
        return limit + 1;
    const int n = int(a.size()), m = int(b.size());
    std::vector<int> before(size_t(m + 1)), row(size_t(m + 1)), now(size_t(m + 1));
    for (int j = 0; j <= m; ++j)
        row[size_t(j)] = j;
    for (int i = 1; i <= n; ++i) {
        now[0] = i;
        int best = now[0];
        for (int j = 1; j <= m; ++j) {
            const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            int d = std::min({row[size_t(j)] + 1, now[size_t(j - 1)] + 1, row[size_t(j - 1)] + cost});
            // For "wirteln" against "writeln" at i = 3, j = 3 the pairs "ir" and "ri" cross, so
            // the cost is before[1] + 1 = 1 instead of 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d = std::min(d, before[size_t(j - 2)] + 1);
            now[size_t(j)] = d;
            best = std::min(best, d);
        }
        // Once no cell of a row is within the limit, no later row can come back within it.
        if (best > limit)
            return limit + 1;
        // Moves the rows on: before becomes the last row, row the one just filled, and now is
        // storage to overwrite.
        std::swap(before, row);
        std::swap(row, now);
    }
    return row[size_t(m)];
}
} // namespace

HelpIndex::HelpIndex(const QString &docsFolder) : m_folder(docsFolder) {}

void HelpIndex::load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    // Capture 1 is the path below the package, capture 2 the unit, capture 3 the name as shown.
    static const QRegularExpression link(QStringLiteral("<a href=\"(([a-z0-9_]+)/[^\"#]+\\.html)\">([^<]+)</a>"));
    for (const QString &package : {QStringLiteral("rtl"), QStringLiteral("fcl")}) {
        const std::optional<QByteArray> bytes =
            readSmallFile(m_folder + QLatin1Char('/') + package + QStringLiteral("/index-8.html"), kMaxIndexBytes);
        if (!bytes)
            continue;
        const QString html = QString::fromUtf8(*bytes);
        for (auto it = link.globalMatch(html); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QString name = m.captured(3);
            // Operators and overloads ("assign(Tmatrix3_single):...") are no words to look up.
            if (!std::all_of(name.begin(), name.end(), [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }))
                continue;
            QList<Page> &list = m_pages[name.toLower()];
            // Just the first spelling of a name goes into m_names; further pages join its list,
            // those of rtl before those of fcl.
            if (list.isEmpty())
                m_names.append(name);
            list.append(Page{name, m.captured(2), package + QLatin1Char('/') + m.captured(1)});
        }
    }
    std::sort(m_names.begin(), m_names.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
}

QList<HelpIndex::Page> HelpIndex::pages(const QString &name)
{
    load();
    return m_pages.value(name.toLower());
}

QStringList HelpIndex::names()
{
    load();
    return m_names;
}

QStringList HelpIndex::closeMatches(const QString &word, int count)
{
    load();
    const QString key = word.toLower();
    const int limit = key.size() <= 4 ? 1 : 2;
    struct Near {
        int distance;
        QString name;
    };
    std::vector<Near> near;
    for (const QString &name : std::as_const(m_names)) {
        const QString lower = name.toLower();
        // For "IntTo" and "inttostr" the lengths differ by 3, over the limit of 2, so this gives
        // 3; the prefix rule then lowers it to 2.
        int d = distance(key, lower, limit);
        // A word cut short ("IntTo") leads to the names it starts.
        if (d > limit && key.size() >= 3 && lower.startsWith(key))
            d = limit;
        if (d <= limit && lower != key)
            near.push_back(Near{d, name});
    }
    // A stable sort keeps names of equal distance in alphabetical order.
    std::stable_sort(near.begin(), near.end(), [](const Near &a, const Near &b) { return a.distance < b.distance; });
    QStringList out;
    for (size_t i = 0; i < near.size() && out.size() < count; ++i)
        out.append(near[i].name);
    return out;
}
