/*
 * Builds a name-sorted list of colourings and searches it by file extension. The search takes the
 * first match in list order, so the sorting decides which colouring wins when two claim the same
 * extension. The list holds plain pointers, so the colourings must outlive it.
 */
#include "pages/HighlighterList.h"

#include "editor/Highlighter.h"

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

void collectHighlighters(const QList<const Highlighter *> *components, HighlighterList *list, bool append)
{
    if (!components || !list)
        return;
    if (!append)
        list->clear();
    // Going backwards lets the later of two components with the same language name win; with
    // append, entries already in the list win over both.
    for (int i = components->size() - 1; i >= 0; --i) {
        const Highlighter *h = components->at(i);
        if (!h)
            continue;
        const QString name = h->languageName();
        const bool known = std::any_of(list->cbegin(), list->cend(),
                                       [&](const auto &e) { return e.first.compare(name, Qt::CaseInsensitive) == 0; });
        if (!known)
            list->append({name, h});
    }
    std::stable_sort(list->begin(), list->end(),
                     [](const auto &a, const auto &b) { return a.first.compare(b.first, Qt::CaseInsensitive) < 0; });
}

const Highlighter *findHighlighterByExtension(const HighlighterList *list, const QString &extension)
{
    const QString ext = asciiLower(extension);
    if (ext.isEmpty() || !list)
        return nullptr;
    for (const auto &entry : *list) {
        const Highlighter *h = entry.second;
        if (!h)
            continue;
        const QString filter = asciiLower(h->defaultFilter());
        const int bar = filter.indexOf(QLatin1Char('|'));
        if (bar < 0)
            continue;
        const QString masks = filter.mid(bar + 1);
        // With masks "*.pas;*.pp", ".pas" is found at 1 and ends at 5, on the semicolon, so it
        // matches; ".p" ends at 3, on a letter, and does not.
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
