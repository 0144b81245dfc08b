#include "app/WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

WindowPlacement::WindowPlacement(QWidget *window) : QObject(window), m_window(window)
{
    window->installEventFilter(this);
}

QMargins WindowPlacement::currentMargins() const
{
    const QRect f = m_window->frameGeometry();
    const QRect g = m_window->geometry();
    return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
}

bool WindowPlacement::isNormal() const
{
    return !(m_window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

void WindowPlacement::setNormalOuterRect(const QRect &outer)
{
    // Before the window is first shown the frame is usually unknown (zero);
    // the filter below corrects the client size once it is known.
    const QMargins assumed = currentMargins();
    m_applied = outer;
    m_window->move(outer.topLeft()); // a top-level's position includes its frame
    m_window->resize(std::max(1, outer.width() - assumed.left() - assumed.right()),
                     std::max(1, outer.height() - assumed.top() - assumed.bottom()));
    m_clientSet = m_window->size(); // after the window's minimum size had its say
    m_sizePending = true;
    m_seenNormal = false;
}

QRect WindowPlacement::normalOuterRect() const
{
    // Not yet shown in the normal state: the rectangle placed is still it.
    if (!m_seenNormal && m_applied.isValid())
        return m_applied;
    if (isNormal())
        return m_window->frameGeometry();
    QRect client = m_window->normalGeometry();
    if (!client.isValid())
        client = m_window->geometry();
    return client.marginsAdded(m_haveNormalMargins ? m_normalMargins : currentMargins());
}

bool WindowPlacement::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type t = event->type();
    if (watched == m_window && m_window->isVisible()
        && (t == QEvent::Move || t == QEvent::Resize || t == QEvent::WindowStateChange))
        emit changed();
    if (watched != m_window
        || (t != QEvent::Show && t != QEvent::Move && t != QEvent::Resize && t != QEvent::WindowStateChange)
        || !m_window->isVisible() || !isNormal())
        return false;
    const QMargins m = currentMargins();
    m_normalMargins = m;
    m_haveNormalMargins = true;
    m_seenNormal = true;
    if (m_sizePending) {
        // The frame may be reported in steps (a window restored from
        // maximised first shows the maximised frame): the client size
        // follows each new frame for as long as nobody else resized the
        // window, so the outer size ends up as placed, not a few pixels more.
        const QSize wanted(std::max(1, m_applied.width() - m.left() - m.right()),
                           std::max(1, m_applied.height() - m.top() - m.bottom()));
        if (m_window->size() == m_clientSet) {
            if (wanted != m_clientSet) {
                m_clientSet = wanted;
                m_window->resize(wanted);
            }
        } else if (t == QEvent::Resize && m_window->size() != wanted) {
            m_sizePending = false; // resized by someone else: the stored size is history
        }
    }
    return false;
}

QRect WindowPlacement::ontoScreens(const QRect &outer)
{
    // The screen that shows most of the window; the primary one when none
    // shows any of it.
    const QScreen *screen = nullptr;
    qint64 shown = 0;
    for (const QScreen *s : QGuiApplication::screens()) {
        const QRect common = s->geometry().intersected(outer);
        if (!common.isEmpty() && qint64(common.width()) * common.height() > shown) {
            shown = qint64(common.width()) * common.height();
            screen = s;
        }
    }
    QRect r = outer;
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
        if (!screen)
            return outer;
        r.moveTopLeft(screen->availableGeometry().topLeft());
    }
    const QRect area = screen->availableGeometry();
    // No larger than the work area; a side cut to it lies along it.
    if (r.width() > area.width()) {
        r.setWidth(area.width());
        r.moveLeft(area.left());
    }
    if (r.height() > area.height()) {
        r.setHeight(area.height());
        r.moveTop(area.top());
    }
    // The title bar on the screen, and at least half the window.
    const int minLeft = area.left() - r.width() / 2;
    const int maxLeft = area.right() + 1 - (r.width() + 1) / 2;
    r.moveLeft(std::clamp(r.left(), minLeft, maxLeft));
    r.moveTop(std::clamp(r.top(), area.top(), area.bottom() + 1 - (r.height() + 1) / 2));
    return r;
}
