/*
 * Holds back input by filtering at the application object, which sees an event before its receiver
 * does; returning true ends the event there.
 */
#include "desktop/UserInputBlocker.h"

#include <QCoreApplication>
#include <QKeyEvent>

UserInputBlocker::UserInputBlocker(QObject *parent) : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

UserInputBlocker::~UserInputBlocker() { QCoreApplication::instance()->removeEventFilter(this); }

bool UserInputBlocker::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        // Esc is reported and then swallowed like other keys, so no window acts on it as well.
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
            emit escapePressed();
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
    // Paint, timer and close events go on to their receivers.
    default: return false;
    }
}
