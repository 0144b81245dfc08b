/*
 * Parses the message list of an HTML user's guide into patterns and finds the one that a line of
 * compiler output fits. The guide is read once, by whichever of count(), find() or entry() is
 * called first, and the list does not change after that. An index from find() therefore stays good
 * for entry() on the same object. The -1 for no match can be passed on too, since entry() answers
 * it with false.
 */
#include "help/HelpMessages.h"

#include "help/HelpBook.h"
#include "files/SmallFile.h"

#include <QCoreApplication>
#include <QUrl>

namespace {
constexpr qint64 kMaxGuideBytes = 16 * 1024 * 1024;
const QString kKinds = QStringLiteral("Error|Warning|Fatal|Hint|Note|Info");
} // namespace

HelpMessages::HelpMessages(const QString &userGuidePath) : m_path(userGuidePath) {}

void HelpMessages::load()
{
    if (m_loaded)
        return;
    // Set before the file is read, so a guide that cannot be read is not tried again: the list
    // stays empty, count() gives 0 and find() gives -1.
    m_loaded = true;
    const std::optional<QByteArray> bytes = readSmallFile(m_path, kMaxGuideBytes);
    if (!bytes)
        return;
    const QString html = QString::fromUtf8(*bytes);
    // The lookahead stops a description at the next term or the end of the list without consuming
    // it, so the next match can start at that very term. The dot matches line breaks as well,
    // since a description may run over several lines.
    static const QRegularExpression item(
        QStringLiteral("<dt class=\"dt-description\">(.*?)</dt><dd class=\"dd-description\">(.*?)(?=<dt|</dl>)"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression head(QStringLiteral("^(%1): (.+)$").arg(kKinds));
    static const QRegularExpression arg(QStringLiteral("arg\\d+"));
    for (auto it = item.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QRegularExpressionMatch h = head.match(HelpBook::plainText(m.captured(1)));
        // Terms that do not read as a kind, a colon and words are left out.
        if (!h.hasMatch())
            continue;
        Entry e;
        e.kind = h.captured(1);
        e.words = h.captured(2);
        // The words with each argN standing for any text.
        QString pattern;
        int last = 0;
        // Counts only the literal characters: Identifier not found "arg1" has 27, and taking off
        // the 4 of arg1 leaves 23. find() ranks the entries that fit by this number.
        e.fixedLength = int(e.words.size());
        for (auto a = arg.globalMatch(e.words); a.hasNext();) {
            const QRegularExpressionMatch am = a.next();
            // The literal parts are escaped so that brackets, dots or question marks in a message
            // match themselves.
            pattern += QRegularExpression::escape(e.words.mid(last, am.capturedStart() - last)) + QStringLiteral(".*");
            last = int(am.capturedEnd());
            e.fixedLength -= int(am.capturedLength());
        }
        // The text after the last argN, or the whole message when it has none, as last is still 0
        // then.
        pattern += QRegularExpression::escape(e.words.mid(last));
        // Anchored at both ends, so an entry has to account for the whole message and not just a
        // part of it.
        e.pattern = QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                                       QRegularExpression::CaseInsensitiveOption);
        e.html = m.captured(2);
        m_entries.append(e);
    }
}

int HelpMessages::count()
{
    load();
    return int(m_entries.size());
}

int HelpMessages::find(const QString &line)
{
    load();
    // Takes the kind and the words, dropping the place before them and the number if there is one:
    // t.pas(4,3) Error: (5000) Identifier not found "x" gives Error and Identifier not found "x".
    static const QRegularExpression message(
        QStringLiteral("(?:^|\\s)(%1): (?:\\(\\d+\\) )?(.*)$").arg(kKinds));
    const QRegularExpressionMatch m = message.match(line.trimmed());
    if (!m.hasMatch())
        return -1;
    const QString kind = m.captured(1);
    const QString words = m.captured(2).trimmed();
    int best = -1;
    for (int i = 0; i < m_entries.size(); ++i) {
        const Entry &e = m_entries[i];
        // A fatal error is written as an error in places, and the other way.
        const auto grave = [](const QString &k) { return k == QLatin1String("Error") || k == QLatin1String("Fatal"); };
        const bool kindFits = e.kind == kind || (grave(e.kind) && grave(kind));
        if (!kindFits || !e.pattern.match(words).hasMatch())
            continue;
        // More literal text wins, so a specific message beats one that is mostly args. At equal
        // length an entry of exactly the line's kind replaces one that fits only through the Error
        // and Fatal exchange; otherwise the earlier entry stays.
        if (best < 0 || e.fixedLength > m_entries[best].fixedLength
            || (e.fixedLength == m_entries[best].fixedLength && e.kind == kind && m_entries[best].kind != kind))
            best = i;
    }
    return best;
}

bool HelpMessages::entry(int index, HelpDocument &document)
{
    load();
    if (index < 0 || index >= m_entries.size())
        return false;
    const Entry &e = m_entries[index];
    const QString title = e.kind + QStringLiteral(": ") + e.words;
    document.url = QUrl(QStringLiteral("korvane-help:message/%1").arg(index));
    // Relative links in the guide's description resolve against the guide itself.
    document.baseUrl = QUrl::fromLocalFile(m_path);
    document.title = title;
    document.anchor.clear();
    // The title is plain text and gets escaped, while e.html is already markup and goes in as it
    // is. One arg() call with all three values fills them in a single pass, so a %1 inside the
    // guide's text is not taken for a placeholder.
    document.html = QStringLiteral("<html><head><title>%1</title></head><body><h2>%1</h2><p>%2</p>"
                                   "<p><i>%3</i></p></body></html>")
                        .arg(title.toHtmlEscaped(), e.html,
                             QCoreApplication::translate("HelpMessages", "From the user's guide of Free Pascal, appendix \"Compiler messages\"; "
                                         "arg1, arg2 stand for the names the compiler puts in."));
    return true;
}
