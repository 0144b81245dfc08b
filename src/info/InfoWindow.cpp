/*
 * Common base of the information windows: it sets the title, icon, font and size, lays a stretched
 * background picture over the whole client area and centres the window whenever the program shows
 * it. Derived constructors run after this one, so their controls stack above Image2.
 */
#include "info/InfoWindow.h"

#include "info/ClickablePicture.h"
#include "info/Pictures.h"

#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>

// Polish for "To close this window, click on the background".
QString InfoWindow::CloseHint()
{
    return QStringLiteral("Aby zamknąć to okno kliknij na tło");
}

InfoWindow::InfoWindow(QWidget *mainWindow, Qt::WindowFlags flags, const QString &caption,
                       QSize clientSize, const QFont &font)
    : QWidget(mainWindow, Qt::Window | flags), fMainWindow(mainWindow)
{
    setWindowTitle(caption);
    setWindowIcon(KorvaneWindowIcon());
    setFont(font);
    // The window is still hidden, so Qt holds the resize event back until showing; by then Image2,
    // which resizeEvent uses without a test, exists.
    resize(clientSize);

    Image2 = new ClickablePicture(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(BackgroundPicture());
    Image2->setScaledContents(true);
    Image2->setToolTip(CloseHint());
    Image2->setGeometry(0, 0, clientSize.width(), clientSize.height());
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
    Image2->setGeometry(rect());
    QWidget::resizeEvent(e);
}

void InfoWindow::centreOnMainWindow()
{
    QRect anchor;
    if (fMainWindow)
        anchor = fMainWindow->window()->frameGeometry();
    else if (QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen())
        anchor = s->availableGeometry();
    // With neither a main window nor a screen to centre on, the position stays as it is.
    if (anchor.isEmpty())
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(anchor.center());
    move(frame.topLeft());
}
