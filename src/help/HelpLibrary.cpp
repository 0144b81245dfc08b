/*
 * Turns a word, a class member, a message line or a link into a page to show. lookupWord() tries
 * the language reference for reserved words, then the pages of the given units from last to first,
 * then the whole index, and at the end noPage() offers similar names. Word pages carry
 * korvane-help: URLs, which document() sends back through lookupWord(). The word and member
 * lookups store their units in m_units, so a word link followed later is looked up with the units
 * of the latest lookup.
 */
#include "help/HelpLibrary.h"

#include "files/DataFiles.h"
#include "files/SmallFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QVersionNumber>

namespace {
constexpr qint64 kMaxPageBytes = 16 * 1024 * 1024;

// Texts are looked up under the fixed context "HelpLibrary", so their translations have to be
// filed under that name.
QString tr(const char *text) { return QCoreApplication::translate("HelpLibrary", text); }

// Reserved words and the title of their section in the language reference.
struct Keyword {
    const char *word;
    const char *section;
};
// Words stay in lower case here, as keywordOf() lowers what it looks for. Each title is matched
// against the end of a heading and the first match wins, so a title must be long enough to tell
// headings apart: "Variables" alone would also fit "Thread Variables", hence the chapter number in
// that entry. A title the book does not have makes lookupWord() go on to the unit pages.
const Keyword kKeywords[] = {
    {"for", "For..to/downto..do statement"},
    {"to", "For..to/downto..do statement"},
    {"downto", "For..to/downto..do statement"},
    {"do", "For..to/downto..do statement"},
    {"while", "While..do statement"},
    {"repeat", "Repeat..until statement"},
    {"until", "Repeat..until statement"},
    {"if", "If..then..else statement"},
    {"then", "If..then..else statement"},
    {"else", "If..then..else statement"},
    {"case", "Case statement"},
    {"of", "Case statement"},
    {"with", "With statement"},
    {"begin", "Compound statements"},
    {"end", "Compound statements"},
    {"goto", "Goto statements"},
    {"label", "Labels"},
    {"record", "Record types"},
    {"packed", "Packed structured types"},
    {"array", "Arrays"},
    {"set", "Set types"},
    {"file", "File types"},
    {"procedure", "Procedure declaration"},
    {"function", "Function declaration"},
    {"var", "Chapter 4 Variables"},
    {"threadvar", "Thread Variables"},
    {"const", "Ordinary constants"},
    {"resourcestring", "Resource strings"},
    {"type", "Chapter 3 Types"},
    {"program", "Programs"},
    {"uses", "Programs"},
    {"unit", "Units"},
    {"interface", "Units"},
    {"implementation", "Units"},
    {"initialization", "Units"},
    {"finalization", "Units"},
    {"try", "The try...except statement"},
    {"except", "The try...except statement"},
    {"on", "The try...except statement"},
    {"finally", "The try...finally statement"},
    {"raise", "The raise statement"},
    {"class", "Class definitions"},
    {"object", "Chapter 5 Objects"},
    {"constructor", "Class instantiation"},
    {"destructor", "Class destruction"},
    {"property", "Properties"},
    {"inherited", "Using inherited"},
    {"div", "Arithmetic operators"},
    {"mod", "Arithmetic operators"},
    {"and", "Boolean operators"},
    {"or", "Boolean operators"},
    {"not", "Boolean operators"},
    {"xor", "Boolean operators"},
    {"shl", "Logical operators"},
    {"shr", "Logical operators"},
    {"in", "Set operators"},
    {"is", "Class operators"},
    {"as", "Class operators"},
    {"nil", "Pointers"},
    {"string", "Single-byte String types"},
    {"operator", "Operator declarations"},
    {"out", "Out parameters"},
    {"forward", "Forward declared functions"},
};

const Keyword *keywordOf(const QString &word)
{
    const QByteArray key = word.toLower().toLatin1();
    for (const Keyword &k : kKeywords)
        if (key == k.word)
            return &k;
    return nullptr;
}

// The HTML page's own title.
QString titleOf(const QString &html)
{
    static const QRegularExpression title(QStringLiteral("<title>(.*?)</title>"),
                                          QRegularExpression::DotMatchesEverythingOption);
    return HelpBook::plainText(title.match(html).captured(1));
}

// The title is plain text and is escaped here; the body goes in as HTML, so callers must escape
// any plain text they put into it.
HelpDocument madePage(const QUrl &url, const QString &title, const QString &body)
{
    HelpDocument d;
    d.url = url;
    d.title = title;
    d.html = QStringLiteral("<html><head><title>%1</title></head><body><h1>%1</h1>%2</body></html>")
                 .arg(title.toHtmlEscaped(), body);
    return d;
}

// Percent-encoding keeps a character such as # or ? in the word from starting a fragment or query;
// document() decodes the word again.
QUrl wordUrl(const QString &word)
{
    return QUrl(QStringLiteral("korvane-help:word/") + QString::fromLatin1(QUrl::toPercentEncoding(word)));
}
} // namespace

// The index and the books only note their paths here and are read at first use, while the
// summaries are loaded at once. The user's guide is given to two members: one serves its sections,
// the other its message entries.
HelpLibrary::HelpLibrary(const QString &docsFolder, const QString &summariesFile)
    : m_folder(docsFolder), m_index(docsFolder), m_reference(docsFolder + QStringLiteral("/ref/ref.html")),
      m_userGuide(docsFolder + QStringLiteral("/user/user.html")),
      m_programmersGuide(docsFolder + QStringLiteral("/prog/prog.html")),
      m_messages(docsFolder + QStringLiteral("/user/user.html"))
{
    if (!summariesFile.isEmpty())
        m_summaries.load(summariesFile);
}

QString HelpLibrary::defaultFolder()
{
    // A folder set in the environment is taken as it is, without a look at what it holds.
    const QByteArray chosen = qgetenv("KORVANE_FP_DOCS");
    if (!chosen.isEmpty())
        return QString::fromLocal8Bit(chosen);
    const QDir root(QStringLiteral("/usr/share/doc/fp-docs"));
    QString best;
    QVersionNumber bestVersion;
    for (const QString &version : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QVersionNumber v = QVersionNumber::fromString(version);
        // A folder counts only with the page that isInstalled() tests for. Versions are compared
        // as numbers: 3.10.0 beats 3.2.2, though it sorts before it as text. The first folder
        // found is taken even if its name is no version.
        if (QFileInfo::exists(root.filePath(version) + QStringLiteral("/rtl/index.html")) && (best.isEmpty() || v > bestVersion)) {
            best = root.filePath(version);
            bestVersion = v;
        }
    }
    // The answer is not empty even when nothing was found, so a library made with it has a folder
    // to name on its not-installed page.
    return best.isEmpty() ? root.filePath(QStringLiteral("3.2.2")) : best;
}

QString HelpLibrary::defaultSummaries() { return installedDataFile(QStringLiteral("help.txt")); }

bool HelpLibrary::isInstalled() const { return QFileInfo::exists(m_folder + QStringLiteral("/rtl/index.html")); }

QStringList HelpLibrary::keywords()
{
    QStringList out;
    for (const Keyword &k : kKeywords)
        out.append(QString::fromLatin1(k.word));
    return out;
}

// Only the word is lowered, so units must come in lower case: "sysutils" and "IntToStr" give
// rtl/sysutils/inttostr.html. When both packages have the page, rtl wins.
QString HelpLibrary::pagePath(const QString &unit, const QString &word) const
{
    for (const QString &package : {QStringLiteral("rtl"), QStringLiteral("fcl")}) {
        const QString path = QStringLiteral("%1/%2/%3/%4.html").arg(m_folder, package, unit, word.toLower());
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
}

HelpDocument HelpLibrary::filePage(const QString &path, const QString &anchor)
{
    const QUrl url = QUrl::fromLocalFile(path);
    const std::optional<QByteArray> bytes = readSmallFile(path, kMaxPageBytes);
    // A file that cannot be read still gives a page, one that says so, and callers need no error
    // path.
    if (!bytes)
        return madePage(url, tr("Page not found"),
                        tr("<p>The page %1 cannot be read.</p>").arg(path.toHtmlEscaped()));
    HelpDocument d;
    d.url = url;
    if (!anchor.isEmpty())
        d.url.setFragment(anchor);
    // The base is the file alone, while url keeps the anchor so that Back and Forward return to
    // the same place.
    d.baseUrl = url;
    d.anchor = anchor;
    d.html = QString::fromUtf8(*bytes);
    d.title = titleOf(d.html);
    return d;
}

// Puts the word's summary, then the note, at the start of the page's body. The note is inserted as
// HTML, so its callers escape the names in it.
void HelpLibrary::addOnTop(HelpDocument &document, const QString &word, const QString &note) const
{
    QString top = m_summaries.html(word);
    if (!note.isEmpty())
        top += QStringLiteral("<p><b>%1</b></p>").arg(note);
    if (top.isEmpty())
        return;
    static const QRegularExpression body(QStringLiteral("<body[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = body.match(document.html);
    // Just after the opening body tag; a page without one gets the text at its very start.
    const qsizetype at = m.hasMatch() ? m.capturedEnd() : 0;
    document.html.insert(at, top);
}

HelpDocument HelpLibrary::notInstalled(const QString &word)
{
    HelpDocument d = madePage(
        QUrl(QStringLiteral("korvane-help:not-installed")), tr("The Free Pascal documentation is not installed"),
        tr("<p>Help shows pages of the Free Pascal documentation, which is not installed on this computer "
           "(it was looked for in %1).</p><p>Install the package <b>%2</b>, for example with "
           "<tt>sudo apt install %2</tt>, and press F1 again.</p>")
            .arg(m_folder.toHtmlEscaped(), packageName()));
    // The summaries come from a file of their own, so a word can have one even without the
    // documentation.
    addOnTop(d, word);
    return d;
}

// `word` is plain text for the search, the link and the title; `what` goes into the body as HTML
// and must arrive escaped.
HelpDocument HelpLibrary::noPage(const QString &word, const QString &what)
{
    QString body = tr("<p>The Free Pascal documentation has no page for %1.</p>").arg(what);
    const QStringList near = m_index.closeMatches(word, 8);
    if (!near.isEmpty()) {
        body += tr("<p>Did you mean:</p><ul>");
        for (const QString &name : near) {
            // A name from closeMatches() has at least one page in the index; the first one
            // supplies the unit shown.
            const HelpIndex::Page page = m_index.pages(name).value(0);
            // The fully encoded form keeps the word's escapes in the link, which leads through
            // document() to lookupWord().
            body += QStringLiteral("<li><a href=\"%1\">%2</a> (%3)</li>")
                        .arg(wordUrl(name).toString(QUrl::FullyEncoded), name.toHtmlEscaped(), page.unit);
        }
        body += QStringLiteral("</ul>");
    }
    HelpDocument d = madePage(wordUrl(word), tr("No help for \"%1\"").arg(word), body);
    addOnTop(d, word);
    return d;
}

HelpDocument HelpLibrary::lookupWord(const QString &word, const QStringList &units)
{
    // Stored before any return, because document() repeats word lookups with these units.
    m_units = units;
    if (!isInstalled())
        return notInstalled(word);
    if (word.trimmed().isEmpty())
        return noPage(word, tr("an empty word: put the cursor on a word first"));
    // A reserved word whose section is not found is looked up further like any other word.
    if (const Keyword *k = keywordOf(word)) {
        const QString id = m_reference.sectionWithTitle(QString::fromLatin1(k->section));
        HelpDocument d;
        if (!id.isEmpty() && m_reference.section(id, d)) {
            // section() set the book's file URL; the word's URL replaces it, so going back runs
            // this lookup again and adds the summary again.
            d.url = wordUrl(word);
            addOnTop(d, word);
            return d;
        }
    }
    // The unit named last hides those before it; the system unit comes last.
    for (auto it = units.crbegin(); it != units.crend(); ++it) {
        const QString path = pagePath(*it, word);
        if (!path.isEmpty()) {
            HelpDocument d = filePage(path);
            d.url = wordUrl(word);
            addOnTop(d, word);
            return d;
        }
    }
    // Reached only when none of the given units has a page for the word, which is what the note
    // below tells the user.
    const QList<HelpIndex::Page> elsewhere = m_index.pages(word);
    if (!elsewhere.isEmpty()) {
        const HelpIndex::Page &page = elsewhere.first();
        HelpDocument d = filePage(m_folder + QLatin1Char('/') + page.path);
        d.url = wordUrl(word);
        addOnTop(d, word,
                 tr("%1 is declared in the unit %2, which this program does not use: add %2 to its uses clause "
                    "(uses %2;).")
                     .arg(page.name.toHtmlEscaped(), page.unit));
        return d;
    }
    return noPage(word, QStringLiteral("\"%1\"").arg(word.toHtmlEscaped()));
}

HelpDocument HelpLibrary::ownDeclaration(const QString &word, const QString &heading, const QString &where)
{
    // The word goes plain into the title, which madePage() escapes, and escaped into the body;
    // escaping it twice would show entities such as &lt; as text.
    HelpDocument d = madePage(QUrl(QStringLiteral("korvane-help:own/") + QString::fromLatin1(QUrl::toPercentEncoding(word))),
                              tr("%1: declared in your own code").arg(word),
                              tr("<p>%1 is not part of Free Pascal: it is declared in %2:</p><pre>%3</pre>")
                                  .arg(word.toHtmlEscaped(), where.toHtmlEscaped(), heading.toHtmlEscaped()));
    return d;
}

HelpDocument HelpLibrary::lookupMember(const QString &member, const QStringList &types, const QStringList &units)
{
    m_units = units;
    if (!isInstalled())
        return notInstalled(member);
    // Member pages are named type.member: "TStringList" with "Add" looks for tstringlist.add.html.
    // Each type is tried in all units before the next type, so the order of the types decides
    // which page is shown.
    for (const QString &type : types) {
        for (auto unit = units.crbegin(); unit != units.crend(); ++unit) {
            const QString path = pagePath(*unit, type + QLatin1Char('.') + member);
            if (!path.isEmpty()) {
                HelpDocument d = filePage(path);
                // The file's URL is kept, unlike for words: a word URL would look up the bare
                // member and lose its type.
                d.url = QUrl::fromLocalFile(path);
                return d;
            }
        }
    }
    // With no page for the member under these types, its bare name may still be a word with a
    // page.
    return lookupWord(member, units);
}

HelpDocument HelpLibrary::lookupMessage(const QString &line)
{
    if (!isInstalled())
        return notInstalled(QString());
    HelpDocument d;
    // A negative number means no entry matched; that case and an entry that cannot be made into a
    // page both end on the page below.
    const int entry = m_messages.find(line);
    if (entry >= 0 && m_messages.entry(entry, d))
        return d;
    return madePage(QUrl(QStringLiteral("korvane-help:message")), tr("No help for this message"),
                    tr("<p>The user's guide of Free Pascal has no entry for the message</p><pre>%1</pre>")
                        .arg(line.toHtmlEscaped()));
}

HelpDocument HelpLibrary::document(const QUrl &url)
{
    if (url.scheme() == QLatin1String("korvane-help")) {
        // These URLs have no slash after the scheme: korvane-help:word/writeln has the path
        // "word/writeln", and skipping five characters leaves "writeln". "message/" takes eight.
        const QString path = url.path();
        if (path.startsWith(QLatin1String("word/")))
            return lookupWord(QUrl::fromPercentEncoding(path.mid(5).toLatin1()), m_units);
        HelpDocument d;
        if (path.startsWith(QLatin1String("message/")) && m_messages.entry(path.mid(8).toInt(), d))
            return d;
        return notInstalled(QString());
    }
    // Only local files are read; a web address ends here with a page-not-found title.
    if (!url.isLocalFile())
        return madePage(url, tr("Page not found"), {});
    // Both sides are made absolute, so a book still matches when the documentation folder was
    // given as a relative path.
    const QString path = QFileInfo(url.toLocalFile()).absoluteFilePath();
    // A link into one of the large books opens just the section that holds its anchor. If the book
    // gives no section, the file is shown like any other page.
    for (HelpBook *book : {&m_reference, &m_userGuide, &m_programmersGuide}) {
        HelpDocument d;
        if (QFileInfo(book->path()).absoluteFilePath() == path && book->section(url.fragment(), d))
            return d;
    }
    // A routine's page reached by a link gets its summary too (strtoint.html).
    HelpDocument d = filePage(path, url.fragment());
    // completeBaseName() cuts only the last suffix: tstringlist.add.html gives "tstringlist.add".
    addOnTop(d, QFileInfo(path).completeBaseName());
    return d;
}
