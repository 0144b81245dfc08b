#include "platform/UserInputBlocker.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPointer>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace {
std::vector<UserInputBlocker *> gBlockers;
// The window whose close waits for the blockers to go.
QPointer<QWidget> gQuitWindow;

// The main window a close request was sent to: the widget itself, or the
// platform window of one (where a window manager's close request lands).
QMainWindow *mainWindowOf(QObject *watched)
{
    if (auto *w = qobject_cast<QMainWindow *>(watched))
        return w->isWindow() ? w : nullptr;
    if (auto *handle = qobject_cast<QWindow *>(watched))
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->windowHandle() == handle)
                return qobject_cast<QMainWindow *>(w);
    return nullptr;
}
} // namespace

UserInputBlocker::UserInputBlocker()
{
    gBlockers.push_back(this);
    QCoreApplication::instance()->installEventFilter(this);
}

UserInputBlocker::~UserInputBlocker()
{
    QCoreApplication::instance()->removeEventFilter(this);
    gBlockers.erase(std::remove(gBlockers.begin(), gBlockers.end(), this), gBlockers.end());
    if (gBlockers.empty() && gQuitWindow) {
        // Carried out from the event loop, once the command that compiled
        // has returned; the close runs its usual questions.
        QPointer<QWidget> window = gQuitWindow;
        gQuitWindow.clear();
        QMetaObject::invokeMethod(
            window,
            [window] {
                if (window)
                    window->close();
            },
            Qt::QueuedConnection);
    }
}

bool UserInputBlocker::isActive() { return !gBlockers.empty(); }

bool UserInputBlocker::requestQuit(QWidget *window)
{
    if (gBlockers.empty())
        return false;
    gQuitWindow = window;
    for (UserInputBlocker *b : gBlockers)
        b->m_stop = true;
    return true;
}

bool UserInputBlocker::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
            m_stop = true;
        return true;
    case QEvent::Close:
        // The user (or the window manager) asks a main window to close: the
        // request is remembered, and the compile stops so that it can be met.
        if (event->spontaneous())
            if (QMainWindow *main = mainWindowOf(watched))
                requestQuit(main);
        return true;
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::Drop:
    case QEvent::InputMethod: return true;
    default: return false;
    }
}
