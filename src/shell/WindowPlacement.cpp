#include "shell/WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

WindowPlacement::WindowPlacement(QWidget *window) : QObject(window), fWindow(window)
{
    window->installEventFilter(this);
}

QMargins WindowPlacement::currentMargins() const
{
    const QRect f = fWindow->frameGeometry();
    const QRect g = fWindow->geometry();
    return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
}

bool WindowPlacement::isNormal() const
{
    return !(fWindow->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

void WindowPlacement::SetNormalOuterRect(const QRect &outer)
{
    // Before the window is first shown the frame is usually unknown (zero);
    // the filter below corrects the client size once it is known.
    fAssumed = currentMargins();
    fApplied = outer;
    fWindow->move(outer.topLeft()); // a top-level's position includes its frame
    fWindow->resize(std::max(1, outer.width() - fAssumed.left() - fAssumed.right()),
                    std::max(1, outer.height() - fAssumed.top() - fAssumed.bottom()));
    fClientSet = fWindow->size(); // after the window's minimum size had its say
    fSizePending = true;
    fSeenNormal = false;
}

QRect WindowPlacement::NormalOuterRect() const
{
    // Not yet shown in the normal state: the rectangle placed is still it.
    if (!fSeenNormal && fApplied.isValid())
        return fApplied;
    if (isNormal())
        return fWindow->frameGeometry();
    QRect client = fWindow->normalGeometry();
    if (!client.isValid())
        client = fWindow->geometry();
    return client.marginsAdded(fHaveNormalMargins ? fNormalMargins : currentMargins());
}

bool WindowPlacement::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type t = event->type();
    if (watched != fWindow
        || (t != QEvent::Show && t != QEvent::Move && t != QEvent::Resize && t != QEvent::WindowStateChange)
        || !fWindow->isVisible() || !isNormal())
        return false;
    const QMargins m = currentMargins();
    fNormalMargins = m;
    fHaveNormalMargins = true;
    fSeenNormal = true;
    if (fSizePending) {
        if (m != fAssumed) {
            fSizePending = false;
            fWindow->resize(std::max(1, fApplied.width() - m.left() - m.right()),
                            std::max(1, fApplied.height() - m.top() - m.bottom()));
        } else if (fWindow->size() != fClientSet) {
            fSizePending = false; // resized by someone else: the stored size is history
        }
    }
    return false;
}

QRect WindowPlacement::OntoScreens(const QRect &outer)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (const QScreen *s : screens)
        if (s->geometry().intersects(outer))
            return outer;
    const QScreen *primary = QGuiApplication::primaryScreen();
    if (!primary)
        return outer;
    QRect r = outer;
    r.moveTopLeft(primary->availableGeometry().topLeft());
    return r;
}
