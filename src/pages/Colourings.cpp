#include "pages/Colourings.h"

namespace {
// Whether the masks of a colouring's filter ("Pascal files (*.pas;*.pp)|
// *.pas;*.pp") hold the extension at a mask's end; only its first place in
// the masks counts.
bool masksEndIn(const Highlighter &h, const QString &extension)
{
    const QString filter = h.defaultFilter();
    const int bar = filter.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return false;
    const QString masks = filter.mid(bar + 1);
    const int k = masks.indexOf(extension, 0, Qt::CaseInsensitive);
    if (k < 0)
        return false;
    const int after = k + extension.size();
    return after == masks.size() || masks.at(after) == QLatin1Char(';');
}
} // namespace

const Highlighter *Colourings::highlighterForFile(const QString &fileName) const
{
    // The extension runs from the last dot after the last path delimiter.
    const int slash = fileName.lastIndexOf(QLatin1Char('/'));
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot <= slash)
        return nullptr;
    const QString ext = fileName.mid(dot);
    for (const Highlighter *h : {&m_cpp, &m_pascal, &m_sql})
        if (masksEndIn(*h, ext))
            return h;
    return nullptr;
}
