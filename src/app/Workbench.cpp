#include "app/Workbench.h"

#include "debugger/ui/DebugController.h"
#include "exercises/ui/CheckController.h"
#include "exercises/ui/CheckPanel.h"
#include "debugger/ui/DebugPanel.h"
#include "pages/EditorPreferences.h"
#include "pages/PageFactory.h"
#include "pages/PageRecovery.h"
#include "pages/PageTab.h"
#include "pages/PageWindow.h"
#include "desktop/Errors.h"
#include "files/FileNames.h"
#include "desktop/FormFont.h"
#include "files/SaveJournal.h"
#include "build/CompilerLocation.h"
#include "completion/UnitIndex.h"
#include "explain/ExplanationCatalogue.h"
#include "app/RecoveryDialog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QCoreApplication>
#include <QDialog>
#include <QDockWidget>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>

#include <utility>

namespace {
QLabel *staticText(QWidget *parent, const char *name, const QString &caption, int pixelSize, const QColor &background)
{
    auto *t = new QLabel(caption, parent);
    t->setObjectName(QLatin1String(name));
    t->setFont(formFont(QStringLiteral("Tahoma"), pixelSize));
    t->setAutoFillBackground(true);
    QPalette p = t->palette();
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::WindowText, QColor(128, 128, 128));
    t->setPalette(p);
    t->adjustSize(); // sized to its caption
    return t;
}

// A completion list of a file dialog answered with Enter stays on screen
// after the dialog has gone, holding the keyboard: the popups of a dialog go
// when it goes.
class DialogPopupCloser : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Hide)
            return false;
        auto *dialog = qobject_cast<QDialog *>(watched);
        if (!dialog || !dialog->isWindow())
            return false;
        for (QCompleter *completer : dialog->findChildren<QCompleter *>())
            if (QWidget *popup = completer->popup(); popup && popup->isVisible())
                popup->hide();
        for (QWidget *w : dialog->findChildren<QWidget *>())
            if (w->isWindow() && w->windowType() == Qt::Popup && w->isVisible())
                w->hide();
        return false;
    }
};

// Shows a window that places itself over the main window, or brings it to
// the front when it is shown already.
void showOrRaise(QWidget *w)
{
    if (!w)
        return;
    w->show();
    w->raise();
    w->activateWindow();
}
} // namespace

Workbench::Workbench(QWidget *parent) : MainWindow(new PageFactory, parent)
{
    pageFactory()->setHost(this);
    // The start screen follows the page count.
    connect(pageFactory(), &PageFactory::pageCreated, this, [this] { layOut(); });
    connect(pageFactory(), &PageFactory::pageClosed, this, [this] { layOut(); });
    // A close asked for during a compile is carried out once it stopped,
    // from the event loop (the page's signal has returned by then).
    connect(pageFactory(), &PageFactory::buildingEnded, this, [this] {
        if (std::exchange(m_closeAfterBuild, false))
            QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    });
    m_recovery = std::make_unique<RecoveryStore>();
    m_recovery->setWarningHandler([this](const QString &text) { setStatusText(text); });
    // One for all pages: the compiler's message file is read once.
    m_explanations = new ExplanationCatalogue(this);
    setObjectName(QStringLiteral("Workbench"));
    setWindowTitle(QString::fromLatin1(kApplicationTitle));
    setFont(formFont(QStringLiteral("MS Sans Serif"), 11));

    m_client = new QWidget(this);
    m_client->installEventFilter(this); // its resizes lay out the start screen
    setCentralWidget(m_client);
    m_pageControl = new QTabWidget(m_client);
    m_pageControl->setObjectName(QStringLiteral("pageControl"));
    m_pageControl->setFocusPolicy(Qt::NoFocus);
    m_pageControl->tabBar()->setFocusPolicy(Qt::NoFocus);
    m_pageControl->setDocumentMode(true);
    // A click on a tab gives that page's editor the focus.
    connect(m_pageControl->tabBar(), &QTabBar::tabBarClicked, this, [this](int) {
        QMetaObject::invokeMethod(
            this, [this] { activateSelectedTabPage(); }, Qt::QueuedConnection);
    });

    // The page the user sees is the one the commands address, whatever had
    // the focus before (a dialog, a popup, another program).
    connect(m_pageControl, &QTabWidget::currentChanged, this, [this] { schedulePublish(); });
    connect(qApp, &QApplication::focusChanged, this, [this] { schedulePublish(); });
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this] { schedulePublish(); });
    qApp->installEventFilter(new DialogPopupCloser(this));

    const QColor face = palette().color(QPalette::Button);
    m_cornerNote = staticText(m_client, "cornerNote", QStringLiteral("General Public License"), 13, Qt::white);
    m_cornerNote->move(712, 40);
    m_startTitle = staticText(m_client, "startTitle", QStringLiteral("Korvane "), 32, face);
    m_startTitle->move(232, 163);
    m_startNote = staticText(m_client, "startNote", QStringLiteral("General Public License"), 16, face);
    m_startNote->move(304, 212);

    statusBar()->setToolTip(QStringLiteral("Double click to open/close mesages window"));
    statusBar()->installEventFilter(this);
    for (QLabel *panel : statusBar()->findChildren<QLabel *>())
        panel->installEventFilter(this);

    move(186, 133);
    resize(851, 477);
}

Workbench::~Workbench()
{
    disconnect(qApp, nullptr, this, nullptr);
    tearDown();
    // Whatever session is left ends here, gdb and the program with it.
    delete std::exchange(m_debugger, nullptr);
    delete std::exchange(m_checker, nullptr);
    // The page windows go while this window is whole: their removal from
    // the factory reaches it.
    delete std::exchange(m_pageControl, nullptr);
}

void Workbench::initialize()
{
    MainWindow::initialize();
    // The debugger's commands exist before any page: pages leave the keys
    // of the window's actions to them.
    m_debugDock = new QDockWidget(QStringLiteral("Debug"), this);
    m_debugDock->setObjectName(QStringLiteral("debugDock"));
    m_debugDock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    auto *panel = new DebugPanel(m_debugDock);
    m_debugDock->setWidget(panel);
    addDockWidget(Qt::BottomDockWidgetArea, m_debugDock);
    m_debugDock->hide();
    m_debugger = new DebugController(pageFactory(), this, panel, this);
    connect(m_debugger, &DebugController::activeChanged, m_debugDock, &QDockWidget::setVisible);
    m_debugMenu = menuBar()->addMenu(QStringLiteral("&Debug"));
    m_debugMenu->setObjectName(QStringLiteral("debugMenu"));
    for (Action *a : m_debugger->actions()) {
        if (a == m_debugger->actToggleBreakpoint)
            m_debugMenu->addSeparator();
        m_debugMenu->addAction(a);
    }
    Action::updateBeforeShow(m_debugMenu);
    buildCheckPanel();

    m_helpMenu = menuBar()->addMenu(QStringLiteral("&Help"));
    m_helpMenu->setObjectName(QStringLiteral("helpMenu"));
    m_licenseItem = m_helpMenu->addAction(QStringLiteral("&License"), this, [this] { showLicence(); });
    m_licenseItem->setObjectName(QStringLiteral("licenseItem"));
    m_helpMenu->addSeparator()->setObjectName(QStringLiteral("helpSeparator"));
    m_aboutItem = m_helpMenu->addAction(QStringLiteral("&About"), this, [this] { showAbout(); });
    m_aboutItem->setObjectName(QStringLiteral("aboutItem"));

    // Nothing runs until a page asks for a unit's names.
    m_unitIndex = std::make_unique<UnitIndex>(findCompiler(QCoreApplication::applicationDirPath()),
                                              UnitIndex::defaultCacheFolder());
    editorPreferences()->setCatalog(m_unitIndex.get());

    openCommandLineFiles(true);
    m_programFolder = QCoreApplication::applicationDirPath();
    layOut();
}

void Workbench::buildCheckPanel()
{
    m_checkDock = new QDockWidget(QStringLiteral("Check"), this);
    m_checkDock->setObjectName(QStringLiteral("checkDock"));
    m_checkDock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable
                             | QDockWidget::DockWidgetClosable);
    auto *panel = new CheckPanel(m_checkDock);
    m_checkDock->setWidget(panel);
    addDockWidget(Qt::BottomDockWidgetArea, m_checkDock);
    m_checkDock->hide();
    m_checker = new CheckController(pageFactory(), this, panel, this);
    connect(m_checker, &CheckController::started, this, [this] {
        if (m_checkDock->isVisible())
            return;
        m_checkDock->show();
        // The page stays in view above the panel.
        resizeDocks({m_checkDock}, {height() * 2 / 5}, Qt::Vertical);
    });
    programMenu()->addSeparator();
    for (Action *a : m_checker->actions())
        programMenu()->addAction(a);
}

PageWindow *Workbench::createPage(const QString &) { return pageFactory()->createTabSheet(m_pageControl); }

PageWindow *Workbench::openFile(const QString &path)
{
    openFileInPage(path);
    return pageFactory()->pageForFile(QFileInfo(path).absoluteFilePath());
}

void Workbench::offerRecovery()
{
    // Saves cut off in the middle are completed before any text is offered.
    QStringList finished;
    for (const SaveJournal::Outcome &outcome : SaveJournal().finishInterrupted())
        finished << outcome.message;
    if (!finished.isEmpty())
        showInformationBox(finished.join(QStringLiteral("\n\n")));

    QStringList damaged, tooLarge;
    const QList<RecoveryCopy> copies = m_recovery->orphanCopies(damaged, tooLarge);
    QStringList notes;
    if (!damaged.isEmpty())
        notes << QStringLiteral("Damaged recovery copy skipped: %1").arg(damaged.join(QStringLiteral(", ")));
    if (!tooLarge.isEmpty())
        notes << QStringLiteral("Recovery copy larger than %1 MB skipped: %2")
                     .arg(kMaxTextFileSize / (1024 * 1024))
                     .arg(tooLarge.join(QStringLiteral(", ")));
    const QString damagedNote = notes.join(QLatin1Char('\n'));
    if (!damagedNote.isEmpty())
        qWarning("%s", qPrintable(damagedNote));
    if (copies.isEmpty()) {
        // Told at each start while the copy is there: it is the user's to
        // look at or delete.
        if (!damagedNote.isEmpty())
            showErrorBox(damagedNote);
        return;
    }
    RecoveryDialog dialog(copies, damagedNote, this);
    dialog.exec();
    switch (dialog.choice()) {
    case RecoveryDialog::Choice::DecideLater: return;
    case RecoveryDialog::Choice::DiscardAll:
        for (const RecoveryCopy &copy : copies)
            RecoveryStore::removeCopy(copy.path);
        return;
    case RecoveryDialog::Choice::Restore: break;
    }
    // The copies left unchecked stay for a later start.
    for (int index : dialog.checkedCopies()) {
        const RecoveryCopy &copy = copies.at(index);
        // A file opened already (from the command line) takes its text in
        // its own page, unless that page holds changes of its own.
        PageWindow *page = nullptr;
        for (int i = copy.fileName.isEmpty() ? -1 : pageFactory()->pageCount() - 1; i >= 0 && !page; --i)
            if (PageWindow *open = pageFactory()->page(i);
                sameFileName(open->fileName(), copy.fileName) && !open->isModified())
                page = open;
        if (!page)
            page = createPage(copy.fileName);
        if (!page)
            continue; // the copy stays for the next start
        page->restoreText(copy.fileName, copy.bytes, copy.format);
        // The text is this program's own copy before the old one goes.
        if (PageRecovery *recovery = page->recovery()) {
            recovery->adopt(copy);
            if (recovery->isPending())
                continue; // not written: the old copy keeps the text
        }
        RecoveryStore::removeCopy(copy.path);
    }
}

void Workbench::resizeEvent(QResizeEvent *event)
{
    MainWindow::resizeEvent(event);
    layOut();
}

void Workbench::layOut()
{
    if (!m_client || !m_pageControl)
        return;
    // The client area runs from under the menu to the bottom, status bar included.
    const int w = width();
    const int h = height() - m_client->y();
    m_pageControl->setGeometry(0, 0, m_client->width(), m_client->height());
    const int n = pageFactory()->pageCount();
    if (n > 0) {
        m_cornerNote->setVisible(true);
        m_startTitle->setVisible(false);
        m_startNote->setVisible(false);
        m_cornerNote->move(w - m_cornerNote->width() - 30, 40);
        m_cornerNote->raise();
    } else {
        m_cornerNote->setVisible(false);
        m_startTitle->setVisible(true);
        m_startNote->setVisible(true);
        // Integer division truncating toward zero, as C++ does.
        m_startTitle->move((w - m_startTitle->width()) / 2, (h - 3 * m_startTitle->height()) / 2);
        m_startNote->move((w - m_startNote->width()) / 2, (h - m_startNote->height()) / 2);
        m_startTitle->raise();
        m_startNote->raise();
    }
}

void Workbench::closeQuery(bool &canClose)
{
    // A compile still running is stopped first; the window closes once it
    // is over, with the usual questions.
    if (pageFactory()->isBuilding()) {
        m_closeAfterBuild = true;
        pageFactory()->stopBuilding();
        canClose = false;
        return;
    }
    canClose = pageFactory()->canCloseAll();
}

void Workbench::schedulePublish()
{
    if (m_publishQueued)
        return;
    m_publishQueued = true;
    QMetaObject::invokeMethod(
        this, [this] { publishCurrentPage(); }, Qt::QueuedConnection);
}

void Workbench::publishCurrentPage()
{
    m_publishQueued = false;
    if (!isActiveWindow() || isClosing() || !m_pageControl)
        return;
    auto *sheet = qobject_cast<PageTab *>(m_pageControl->currentWidget());
    if (PageWindow *form = sheet ? sheet->pageWindow() : nullptr)
        pageFactory()->setCurrentPage(form);
}

void Workbench::actMessageWindowExecute(Action *) { toggleMessageWindow(); }

void Workbench::toggleMessageWindow()
{
    if (IEditorPage *page = pageFactory()->currentPage())
        page->setConsoleView(!page->consoleView());
    if (pageFactory()->pageControl())
        activateSelectedTabPage();
}

void Workbench::actMessageWindowUpdate(Action *)
{
    IEditorPage *page = pageFactory()->currentPage();
    actMessageWindow->setEnabled(page && page->saveAsAllowed());
}

bool Workbench::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_client && event->type() == QEvent::Resize)
        layOut();
    if (event->type() == QEvent::MouseButtonDblClick
        && (watched == statusBar() || statusBar()->isAncestorOf(qobject_cast<QWidget *>(watched)))) {
        toggleMessageWindow();
        return true;
    }
    return MainWindow::eventFilter(watched, event);
}

void Workbench::setHelpWindows(QWidget *licence, QWidget *about)
{
    m_licenceWindow = licence;
    m_aboutWindow = about;
}

void Workbench::showLicence() { showOrRaise(m_licenceWindow); }

void Workbench::showAbout() { showOrRaise(m_aboutWindow); }
