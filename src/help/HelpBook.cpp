/*
 * Cuts one large HTML page into sections by the positions of its headings. load() reads the file
 * at the first request and records the h1 to h4 headings that start with an id; section() finds
 * the heading for an anchor, copies the HTML up to sectionEnd() and wraps it as a page. The
 * recorded positions index into m_html, so the text must not change after loading.
 */
#include "help/HelpBook.h"

#include "files/SmallFile.h"

#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <QUrl>

namespace {
// The books are under a megabyte; a far larger file is no book of these.
constexpr qint64 kMaxBookBytes = 16 * 1024 * 1024;
} // namespace

HelpBook::HelpBook(const QString &path) : m_path(path) {}

QString HelpBook::plainText(const QString &html)
{
    return QTextDocumentFragment::fromHtml(html).toPlainText().simplified();
}

bool HelpBook::load()
{
    if (m_loaded)
        return !m_html.isEmpty();
    // Set before the read, so a failed one is not repeated: later calls answer false from the
    // empty m_html.
    m_loaded = true;
    const std::optional<QByteArray> bytes = readSmallFile(m_path, kMaxBookBytes);
    if (!bytes)
        return false;
    m_html = QString::fromUtf8(*bytes);
    // The back-reference makes the closing tag match the opening level, and dots match line breaks
    // because a heading may span several lines.
    static const QRegularExpression heading(QStringLiteral("<h([1-4]) id=\"([^\"]+)\"[^>]*>(.*?)</h\\1>"),
                                            QRegularExpression::DotMatchesEverythingOption);
    for (auto it = heading.globalMatch(m_html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        m_headings.append(Heading{int(m.capturedStart()), int(m.capturedEnd()), m.captured(1).toInt(), m.captured(2),
                                  plainText(m.captured(3))});
    }
    return !m_html.isEmpty();
}

QString HelpBook::sectionWithTitle(const QString &words)
{
    if (!load())
        return {};
    for (const Heading &h : std::as_const(m_headings))
        if (h.title.endsWith(words, Qt::CaseInsensitive))
            return h.id;
    return {};
}

int HelpBook::headingAt(int position) const
{
    // Headings lie in text order, so the scan stops at the first one past the position; a position
    // before them all gives the first heading.
    int found = m_headings.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_headings.size() && m_headings[i].position <= position; ++i)
        found = i;
    return found;
}

int HelpBook::sectionEnd(int heading) const
{
    const int level = m_headings[heading].level;
    // A level 2 section runs over its level 3 headings to the next level 2 or 1. A chapter ends at
    // the very next heading, which leaves just its opening words.
    for (int i = heading + 1; i < m_headings.size(); ++i)
        if (m_headings[i].level <= level || level == 1)
            return m_headings[i].position;
    // The last section runs to the end of the body.
    const int body = int(m_html.lastIndexOf(QStringLiteral("</body>")));
    return body > m_headings[heading].position ? body : int(m_html.size());
}

bool HelpBook::section(const QString &anchor, HelpDocument &document)
{
    if (!load() || m_headings.isEmpty())
        return false;
    // A heading's own id names its section (the book's comments repeat the
    // ids, so they are not looked for in the text); another anchor lies in
    // the section of the heading before it.
    int index = -1;
    for (int i = 0; i < m_headings.size() && index < 0; ++i)
        if (m_headings[i].id == anchor)
            index = i;
    // An empty or unknown anchor leaves position at 0, which leads to the first heading.
    if (index < 0) {
        int position = 0;
        for (const QString &form : {QStringLiteral("id=\"%1\""), QStringLiteral("name=\"%1\"")}) {
            const int at = anchor.isEmpty() ? -1 : int(m_html.indexOf(form.arg(anchor)));
            if (at >= 0) {
                position = at;
                break;
            }
        }
        index = headingAt(position);
    }
    const Heading &h = m_headings[index];
    QString body = m_html.mid(h.position, sectionEnd(index) - h.position);
    if (h.level == 1) {
        // A chapter: its opening words, then its sections to choose from.
        body += QStringLiteral("<ul>");
        for (int i = index + 1; i < m_headings.size() && m_headings[i].level > 1; ++i)
            if (m_headings[i].level == 2)
                body += QStringLiteral("<li><a href=\"#%1\">%2</a></li>")
                            .arg(m_headings[i].id, m_headings[i].title.toHtmlEscaped());
        body += QStringLiteral("</ul>");
    }
    const QUrl base = QUrl::fromLocalFile(m_path);
    QUrl url = base;
    url.setFragment(anchor.isEmpty() ? h.id : anchor);
    document.url = url;
    document.baseUrl = base;
    document.title = h.title;
    // A heading's own id is the top of the cut page, so there is nothing to scroll to.
    document.anchor = anchor == h.id ? QString() : anchor;
    document.html = QStringLiteral("<html><head><title>%1</title></head><body>%2</body></html>")
                        .arg(h.title.toHtmlEscaped(), body);
    return true;
}
