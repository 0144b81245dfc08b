/*
 * Turns compiler output into places in source files and leads the user from one to the next.
 * collect() parses the message lines into m_places, each with its row, message and resolved path,
 * and marks them in the open pages. showFirstError(), showRow() and step() each choose a message
 * and hand it to showPlace(), which selects its row and brings up its file. m_current is an index
 * into m_places, not a row, and is -1 while none is chosen.
 */
#include "pages/MessageNavigator.h"

#include "pages/messages/MessageLines.h"
#include "pages/messages/MessageList.h"
#include "pages/PageManager.h"
#include "pages/PageHost.h"
#include "pages/PageWindow.h"
#include "editor/EditorControl.h"
#include "editor/EditorErrorLine.h"
#include "editor/EditorMessageMarks.h"
#include "desktop/Errors.h"
#include "files/FileNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace {
// Fatal errors share the error mark and notes share the hint mark; a value outside the listed
// cases counts as an error.
EditorMessageMarks::Kind markOf(CompilerMessage::Kind kind)
{
    switch (kind) {
    case CompilerMessage::Kind::Error:
    case CompilerMessage::Kind::Fatal: return EditorMessageMarks::Kind::Error;
    case CompilerMessage::Kind::Warning: return EditorMessageMarks::Kind::Warning;
    case CompilerMessage::Kind::Hint:
    case CompilerMessage::Kind::Note: return EditorMessageMarks::Kind::Hint;
    }
    return EditorMessageMarks::Kind::Error;
}

} // namespace

MessageNavigator::MessageNavigator(PageWindow *window)
    : QObject(window), m_window(window), m_lines(window->messageList()->messageLines())
{
    // Messages that leave the window take their places along (the marks stay).
    auto forget = [this] {
        m_places.clear();
        m_current = -1;
    };
    // Places hold row numbers, which would point at other lines once the model is reset or loses
    // rows.
    connect(m_lines, &QAbstractItemModel::modelReset, this, forget);
    connect(m_lines, &QAbstractItemModel::rowsRemoved, this, forget);
}

void MessageNavigator::clear()
{
    m_places.clear();
    m_current = -1;
    m_folder.clear();
    m_window->editor()->messageMarks()->clear();
    m_window->editor()->errorLine()->clear();
    // The exchange empties the member before the loop runs. Pages destroyed since they were marked
    // have become null pointers and are passed over.
    for (const QPointer<PageWindow> &page : std::exchange(m_markedPages, {})) {
        if (page) {
            page->editor()->messageMarks()->clear();
            page->editor()->errorLine()->clear();
        }
    }
}

void MessageNavigator::collect(const QString &folder)
{
    clear();
    // Set only after clear(), which empties it, and before resolve() reads it in the loop.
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
        auto path = resolved.constFind(message.file);
        if (path == resolved.cend())
            path = resolved.insert(message.file, resolve(message.file));
        m_places.push_back(Place{row, message, *path});
    }
    PageManager *manager = m_window->manager();
    for (int i = 0; i < manager->pageCount(); ++i)
        markPage(manager->page(i));
    if (!m_places.empty())
        manager->setLatestNavigator(this);
}

void MessageNavigator::markPage(PageWindow *page)
{
    // A page already listed is not given its marks a second time. The own window is never listed,
    // as clear() wipes its marks directly.
    if (page != m_window && std::find(m_markedPages.begin(), m_markedPages.end(), page) != m_markedPages.end())
        return;
    const QString file = QDir::cleanPath(page->fileName());
    if (page->fileName().isEmpty())
        return;
    EditorControl *editor = page->editor();
    const int above = page->unsavedBannerLines();
    bool marked = false;
    for (const Place &place : m_places) {
        if (!sameFileName(file, place.path))
            continue;
        editor->messageMarks()->add(place.message.line + above, markOf(place.message.kind), place.message.text);
        marked = true;
    }
    if (marked && page != m_window)
        m_markedPages.emplace_back(page);
}

// True means that an error was found, even if showPlace() could not open its file. m_current is
// set first, so step() goes on from this error.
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

int MessageNavigator::currentRow() const
{
    return m_current >= 0 && m_current < placeCount() ? m_places[size_t(m_current)].row : -1;
}

bool MessageNavigator::showRow(int row)
{
    CompilerMessage message;
    // The line is parsed afresh, so the row need not be among the places; if it is not, m_current
    // stays where it was.
    if (row < 0 || row >= m_lines->count() || !parseCompilerMessage(m_lines->lineText(row), message))
        return false;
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
    // From -1 a forward step reaches place 0, while a backward one is refused. With 3 places and
    // m_current 2, a forward step gives 3, which only sets the status text and leaves m_current at
    // 2.
    const int next = backwards ? m_current - 1 : m_current + 1;
    if (next < 0 || next >= placeCount() || (backwards && m_current < 0)) {
        if (PageHost *host = m_window->host())
            host->setStatusText(backwards ? QStringLiteral("No earlier message")
                                          : QStringLiteral("No further message"));
        return;
    }
    m_current = next;
    const Place &place = m_places[size_t(next)];
    showPlace(place.message, place.row);
}

// The page's own places come first; a page without them falls back on the latest navigator. Null
// when neither has places.
MessageNavigator *MessageNavigator::forPage(PageWindow *window)
{
    if (MessageNavigator *own = window ? window->messageNavigator() : nullptr; own && own->hasPlaces())
        return own;
    MessageNavigator *latest = window ? window->manager()->latestNavigator() : nullptr;
    return latest && latest->hasPlaces() ? latest : nullptr;
}

QString MessageNavigator::resolve(const QString &file) const
{
    QString folder = m_folder;
    if (folder.isEmpty())
        folder = m_window->fileDir();
    // An absolute name ignores the folder. With folder /w/src, ../a.pas becomes /w/a.pas.
    return QDir::cleanPath(QDir(folder).absoluteFilePath(file));
}

bool MessageNavigator::isOwnFile(const QString &path) const
{
    const QString own = m_window->fileName();
    return !own.isEmpty() && sameFileName(QDir::cleanPath(own), path);
}

void MessageNavigator::selectRow(int row)
{
    // In every list that shows these messages: the page's own, and those
    // of the pages its messages led to.
    PageManager *manager = m_window->manager();
    for (int i = 0; i < manager->pageCount(); ++i) {
        MessageList *list = manager->page(i)->messageList();
        if (list->messageLines() != m_lines)
            continue;
        list->setCurrentIndex(list->model()->index(row, 0));
        list->scrollTo(list->currentIndex());
    }
}

void MessageNavigator::showPlace(const CompilerMessage &message, int row)
{
    // Selected before the file is looked for, so the row is highlighted even when the file is
    // missing.
    selectRow(row);

    PageHost *host = m_window->host();
    const QString path = resolve(message.file);
    if (!QFileInfo(path).isFile()) {
        if (host)
            host->setStatusText(QStringLiteral("File \"%1\" does not exist.").arg(path));
        return;
    }
    QPointer<PageWindow> target;
    if (isOwnFile(path))
        target = m_window;
    else if (host)
        target = host->openFile(path);
    if (!target)
        return;
    EditorControl *editor = target->editor();
    const int line = message.line + target->unsavedBannerLines();
    // The messages stay in view in the page they led to; a page opened for
    // them gets its marks.
    if (target != m_window) {
        markPage(target);
        target->showMessagesOf(m_window);
        // The first call passed over the target's list if it did not yet show these messages.
        selectRow(row);
    }
    target->activate();
    editor->setFocus(Qt::OtherFocusReason);
    target->showErrorLine(line, message.column);
    if (message.column > 0)
        editor->ensureFileColumnVisible(line, message.column);
}
