#include "pages/HighlighterList.h"

#include "platform/Highlighter.h"

#include <algorithm>

namespace {
QString asciiLower(const QString &s)
{
    QString r = s;
    for (QChar &c : r)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    return r;
}
} // namespace

void CollectHighlighters(const QList<const Highlighter *> *AOwnerComponents, HighlighterList *AList,
                         bool AAppend)
{
    if (!AOwnerComponents || !AList)
        return;
    if (!AAppend)
        AList->clear();
    for (int i = AOwnerComponents->size() - 1; i >= 0; --i) {
        const Highlighter *h = AOwnerComponents->at(i);
        if (!h)
            continue;
        const QString name = h->LanguageName();
        const bool known = std::any_of(AList->cbegin(), AList->cend(), [&](const auto &e) {
            return e.first.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (!known)
            AList->append({name, h});
    }
    std::stable_sort(AList->begin(), AList->end(), [](const auto &a, const auto &b) {
        return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
    });
}

const Highlighter *FindHighlighterByExtension(const HighlighterList *AList, const QString &AExtension)
{
    const QString ext = asciiLower(AExtension);
    if (ext.isEmpty() || !AList)
        return nullptr;
    for (const auto &entry : *AList) {
        const Highlighter *h = entry.second;
        if (!h)
            continue;
        const QString filter = asciiLower(h->DefaultFilter());
        const int bar = filter.indexOf(QLatin1Char('|'));
        if (bar < 0)
            continue;
        const QString masks = filter.mid(bar + 1);
        const int k = masks.indexOf(ext);
        if (k < 0)
            continue;
        // Only the first occurrence counts: it must end a mask.
        const int after = k + ext.size();
        if (after == masks.size() || masks.at(after) == QLatin1Char(';'))
            return h;
    }
    return nullptr;
}
