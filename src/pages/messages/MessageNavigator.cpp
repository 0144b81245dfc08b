/*
 * Turns the message lines of a compile into places in source files and leads the user to them.
 * collect() reads the finished lines once, resolves the files they name and marks the open pages;
 * the show methods and step() then choose a message, and showPlace() and goTo() select its row,
 * open the page and show the line. Where the mistake was found elsewhere than the compiler says,
 * that spot is used, unless the compiler's own is asked for. Places hold row numbers, so they are
 * dropped when the model is reset or loses rows. File lines are shifted by the banner lines a page
 * shows above them.
 */
#include "pages/messages/MessageNavigator.h"

#include "pages/messages/MessageExplainer.h"
#include "pages/messages/MessageModel.h"
#include "pages/messages/MessageList.h"
#include "pages/messages/MessagePage.h"
#include "pages/messages/PageSources.h"
#include "editor/EditorControl.h"
#include "editor/EditorErrorLine.h"
#include "editor/EditorMessageMarks.h"
#include "desktop/Errors.h"
#include "explain/MistakeFinder.h"
#include "explain/SourceFiles.h"
#include "files/FileNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace {
EditorMessageMarks::Kind markOf(CompilerMessage::Kind kind)
{
    switch (kind) {
    case CompilerMessage::Kind::Error:
    case CompilerMessage::Kind::Fatal: return EditorMessageMarks::Kind::Error;
    case CompilerMessage::Kind::Warning: return EditorMessageMarks::Kind::Warning;
    case CompilerMessage::Kind::Hint:
    case CompilerMessage::Kind::Note: return EditorMessageMarks::Kind::Hint;
    }
    // Reached only by a value outside the enumeration, which is then marked as an error.
    return EditorMessageMarks::Kind::Error;
}

// The compiler's summary at the end of a module ("There were 1 errors
// compiling module, stopping") names a line past the mistakes: no place.
constexpr int kSummaryNumber = 10026;
// Errors after this many are marked where the compiler puts them, without a search. The count
// starts anew for each page marked.
constexpr int kDiagnosedMarks = 100;
} // namespace

// The lines are taken once, here: if the page's list later shows another page's lines, this
// navigator keeps to these.
MessageNavigator::MessageNavigator(MessagePage *page, QObject *parent)
    : QObject(parent), m_window(page), m_lines(page->messages()->messageLines())
{
    // Messages that leave the window take their places along (the marks stay).
    auto forget = [this] {
        m_places.clear();
        m_current = -1;
    };
    connect(m_lines, &QAbstractItemModel::modelReset, this, forget);
    connect(m_lines, &QAbstractItemModel::rowsRemoved, this, forget);
}

void MessageNavigator::clear()
{
    m_places.clear();
    m_current = -1;
    m_folder.clear();
    m_window->textEditor()->messageMarks()->clear();
    m_window->textEditor()->errorLine()->clear();
    for (MessagePage *page : std::exchange(m_markedPages, {})) {
        // A page marked earlier may have been closed since, so it is touched only while it is
        // still among the open ones.
        if (isOpen(page)) {
            page->textEditor()->messageMarks()->clear();
            page->textEditor()->errorLine()->clear();
        }
    }
}

void MessageNavigator::collect(const QString &folder)
{
    clear();
    // Must follow clear(), which empties m_folder; resolve() needs the folder in the loop below.
    m_folder = folder;
    const int count = m_lines->count();
    CompilerMessage message;
    // A heavy output names few files many times: each is resolved once.
    QHash<QString, QString> resolved;
    for (int row = 0; row < count; ++row) {
        // Every place ends in ") " before its kind: the other lines (most of
        // a heavy output) are passed over on their bytes, with no decoding.
        if (!m_lines->lines().bytes(row).contains(QByteArrayView(") "))
            || !parseCompilerMessage(m_lines->lineText(row), message))
            continue;
        if (message.number == kSummaryNumber)
            continue;
        auto path = resolved.constFind(message.file);
        if (path == resolved.cend())
            path = resolved.insert(message.file, resolve(message.file));
        // This changes only what the row shows and emits dataChanged(), not a reset, so the places
        // gathered so far stay. The place itself keeps the message as parsed.
        if (message.number == 2002)
            showCharacterAsWritten(message, *path, row);
        m_places.push_back(Place{row, message, *path});
    }
    MessagePages *pages = m_window->pages();
    // Runs after the loop because each page is checked against the complete list of places.
    for (int i = 0; i < pages->pageCount(); ++i)
        markPage(pages->messagePage(i));
    // A compile without places leaves the earlier navigator as the latest, so forPage() can still
    // offer its messages.
    if (!m_places.empty())
        pages->setLatestNavigator(this);
}

// The pointer is only compared, never followed, so a page that is already closed may be passed.
bool MessageNavigator::isOpen(const MessagePage *page) const
{
    const MessagePages *pages = m_window->pages();
    for (int i = 0; i < pages->pageCount(); ++i)
        if (pages->messagePage(i) == page)
            return true;
    return false;
}

void MessageNavigator::markPage(MessagePage *page)
{
    // goTo() comes here at each visit to another page, and a second run would add the same marks
    // again. The window's own page needs no such check: collect() marks it once, after clear() has
    // removed the old marks.
    if (page != m_window && std::find(m_markedPages.begin(), m_markedPages.end(), page) != m_markedPages.end())
        return;
    const QString file = QDir::cleanPath(page->fileName());
    if (page->fileName().isEmpty())
        return;
    EditorControl *editor = page->textEditor();
    const int above = page->bannerLinesAbove();
    bool marked = false;
    const ExplanationCatalogue *catalogue = m_window->pages()->explanations();
    int diagnosed = 0;
    for (const Place &place : m_places) {
        // An error's mark goes where its mistake was found (for the first
        // errors: a compiler that writes thousands costs no search each).
        QString path = place.path;
        int line = place.message.line;
        // The mistake is looked for before the files are compared, since it may lie in this page
        // although the message names another file, or the reverse. The counter therefore rises for
        // errors of every file, not just this page's.
        if ((place.message.kind == CompilerMessage::Kind::Error || place.message.kind == CompilerMessage::Kind::Fatal)
            && ++diagnosed <= kDiagnosedMarks)
            if (const Diagnosis *found = MessageExplainer::diagnose(m_lines, place.row, catalogue);
                found && found->found() && found->line > 0 && !found->file.isEmpty()) {
                path = found->file;
                line = found->line;
            }
        if (!sameFileName(file, path))
            continue;
        editor->messageMarks()->add(line + above, markOf(place.message.kind), place.message.text);
        marked = true;
    }
    // Remembered so that clear() can remove the marks; a page that got none is not listed.
    if (marked && page != m_window)
        m_markedPages.emplace_back(page);
}

// Sets m_current, so that step() goes on from the error shown. Without an error it returns false
// and the current message stays.
bool MessageNavigator::showFirstError()
{
    for (int i = 0; i < placeCount(); ++i) {
        const Place &place = m_places[size_t(i)];
        if (place.message.kind == CompilerMessage::Kind::Error || place.message.kind == CompilerMessage::Kind::Fatal) {
            m_current = i;
            showPlace(place.message, place.row);
            return true;
        }
    }
    return false;
}

// Works like showFirstError(), but a warning counts only if MistakeFinder holds its number to
// matter, so the first one shown may not be the first in the list.
bool MessageNavigator::showFirstWarningThatMatters()
{
    for (int i = 0; i < placeCount(); ++i) {
        const Place &place = m_places[size_t(i)];
        if (place.message.kind == CompilerMessage::Kind::Warning && MistakeFinder::warningMatters(place.message.number)) {
            m_current = i;
            showPlace(place.message, place.row);
            return true;
        }
    }
    return false;
}

// Parses the row afresh instead of looking it up in m_places, and leaves m_current alone: a
// following step() goes on from the message that was current before.
bool MessageNavigator::showCompilerPlace(int row)
{
    CompilerMessage message;
    if (row < 0 || row >= m_lines->count() || !parseCompilerMessage(m_lines->lineText(row), message))
        return false;
    showPlace(message, row, true);
    return true;
}

// Puts the source's own character in place of the replacement character that decoding left in the
// row. Without the source text, a column or such a character, the row stays as it is.
void MessageNavigator::showCharacterAsWritten(const CompilerMessage &message, const QString &path, int row)
{
    const SourceFiles *sources = m_lines->sources();
    const SourceText *text = sources ? sources->text(path) : nullptr;
    const QString shown = m_lines->shownText(row);
    if (!text || message.column < 1 || !shown.contains(QChar(QChar::ReplacementCharacter)))
        return;
    const QByteArray bytes = text->lineBytes(message.line);
    // The column counts bytes from 1, so the character starts at index column - 1 and this is the
    // index after it. The loop adds UTF-8 continuation bytes, those of the form 10xxxxxx: for a
    // two-byte letter at column 5, end goes from 5 to 6 and the bytes at 4 and 5 are taken.
    qsizetype end = message.column;
    while (end < bytes.size() && (uchar(bytes.at(end)) & 0xc0) == 0x80)
        ++end;
    const QString letter = QString::fromUtf8(bytes.mid(message.column - 1, end - message.column + 1));
    // Empty when the column lies past the line's end, and with a replacement character when the
    // source is not valid UTF-8 there. Neither would improve the row.
    if (letter.isEmpty() || letter.contains(QChar(QChar::ReplacementCharacter)))
        return;
    QString fixed = shown;
    fixed.replace(fixed.indexOf(QChar(QChar::ReplacementCharacter)), 1, letter);
    m_lines->setShownText(row, fixed);
}

int MessageNavigator::currentRow() const
{
    return m_current >= 0 && m_current < placeCount() ? m_places[size_t(m_current)].row : -1;
}

bool MessageNavigator::showRow(int row)
{
    CompilerMessage message;
    if (row < 0 || row >= m_lines->count() || !parseCompilerMessage(m_lines->lineText(row), message))
        return false;
    // A message that collect() left out, such as the compiler's summary, is still shown, but
    // m_current then stays where it was.
    for (int i = 0; i < placeCount(); ++i)
        if (m_places[size_t(i)].row == row)
            m_current = i;
    showPlace(message, row);
    return true;
}

void MessageNavigator::step(bool backwards)
{
    if (m_places.empty())
        return;
    // -1 stands before the first message: forwards leads to place 0, backwards to -2 and so to the
    // status text. There is no wrapping, and at either end m_current stays, so the other direction
    // goes on from the same message.
    const int next = backwards ? m_current - 1 : m_current + 1;
    if (next < 0 || next >= placeCount() || (backwards && m_current < 0)) {
        m_window->pages()->showStatus(backwards ? tr("No earlier message") : tr("No further message"));
        return;
    }
    m_current = next;
    const Place &place = m_places[size_t(next)];
    showPlace(place.message, place.row);
}

// The page's own messages come first. A page without any falls back to the latest navigator, which
// lets stepping continue in a page that a message led to. Null when neither has places.
MessageNavigator *MessageNavigator::forPage(MessagePage *page)
{
    if (MessageNavigator *own = page ? page->navigator() : nullptr; own && own->hasPlaces())
        return own;
    MessageNavigator *latest = page ? page->pages()->latestNavigator() : nullptr;
    return latest && latest->hasPlaces() ? latest : nullptr;
}

QString MessageNavigator::resolve(const QString &file) const
{
    // A file named by its bare name is where the compiler compiled it.
    if (const SourceFiles *sources = m_lines->sources())
        if (const QString found = sources->resolve(file); !found.isEmpty())
            return found;
    // Next comes the folder given to collect(), then the window's. An absolute name ignores the
    // folder, and cleanPath() folds "sub/../rt.pas" into "rt.pas", so that names compare alike.
    QString folder = m_folder;
    if (folder.isEmpty())
        folder = m_window->folder();
    return QDir::cleanPath(QDir(folder).absoluteFilePath(file));
}

// A page without a file name owns no file, so a message then leads to another page.
bool MessageNavigator::isOwnFile(const QString &path) const
{
    const QString own = m_window->fileName();
    return !own.isEmpty() && sameFileName(QDir::cleanPath(own), path);
}

void MessageNavigator::selectRow(int row)
{
    // In every list that shows these messages: the page's own, and those
    // of the pages its messages led to.
    MessagePages *pages = m_window->pages();
    for (int i = 0; i < pages->pageCount(); ++i) {
        MessageList *list = pages->messagePage(i)->messages();
        if (list->messageLines() != m_lines)
            continue;
        list->setCurrentIndex(list->model()->index(row, 0));
        list->scrollTo(list->currentIndex());
    }
}

void MessageNavigator::showPlace(const CompilerMessage &message, int row, bool asWritten)
{
    // Done first, so the message is selected even when its file turns out to be missing.
    selectRow(row);
    const Diagnosis *found = asWritten ? nullptr
                                       : MessageExplainer::diagnose(m_lines, row, m_window->pages()->explanations());
    // A diagnosis without a line or a file cannot be gone to; the compiler's place is used
    // instead.
    if (found && found->found() && found->line > 0 && !found->file.isEmpty())
        goTo(found->file, found->line, found->column, row);
    else
        goTo(resolve(message.file), message.line, message.column, row);
}

// The path and numbers come as copies, because the diagnosis they are read from may go when
// setSources() below clears the model's diagnoses.
void MessageNavigator::goTo(QString path, int fileLine, int column, int row)
{
    if (!QFileInfo(path).isFile()) {
        m_window->pages()->showStatus(tr("File \"%1\" does not exist.").arg(path));
        return;
    }
    MessagePage *target = isOwnFile(path) ? m_window : m_window->pages()->openMessagePage(path);
    if (!target)
        return;
    // A page opened just now may show lines above the file's (a banner not
    // saved yet): the explanations count their line numbers as it does.
    if (const SourceFiles *sources = m_lines->sources();
        sources && target->bannerLinesAbove() != sources->linesAbove(QDir::cleanPath(path)))
        m_lines->setSources(pageSources(m_window, m_folder, *m_lines));
    EditorControl *editor = target->textEditor();
    // Both calls below that take a line need the page's count; the column needs no shift.
    const int line = fileLine + target->bannerLinesAbove();
    // The messages stay in view in the page they led to; a page opened for
    // them gets its marks.
    if (target != m_window) {
        // The page's list takes these lines over only in showMessagesOf(), so the row is selected
        // once more after it: the call in showPlace() passed this list by.
        markPage(target);
        target->showMessagesOf(m_window);
        selectRow(row);
    }
    target->activate();
    editor->setFocus(Qt::OtherFocusReason);
    target->showErrorLine(line, column);
    // Without a column there is nothing to bring into view sideways.
    if (column > 0)
        editor->ensureFileColumnVisible(line, column);
}

// Lists each file once, in the order of its first message. These are the files the compiler named,
// even where the mistake was found in another one.
QStringList MessageNavigator::namedFiles() const
{
    QStringList files;
    for (const Place &place : m_places)
        if (!place.path.isEmpty() && !files.contains(place.path))
            files << place.path;
    return files;
}
