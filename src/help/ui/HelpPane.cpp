/*
 * Shows help documents in a text browser and keeps a bounded history of them. An editor position,
 * a compiler message, a search or a followed link becomes a HelpDocument through the library, then
 * passes through showDocument(), which updates the history, and display(), which draws the page at
 * m_at. Back and Forward only move m_at and draw again. F1 in an editor also stores that page's
 * units in m_units, which later searches use.
 */
#include "help/ui/HelpPane.h"

#include "desktop/ShellOpen.h"
#include "editor/EditorCompletion.h"
#include "editor/EditorControl.h"
#include "editor/EditorView.h"
#include "help/HelpLibrary.h"
#include "pascal/PascalTokenizer.h"
#include "pascal/PascalUses.h"

#include <QCompleter>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStringListModel>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

using SB = QsciScintillaBase;

namespace {
// Lets current() return a reference while the history is empty.
const HelpDocument kNone;

// A declaration as its source would write it: "function Total(S: TShelf): Integer".
QString describe(const PascalDeclaration &d)
{
    using Kind = PascalDeclaration::Kind;
    // A type that starts with @ counts as none here, so a variable with one is described by its
    // name alone.
    const QString type = d.type.startsWith(QLatin1Char('@')) ? QString() : d.type;
    switch (d.kind) {
    case Kind::Routine:
    case Kind::Method: {
        // The type only picks the word and is not appended, so a result type shows only if the
        // signature holds it.
        const QString word = d.isConstructor ? QStringLiteral("constructor")
                             : type.isEmpty() ? QStringLiteral("procedure")
                                              : QStringLiteral("function");
        return word + QLatin1Char(' ') + d.name + d.signature;
    }
    case Kind::Type:
        return QStringLiteral("type ") + d.name;
    case Kind::Constant:
        return QStringLiteral("const ") + d.name + (type.isEmpty() ? QString() : QStringLiteral(": ") + type);
    case Kind::Variable:
        return QStringLiteral("var ") + d.name + (type.isEmpty() ? QString() : QStringLiteral(": ") + type);
    case Kind::Parameter:
        return HelpPane::tr("parameter %1").arg(d.name) + (type.isEmpty() ? QString() : QStringLiteral(": ") + type);
    case Kind::Field:
    case Kind::Property:
        return d.name + (type.isEmpty() ? QString() : QStringLiteral(": ") + type);
    }
    return d.name;
}
} // namespace

HelpPane::HelpPane(HelpLibrary *library, QWidget *parent)
    : QWidget(parent), m_library(library), m_back(new QToolButton(this)), m_forward(new QToolButton(this)),
      m_search(new QLineEdit(this)), m_browser(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("helpPane"));
    m_back->setArrowType(Qt::LeftArrow);
    m_back->setToolTip(tr("Back"));
    m_forward->setArrowType(Qt::RightArrow);
    m_forward->setToolTip(tr("Forward"));
    m_search->setPlaceholderText(tr("Search the reference"));
    m_search->setClearButtonEnabled(true);
    // The browser then just reports clicks through anchorClicked, and openLink() decides where
    // each one leads.
    m_browser->setOpenLinks(false);
    // The pages Korvane writes itself (sections of the books, messages'
    // entries, "no page") read like the documentation's own.
    m_browser->document()->setDefaultStyleSheet(defaultStyleSheet());
    m_browser->setObjectName(QStringLiteral("helpBrowser"));

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(m_back);
    bar->addWidget(m_forward);
    bar->addWidget(m_search, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(bar);
    layout->addWidget(m_browser, 1);

    connect(m_back, &QToolButton::clicked, this, &HelpPane::back);
    connect(m_forward, &QToolButton::clicked, this, &HelpPane::forward);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &HelpPane::openLink);
    connect(m_search, &QLineEdit::returnPressed, this, [this] { search(m_search->text()); });
    // textEdited is sent for typing and not for text set by code, so the names are gathered at the
    // first edit by the user.
    connect(m_search, &QLineEdit::textEdited, this, &HelpPane::fillCompleter);
    // Comes after the style sheet is set, because Qt applies a default style sheet only to HTML
    // set later.
    display();
}

QString HelpPane::defaultStyleSheet()
{
    return QStringLiteral("body { font-family: sans-serif; font-size: 14px } pre, tt { font-family: monospace }");
}

const HelpDocument &HelpPane::current() const { return m_at >= 0 ? m_history[m_at] : kNone; }

void HelpPane::fillCompleter()
{
    if (m_completer)
        return;
    QStringList names = m_library->index().names();
    names += HelpLibrary::keywords();
    names.removeDuplicates();
    m_completer = new QCompleter(names, this);
    m_completer->setCaseSensitivity(Qt::CaseInsensitive);
    m_completer->setFilterMode(Qt::MatchStartsWith);
    m_search->setCompleter(m_completer);
    connect(m_completer, qOverload<const QString &>(&QCompleter::activated), this, &HelpPane::search);
    // The completer is attached while the first edit is still being handled, so that edit's prefix
    // and list have to be given by hand; the line edit sees to later ones.
    m_completer->setCompletionPrefix(m_search->text());
    m_completer->complete();
}

void HelpPane::helpOnEditor(EditorControl *editor)
{
    EditorView *view = editor->view();
    const QByteArray text = editor->textBytes();
    m_units = pascalUsedUnits(text.constData(), int(text.size()));
    QString word = editor->selectedText().trimmed();
    long start = 0;
    // No selection, a blank one or one over several lines falls back to the word around the caret.
    if (word.isEmpty() || word.contains(QLatin1Char('\n'))) {
        const long caret = view->send(SB::SCI_GETCURRENTPOS);
        start = view->send(SB::SCI_WORDSTARTPOSITION, static_cast<unsigned long>(caret), 1);
        const long end = view->send(SB::SCI_WORDENDPOSITION, static_cast<unsigned long>(caret), 1);
        // Scintilla positions count bytes, so the range is cut first and decoded from UTF-8
        // afterwards.
        word = QString::fromUtf8(view->characters(start, end - start), int(end - start));
    } else {
        start = view->send(SB::SCI_GETSELECTIONSTART);
    }
    // Unit.Name: the page of that unit first.
    if (start > 1 && view->send(SB::SCI_GETCHARAT, static_cast<unsigned long>(start - 1)) == '.') {
        // With crt.clrscr at the start of the text, start is 4 and the dot is at 3, so unitStart
        // is 0 and the three bytes from there give crt.
        const long unitStart = view->send(SB::SCI_WORDSTARTPOSITION, static_cast<unsigned long>(start - 1), 1);
        const QString unit =
            QString::fromUtf8(view->characters(unitStart, start - 1 - unitStart), int(start - 1 - unitStart)).toLower();
        // The unit named last is searched first, hence the move to the end. A name before the dot
        // that is no used unit, such as a variable, changes nothing. The new order also holds for
        // the search field until F1 is next pressed in an editor.
        if (m_units.contains(unit)) {
            m_units.removeAll(unit);
            m_units.append(unit);
        }
    }
    // A name of the learner's own code is theirs, even where a unit has one.
    EditorCompletion::Declared own;
    // Reserved words and keywords skip the search for a declaration and go on to the library. For
    // other names findDeclaration() fills own, which is read only when it succeeds.
    if (!HelpLibrary::keywords().contains(word.toLower()) && !isPascalReservedWord(word.toLatin1().constData(), int(word.size()))
        && editor->completion()->findDeclaration(word, start, own)) {
        showDocument(m_library->ownDeclaration(word, describe(own.declaration),
                                               own.unit.isEmpty()
                                                   ? tr("your program, line %1").arg(own.line)
                                                   : tr("your unit %1, line %2").arg(own.unit).arg(own.line)));
        return;
    }
    // A method or property of an installed unit's class (List.Add).
    const QStringList types = editor->completion()->installedTypesBefore(start);
    // Tried before the plain lookup, so that a member is first looked for in its own class.
    if (!types.isEmpty()) {
        showDocument(m_library->lookupMember(word, types, m_units));
        return;
    }
    showDocument(m_library->lookupWord(word, m_units));
}

void HelpPane::helpOnMessage(const QString &line) { showDocument(m_library->lookupMessage(line)); }

void HelpPane::search(const QString &word)
{
    // A blank search leaves the shown page as it is.
    if (!word.trimmed().isEmpty())
        showDocument(m_library->lookupWord(word.trimmed(), m_units));
}

void HelpPane::showDocument(const HelpDocument &document)
{
    // The same page asked for again (Enter after a choice of the search
    // field's list) is one step of the history, not two.
    if (m_at >= 0 && m_history[m_at].url == document.url) {
        // Stored again because the content or anchor may differ under the same address. m_at does
        // not move, so the pages ahead stay reachable.
        m_history[m_at] = document;
        display();
        return;
    }
    // A new page drops those ahead of the current one: with A, B, C and m_at at 0, showing D
    // leaves A, D and m_at at 1.
    while (m_history.size() > m_at + 1)
        m_history.removeLast();
    m_history.append(document);
    // Each call adds at most one page, so removing one is enough: the 51st pushes out the oldest
    // and m_at stays at 49.
    if (m_history.size() > kHistory)
        m_history.removeFirst();
    m_at = int(m_history.size()) - 1;
    display();
}

void HelpPane::back()
{
    if (canGoBack()) {
        --m_at;
        display();
    }
}

void HelpPane::forward()
{
    if (canGoForward()) {
        ++m_at;
        display();
    }
}

void HelpPane::display()
{
    m_back->setEnabled(canGoBack());
    m_forward->setEnabled(canGoForward());
    // The opening hint is not a page, so documentShown is not emitted for it.
    if (m_at < 0) {
        m_browser->setHtml(tr("<p>Press F1 on a word of your program, or on a compiler message, to read "
                              "what it means here.</p>"));
        return;
    }
    const HelpDocument &d = m_history[m_at];
    // Set before the HTML, so that relative resources such as images are looked for from the
    // page's own place.
    m_browser->document()->setBaseUrl(d.baseUrl);
    m_browser->setHtml(d.html);
    // Scrolling has to follow setHtml(), as the anchor exists only once the new content is in.
    if (!d.anchor.isEmpty())
        m_browser->scrollToAnchor(d.anchor);
    emit documentShown();
}

void HelpPane::openLink(const QUrl &link)
{
    // A relative link counts from the shown page: clrscr.html on rtl/crt/index.html leads to
    // rtl/crt/clrscr.html.
    const QUrl url = current().baseUrl.resolved(link);
    if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) {
        shellOpen(url.toString());
        return;
    }
    // A place on the page shown: scrolled to, not read again.
    const QString fragment = link.fragment();
    // HTML marks a place by id or by name, so both are looked for. If the page has neither, as
    // when it holds just one section of a book, the resolved address goes to the library below.
    // Scrolling within the page adds no step to the history.
    if (link.toString().startsWith(QLatin1Char('#'))
        && (current().html.contains(QStringLiteral("id=\"%1\"").arg(fragment))
            || current().html.contains(QStringLiteral("name=\"%1\"").arg(fragment)))) {
        m_browser->scrollToAnchor(fragment);
        return;
    }
    showDocument(m_library->document(url));
}
