/*
 * Finds the candidate closest to a misspelt name. nearestName sets a cap from the name's length
 * and has editDistance measure each candidate that is not the name itself. A result of cap + 1
 * means too far, so it also serves as the starting best a candidate has to beat.
 */
#include "explain/NearName.h"

#include <algorithm>
#include <vector>

int editDistance(const QString &a0, const QString &b0, int cap)
{
    const QString a = a0.toLower();
    const QString b = b0.toLower();
    // One insert or delete changes the length by one, so a gap above the cap settles the answer
    // before the table is built.
    if (std::abs(int(a.size()) - int(b.size())) > cap)
        return cap + 1;
    const int n = int(a.size());
    const int m = int(b.size());
    // Damerau's distance with the swap of two neighbours as one edit.
    std::vector<std::vector<int>> d(std::size_t(n + 1), std::vector<int>(std::size_t(m + 1)));
    for (int i = 0; i <= n; ++i)
        d[std::size_t(i)][0] = i;
    for (int j = 0; j <= m; ++j)
        d[0][std::size_t(j)] = j;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= m; ++j) {
            const int cost = a.at(i - 1) == b.at(j - 1) ? 0 : 1;
            int v = std::min({d[std::size_t(i - 1)][std::size_t(j)] + 1, d[std::size_t(i)][std::size_t(j - 1)] + 1,
                              d[std::size_t(i - 1)][std::size_t(j - 1)] + cost});
            // "begni" against "begin" costs 1 here; as two changed letters it would cost 2.
            if (i > 1 && j > 1 && a.at(i - 1) == b.at(j - 2) && a.at(i - 2) == b.at(j - 1))
                v = std::min(v, d[std::size_t(i - 2)][std::size_t(j - 2)] + 1);
            d[std::size_t(i)][std::size_t(j)] = v;
        }
    return std::min(d[std::size_t(n)][std::size_t(m)], cap + 1);
}

QString nearestName(const QString &name, const QStringList &candidates)
{
    // One or two letters are near almost any short name: no guess.
    if (name.size() <= 2)
        return {};
    const int cap = name.size() <= 4 ? 1 : 2;
    QString best;
    int bestDistance = cap + 1;
    for (const QString &candidate : candidates) {
        if (candidate.compare(name, Qt::CaseInsensitive) == 0)
            continue;
        const int d = editDistance(name, candidate, cap);
        // Strictly less: of equally near candidates the first in the list wins.
        if (d < bestDistance) {
            bestDistance = d;
            best = candidate;
        }
    }
    return best;
}
