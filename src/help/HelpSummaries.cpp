/*
 * Parses the summaries file line by line into entries and renders one entry as an HTML box. The
 * words of a head share one entry through its index in m_entries. Keys are stored in lower case
 * and lookups lower the word too, so case makes no difference.
 */
#include "help/HelpSummaries.h"

#include "files/SmallFile.h"

bool HelpSummaries::load(const QString &path)
{
    // Cleared before reading, so a failed load leaves no summaries rather than the old ones.
    m_entries.clear();
    m_byWord.clear();
    const std::optional<QByteArray> bytes = readSmallFile(path, kMaxBytes);
    if (!bytes)
        return false;
    Entry *current = nullptr;
    const QStringList lines = QString::fromUtf8(*bytes).split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QStringLiteral("=="))) {
            m_entries.append(Entry{});
            // Points into the list, where the next append may move the entries; it is set anew
            // right after each append.
            current = &m_entries.last();
            // A word named by two heads keeps the first one's entry.
            for (const QString &word : line.mid(2).split(QLatin1Char(','), Qt::SkipEmptyParts))
                if (!word.trimmed().isEmpty() && !m_byWord.contains(word.trimmed().toLower()))
                    m_byWord.insert(word.trimmed().toLower(), int(m_entries.size()) - 1);
            continue;
        }
        if (!current)
            continue;
        // Only one indent is removed, so a line with six spaces keeps two.
        if (line.startsWith(QStringLiteral("    ")) || line.startsWith(QLatin1Char('\t')))
            current->example.append(line.startsWith(QLatin1Char('\t')) ? line.mid(1) : line.mid(4));
        else if (!line.trimmed().isEmpty())
            current->text.append(line.trimmed());
    }
    return true;
}

QString HelpSummaries::html(const QString &word) const
{
    const auto it = m_byWord.constFind(word.toLower());
    if (it == m_byWord.constEnd())
        return {};
    const Entry &e = m_entries[*it];
    QString html = QStringLiteral("<table width=\"100%\" bgcolor=\"#fff6d5\" cellpadding=\"8\" cellspacing=\"0\"><tr><td>");
    html += QStringLiteral("<p>%1</p>").arg(e.text.join(QLatin1Char(' ')).toHtmlEscaped());
    if (!e.example.isEmpty())
        html += QStringLiteral("<pre>%1</pre>").arg(e.example.join(QLatin1Char('\n')).toHtmlEscaped());
    html += QStringLiteral("</td></tr></table>");
    return html;
}
