#include "pages/MessageNavigator.h"

#include "pages/MessageLines.h"
#include "pages/MessageList.h"
#include "pages/PageFactory.h"
#include "pages/PageHost.h"
#include "pages/PageWindow.h"
#include "platform/EditorControl.h"
#include "platform/Errors.h"
#include "platform/FileNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
EditorControl::LineMark markOf(CompilerMessage::Kind kind)
{
    switch (kind) {
    case CompilerMessage::Kind::Error:
    case CompilerMessage::Kind::Fatal: return EditorControl::LineMark::Error;
    case CompilerMessage::Kind::Warning: return EditorControl::LineMark::Warning;
    case CompilerMessage::Kind::Hint:
    case CompilerMessage::Kind::Note: return EditorControl::LineMark::Hint;
    }
    return EditorControl::LineMark::Error;
}

} // namespace

MessageNavigator::MessageNavigator(PageWindow *window) : QObject(window), m_window(window)
{
    MessageList *list = window->messageList();
    // Double-click or Enter, as the platform's style activates list items.
    connect(list, &QAbstractItemView::activated, this,
            [this](const QModelIndex &index) { runGuarded([&] { showRow(index.row()); }); });
    // Messages that leave the window take their places along (the marks stay).
    auto forget = [this] {
        m_places.clear();
        m_current = -1;
    };
    connect(list->model(), &QAbstractItemModel::modelReset, this, forget);
    connect(list->model(), &QAbstractItemModel::rowsRemoved, this, forget);
}

void MessageNavigator::clear()
{
    m_places.clear();
    m_current = -1;
    m_folder.clear();
    m_window->editor()->clearLineMarks();
}

void MessageNavigator::collect(const QString &folder)
{
    clear();
    m_folder = folder;
    const MessageLines *lines = m_window->messageList()->messageLines();
    EditorControl *editor = m_window->editor();
    const int count = lines->count();
    CompilerMessage message;
    for (int row = 0; row < count; ++row) {
        // Every place ends in ") " before its kind: the other lines (most of
        // a heavy output) are passed over on their bytes, with no decoding.
        if (!lines->lines().bytes(row).contains(QByteArrayView(") "))
            || !parseCompilerMessage(lines->lineText(row), message))
            continue;
        if (isOwnFile(resolve(message.file)))
            editor->addLineMark(message.line, markOf(message.kind), message.text);
        m_places.push_back(Place{row, message});
    }
    if (!m_places.empty())
        m_window->factory()->setLatestNavigator(this);
}

int MessageNavigator::currentRow() const
{
    return m_current >= 0 && m_current < placeCount() ? m_places[size_t(m_current)].row : -1;
}

bool MessageNavigator::showRow(int row)
{
    const MessageLines *lines = m_window->messageList()->messageLines();
    CompilerMessage message;
    if (row < 0 || row >= lines->count() || !parseCompilerMessage(lines->lineText(row), message))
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

MessageNavigator *MessageNavigator::forPage(PageWindow *window)
{
    if (MessageNavigator *own = window ? window->messageNavigator() : nullptr; own && own->hasPlaces())
        return own;
    MessageNavigator *latest = window ? window->factory()->latestNavigator() : nullptr;
    return latest && latest->hasPlaces() ? latest : nullptr;
}

QString MessageNavigator::resolve(const QString &file) const
{
    QString folder = m_folder;
    if (folder.isEmpty())
        folder = m_window->fileDir();
    return QDir::cleanPath(QDir(folder).absoluteFilePath(file));
}

bool MessageNavigator::isOwnFile(const QString &path) const
{
    const QString own = m_window->fileName();
    return !own.isEmpty() && sameFileName(QDir::cleanPath(own), path);
}

void MessageNavigator::showPlace(const CompilerMessage &message, int row)
{
    MessageList *list = m_window->messageList();
    list->setCurrentIndex(list->model()->index(row, 0));
    list->scrollTo(list->currentIndex());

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
    target->activate();
    editor->setFocus(Qt::OtherFocusReason);
    target->showErrorLine(line);
    if (message.column > 0)
        editor->ensureFileColumnVisible(line, message.column);
}
