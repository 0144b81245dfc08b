#include "pages/Colourings.h"

Colourings::Colourings()
{
    const QList<const Highlighter *> components = {&m_cpp, &m_pascal, &m_sql};
    collectHighlighters(&components, &m_list, false);
}

const Highlighter *Colourings::highlighterForFile(const QString &fileName) const
{
    if (fileName.isEmpty())
        return nullptr;
    // The extension runs from the last dot after the last path delimiter.
    const int slash = fileName.lastIndexOf(QLatin1Char('/'));
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString ext = dot > slash ? fileName.mid(dot) : QString();
    return findHighlighterByExtension(&m_list, ext);
}
