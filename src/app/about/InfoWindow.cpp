/*
 * Gives its subclasses a window with a stretched background picture, which is created first and so
 * lies beneath the controls they add. Showing centres the window, resizing stretches the picture
 * along, and Escape hides the window.
 */
#include "app/about/InfoWindow.h"

#include "app/about/ClickablePicture.h"
#include "app/about/Pictures.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>

QString InfoWindow::closeHint() { return tr("Aby zamknąć to okno kliknij na tło"); }

InfoWindow::InfoWindow(QWidget *mainWindow, Qt::WindowFlags flags, const QString &caption, QSize clientSize,
                       const QFont &font)
    : QWidget(mainWindow, Qt::Window | flags), m_mainWindow(mainWindow)
{
    setWindowTitle(caption);
    setWindowIcon(korvaneWindowIcon());
    setFont(font);
    // A hidden widget gets its resize event only when shown, so m_background exists by the time
    // resizeEvent uses it.
    resize(clientSize);

    m_background = new ClickablePicture(this);
    m_background->setObjectName(QStringLiteral("background"));
    m_background->setPixmap(backgroundPicture());
    m_background->setScaledContents(true);
    m_background->setToolTip(closeHint());
    m_background->setGeometry(0, 0, clientSize.width(), clientSize.height());
}

void InfoWindow::showEvent(QShowEvent *e)
{
    // Placed on every show, not on restoring from the taskbar.
    if (!e->spontaneous())
        centreOnMainWindow();
    QWidget::showEvent(e);
}

void InfoWindow::resizeEvent(QResizeEvent *e)
{
    m_background->setGeometry(rect());
    QWidget::resizeEvent(e);
}

void InfoWindow::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        hide();
        return;
    }
    QWidget::keyPressEvent(e);
}

void InfoWindow::centreOnMainWindow()
{
    QRect anchor;
    if (m_mainWindow)
        anchor = m_mainWindow->window()->frameGeometry();
    else if (QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen())
        anchor = s->availableGeometry();
    // With nothing to centre on, the window stays where it is.
    if (anchor.isEmpty())
        return;
    // A 595 x 243 frame over an 800 x 600 anchor at (100, 100) is centred on (499, 399) and lands
    // at (202, 278).
    QRect frame = frameGeometry();
    frame.moveCenter(anchor.center());
    move(frame.topLeft());
}
