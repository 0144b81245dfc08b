/*
 * Puts the tab control and the start screen's labels on one client widget and switches between
 * them by the factory's page count. The constructor builds the widgets; FormCreate() must follow,
 * as it adds the Help menu, opens the command line's files and does the first layout. Later
 * layouts come from the window's resize event and from the filter on the client widget. That
 * filter also turns a double click on the status bar into the console view toggle, the same path
 * the message window action takes.
 */
#include "shell/Workbench.h"

#include "platform/FormFont.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>

Workbench *gWorkbench = nullptr;
const char *const kApplicationTitle = "Korvane  (IDE ver. 1.0)";

namespace {
// Makes a grey start screen label at its parent's corner; the caller moves it. The fill must be
// switched on, or the background colour would not be painted.
QLabel *staticText(QWidget *parent, const char *name, const QString &caption, int pixelSize,
                   const QColor &background)
{
    auto *t = new QLabel(caption, parent);
    t->setObjectName(QLatin1String(name));
    t->setFont(FormFont(QStringLiteral("Tahoma"), pixelSize));
    t->setAutoFillBackground(true);
    QPalette p = t->palette();
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::WindowText, QColor(128, 128, 128));
    t->setPalette(p);
    t->adjustSize(); // sized to its caption
    return t;
}

// Shows a window that places itself over the main window, or brings it to
// the front when it is shown already.
void showOrRaise(QWidget *w)
{
    // A window that was never assigned makes the menu item do nothing.
    if (!w)
        return;
    w->show();
    w->raise();
    w->activateWindow();
}
} // namespace

Workbench::Workbench(QWidget *parent) : MainWindow(parent)
{
    gWorkbench = this;
    setObjectName(QStringLiteral("KorvaneMainForm"));
    setWindowTitle(QString::fromLatin1(kApplicationTitle));
    setFont(FormFont(QStringLiteral("MS Sans Serif"), 11));

    fClient = new QWidget(this);
    fClient->installEventFilter(this); // its resizes lay out the start screen
    setCentralWidget(fClient);
    pctrlMain = new QTabWidget(fClient);
    pctrlMain->setObjectName(QStringLiteral("pctrlMain"));
    pctrlMain->setFocusPolicy(Qt::NoFocus);
    pctrlMain->tabBar()->setFocusPolicy(Qt::NoFocus);
    pctrlMain->setDocumentMode(true);
    // A click on a tab gives that page's editor the focus.
    connect(pctrlMain->tabBar(), &QTabBar::tabBarClicked, this, [this](int) {
        // Queued because the tab bar reports the click before it switches tabs; called directly,
        // this would still find the old page selected.
        QMetaObject::invokeMethod(this, [this] { ActivateSelectedTabPage(); }, Qt::QueuedConnection);
    });

    const QColor face = palette().color(QPalette::Button);
    StaticText1 = staticText(fClient, "StaticText1", QStringLiteral("General Public License"), 13, Qt::white);
    StaticText1->move(712, 40);
    StaticText3 = staticText(fClient, "StaticText3", QStringLiteral("Korvane "), 32, face);
    StaticText3->move(232, 163);
    StaticText4 = staticText(fClient, "StaticText4", QStringLiteral("General Public License"), 16, face);
    StaticText4->move(304, 212);

    StatusBar->setToolTip(QStringLiteral("Double click to open/close mesages window"));
    StatusBar->installEventFilter(this);
    // Each panel needs the filter too: a double click goes first to the label under the mouse, not
    // to the bar. Labels added later are not covered.
    for (QLabel *panel : StatusBar->findChildren<QLabel *>())
        panel->installEventFilter(this);

    move(186, 133);
    resize(851, 477);
}

Workbench::~Workbench()
{
    // Runs while this object is still a Workbench and gWorkbench is still set; in the base
    // destructor the overrides here would no longer be reached.
    FormDestroy();
    gWorkbench = nullptr;
}

void Workbench::FormCreate()
{
    MainWindow::FormCreate();
    Help1 = mnuMain->addMenu(QStringLiteral("&Help"));
    Help1->setObjectName(QStringLiteral("Help1"));
    License1 = Help1->addAction(QStringLiteral("License"), this, [this] { License1Click(); });
    License1->setObjectName(QStringLiteral("License1"));
    Help1->addSeparator()->setObjectName(QStringLiteral("N6"));
    About1 = Help1->addAction(QStringLiteral("About"), this, [this] { About1Click(); });
    About1->setObjectName(QStringLiteral("About1"));

    OpenCommandLineFiles(true);
    glPATH = QCoreApplication::applicationDirPath();
    // Comes after the files are opened, so that the page count already decides which labels show.
    FormResize();
}

IEditorPagePtr Workbench::CreatePage(const QString &)
{
    if (gPageFactory)
        return gPageFactory->CreateTabSheet(pctrlMain);
    return nullptr;
}

void Workbench::resizeEvent(QResizeEvent *event)
{
    MainWindow::resizeEvent(event);
    FormResize();
}

void Workbench::FormResize()
{
    // Without a page factory there is no page count, so the labels keep the places the constructor
    // gave them.
    if (!fClient || !gPageFactory)
        return;
    // The client area runs from under the menu to the bottom, status bar included.
    const int W = width();
    // With a window 477 high and the client starting at 25, H is 452.
    const int H = height() - fClient->y();
    pctrlMain->setGeometry(0, 0, fClient->width(), fClient->height());
    const int n = gPageFactory->GetPageCount();
    if (n > 0) {
        StaticText1->setVisible(true);
        StaticText3->setVisible(false);
        StaticText4->setVisible(false);
        StaticText1->move(W - StaticText1->width() - 30, 40);
        // The labels and the tab control are siblings, so a label must be raised to show above the
        // tabs.
        StaticText1->raise();
    } else {
        StaticText1->setVisible(false);
        StaticText3->setVisible(true);
        StaticText4->setVisible(true);
        // Integer division truncating toward zero, as C++ does.
        StaticText3->move((W - StaticText3->width()) / 2, (H - 3 * StaticText3->height()) / 2);
        // With H 452, a title 40 high goes to (452 - 120) / 2 = 166 and a subtitle 20 high to (452
        // - 20) / 2 = 216, just below it.
        StaticText4->move((W - StaticText4->width()) / 2, (H - StaticText4->height()) / 2);
        StaticText3->raise();
        StaticText4->raise();
    }
}

void Workbench::FormCloseQuery(bool &CanClose)
{
    // With no factory the caller's value of CanClose stands.
    if (gPageFactory)
        CanClose = gPageFactory->CanCloseAll();
}

void Workbench::acMessageWindowExecute(Action *)
{
    StatusBarDblClick();
}

void Workbench::StatusBarDblClick()
{
    if (IEditorPagePtr page = gActivePage)
        page->SetConsoleView(!page->GetConsoleView());
    // Selecting the page again also happens when there was no active page to toggle.
    if (gPageFactory && gPageFactory->GetPageControl())
        ActivateSelectedTabPage();
}

void Workbench::actMessageWindowUpdate(Action *)
{
    // Follows the Save As permission, and is off while no file actions are set.
    actMessageWindow->setEnabled(gFileActions && gFileActions->SaveAsAllowed());
}

bool Workbench::eventFilter(QObject *watched, QEvent *event)
{
    // The client can change size while the window does not, as when the status bar is hidden. The
    // event still goes on to the base class.
    if (watched == fClient && event->type() == QEvent::Resize)
        FormResize();
    if (event->type() == QEvent::MouseButtonDblClick
        && (watched == StatusBar || StatusBar->isAncestorOf(qobject_cast<QWidget *>(watched)))) {
        StatusBarDblClick();
        // Consumed here; otherwise a double click on a panel would pass up to the status bar and
        // toggle the view a second time.
        return true;
    }
    return MainWindow::eventFilter(watched, event);
}

void Workbench::License1Click() { showOrRaise(fLicenseWindow); }

void Workbench::About1Click() { showOrRaise(fAboutWindow); }
