#include "app/MainWindow.h"

#include "app/PageSwitchCommands.h"
#include "app/ProgramCommands.h"
#include "app/RecoveryDialog.h"
#include "app/settings/PreferenceCommands.h"
#include "build/BuildContext.h"
#include "build/CompilerLocation.h"
#include "build/LazarusProject.h"
#include "build/ParametersDialog.h"
#include "completion/LearnerUnits.h"
#include "completion/UnitIndex.h"
#include "debugger/ui/DebugController.h"
#include "debugger/ui/DebugPanel.h"
#include "exercises/ui/CheckController.h"
#include "exercises/ui/CheckPanel.h"
#include "desktop/Errors.h"
#include "desktop/FormFont.h"
#include "editor/CodeTemplates.h"
#include "explain/ExplanationCatalogue.h"
#include "files/FileNames.h"
#include "files/SaveJournal.h"
#include "help/HelpLibrary.h"
#include "pages/EditorPreferences.h"
#include "pages/FileDialogs.h"
#include "pages/PageCommands.h"
#include "pages/PageManager.h"
#include "pages/PageRecovery.h"
#include "pages/PageTab.h"
#include "pages/PageWindow.h"
#include "pages/messages/MessageList.h"
#include "pages/RecentFiles.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QCloseEvent>
#include <QCompleter>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QDockWidget>
#include <QPlainTextEdit>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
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

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent), m_pages(new PageManager(this)), m_recentFiles(std::make_unique<RecentFiles>()),
      m_fileDialogs(std::make_unique<FileDialogs>(this, m_pages)), m_editorPreferences(new EditorPreferences(this)),
      m_preferenceCommands(new PreferenceCommands(m_editorPreferences, m_pages, this)),
      m_build(std::make_unique<BuildContext>())
{
    m_pages->setHost(this);
    makeCodeHelpers();
    // A class on a projector: the messages and their explanation zoom with the text.
    connect(m_pages, &PageManager::pageCreated, m_editorPreferences, [this](PageWindow *page) {
        m_editorPreferences->attach(page->editor());
        m_editorPreferences->attachText(page->messageList());
        m_editorPreferences->attachText(page->explanationPane());
    });
    // The start screen follows the page count.
    connect(m_pages, &PageManager::pageCreated, this, [this] { layOut(); });
    connect(m_pages, &PageManager::pageClosed, this, [this] { layOut(); });
    // A close asked for during a compile is carried out once it stopped,
    // from the event loop (the page's signal has returned by then).
    connect(m_pages, &PageManager::buildingEnded, this, [this] {
        if (std::exchange(m_closeAfterBuild, false))
            QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    });
    makeStandardActions();
    makeStatusBar();

    m_settingsTimer = new QTimer(this);
    m_settingsTimer->setSingleShot(true);
    m_settingsTimer->setInterval(kSettingsDelayMs);
    connect(m_settingsTimer, &QTimer::timeout, this, [this] {
        QString fileName, error;
        if (!writeSettings(fileName, error))
            statusBar()->showMessage(tr("Settings not saved to %1: %2").arg(fileName, error), 15000);
    });
    connect(m_recentFiles.get(), &RecentFiles::changed, this, [this] { scheduleSettingsSave(); });

    m_recovery = std::make_unique<RecoveryStore>();
    m_recovery->setWarningHandler([this](const QString &text) { setStatusText(text); });
    // One for all pages: the compiler's message file is read once.
    m_explanations = new ExplanationCatalogue(this);
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QString::fromLatin1(kApplicationTitle));
    setFont(formFont(QStringLiteral("MS Sans Serif"), 11));
    makePageControl();
    makeStartScreen();

    statusBar()->setToolTip(tr("Double click to open/close mesages window"));
    statusBar()->installEventFilter(this);
    for (QLabel *panel : statusBar()->findChildren<QLabel *>())
        panel->installEventFilter(this);
    // A panel of fixed size takes a new text without asking the status bar
    // for a new layout, which rebuilds it and repaints every panel: the
    // caret's panel changes at every key. Their height as the font gives it.
    for (QLabel *panel : m_panels)
        panel->setFixedHeight(panel->sizeHint().height());

    move(186, 133);
    resize(851, 477);
}

void MainWindow::makeStandardActions()
{
    // New and Open are always there: the window always makes pages.
    actFileNew = Action::make(
        "actFileNew", "File", tr("&New"), QKeySequence(Qt::CTRL | Qt::Key_N), [this] { openFileInPage(QString()); }, {},
        this);
    actFileOpen = Action::make(
        "actFileOpen", "File", tr("&Open..."), QKeySequence(Qt::CTRL | Qt::Key_O), [this] { openFilesChosen(); }, {},
        this);
    actFileCloseAll = Action::make(
        "actFileCloseAll", "File", tr("Close All Fi&les"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F4),
        [this] { m_pages->closeAll(); }, [this] { return m_pages->pageCount() > 0; }, this);
    actFileExit = Action::make(
        "actFileExit", "File", tr("E&xit"), QKeySequence(Qt::ALT | Qt::Key_F4), [this] { close(); }, {}, this);
    actViewStatusbar = Action::make(
        "actViewStatusbar", "View", tr("&Status Bar"), QKeySequence(),
        [this] {
            statusBar()->setVisible(statusBar()->isHidden());
            scheduleSettingsSave();
        },
        {}, this);
    actViewStatusbar->setCheckable(true);
    actViewStatusbar->setOnUpdate([this](Action *self) { self->setChecked(!statusBar()->isHidden()); });
    actUpdateStatusBarPanels =
        Action::make("actUpdateStatusBarPanels", "", "actUpdateStatusBarPanels", QKeySequence(), {}, {}, this);
    actUpdateStatusBarPanels->setOnUpdate([this](Action *) { refreshStatusPanels(); });
    actMessageWindow = Action::make(
        "actMessageWindow", "View", tr("&Message Window"), QKeySequence(), [this] { toggleMessageWindow(); },
        [this] {
            IEditorPage *page = m_pages->currentPage();
            return page && page->saveAsAllowed();
        },
        this);
}

void MainWindow::makeStatusBar()
{
    auto *bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("statusBar"));
    bar->setSizeGripEnabled(false);
    const int widths[3] = {84, 72, 84};
    for (int i = 0; i < 4; ++i) {
        auto *label = new QLabel(bar);
        label->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        if (i < 3) {
            label->setFixedWidth(widths[i]);
            label->setAlignment(Qt::AlignCenter);
            bar->addWidget(label);
        } else {
            label->setMinimumWidth(50);
            label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            bar->addWidget(label, 1);
        }
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        m_panels[size_t(i)] = label;
    }
    setStatusBar(bar);
}

void MainWindow::makePageControl()
{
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
}

void MainWindow::makeStartScreen()
{
    const QColor face = palette().color(QPalette::Button);
    m_cornerNote = staticText(m_client, "cornerNote", QStringLiteral("General Public License"), 13, Qt::white);
    m_cornerNote->move(712, 40);
    m_startTitle = staticText(m_client, "startTitle", QStringLiteral("Korvane "), 32, face);
    m_startTitle->move(232, 163);
    m_startNote = staticText(m_client, "startNote", QStringLiteral("General Public License"), 16, face);
    m_startNote->move(304, 212);
}

MainWindow::~MainWindow()
{
    disconnect(qApp, nullptr, this, nullptr);
    tearDown();
    // Whatever session is left ends here, gdb and the program with it.
    delete std::exchange(m_debugger, nullptr);
    delete std::exchange(m_checker, nullptr);
    // The page windows go while this window is whole: their removal from
    // the page manager reaches it.
    delete std::exchange(m_pageControl, nullptr);
}

void MainWindow::initialize()
{
    // The recent-file items exist before the page commands, as in the window's design.
    for (int i = 0; i < 5; ++i) {
        auto *item = new QAction(QStringLiteral("[MRU%1]").arg(i + 1), this);
        item->setObjectName(QStringLiteral("recentFileItem%1").arg(i + 1));
        connect(item, &QAction::triggered, this, [this, item] { runGuarded([&] { openRecentFile(item); }); });
        m_recentFileItems[size_t(i)] = item;
    }
    m_commands = new PageCommands(m_pages, this);
    m_programCommands = new ProgramCommands(m_build.get(), m_pages, this);
    connect(m_programCommands, &ProgramCommands::compilerSettingsChanged, this, [this] {
        m_compilerSettingsChanged = true;
        scheduleSettingsSave();
    });
    connect(m_programCommands, &ProgramCommands::mainProgramChanged, this, &MainWindow::refreshTitle);
    m_pageSwitch = new PageSwitchCommands(m_pageControl, this);
    buildMenus();
    // The designed size is that of the client area, under the menu bar.
    resize(width(), height() + menuBar()->sizeHint().height());
    loadSettings();
    // The debugger's commands exist before any page: pages leave the keys
    // of the window's actions to them.
    buildDebugMenu();
    buildCheckPanel();
    buildHelpMenu();

    // Nothing runs until a page asks for a unit's names.
    m_unitIndex = std::make_unique<UnitIndex>(findCompiler(QCoreApplication::applicationDirPath()),
                                              UnitIndex::defaultCacheFolder());
    editorPreferences()->setCatalog(m_unitIndex.get());

    openCommandLineFiles(true);
    m_programFolder = QCoreApplication::applicationDirPath();
    layOut();
    // The compiler's message files are looked for once the window is up,
    // so that the first compile writes in the window's language.
    QTimer::singleShot(0, m_explanations, [this] { m_explanations->useCompiler(findCompiler(m_programFolder)); });
}

void MainWindow::buildMenus()
{
    PageCommands *dm = m_commands;
    m_fileMenu = menuBar()->addMenu(tr("&File"));
    m_fileMenu->setObjectName(QStringLiteral("fileMenu"));
    connect(m_fileMenu, &QMenu::aboutToShow, this, [this] { onFileMenuShown(); });
    m_fileMenu->addAction(actFileNew);
    m_fileMenu->addAction(actFileOpen);
    m_recentFilesMenu = m_fileMenu->addMenu(tr("&Recent Files"));
    m_recentFilesMenu->setObjectName(QStringLiteral("recentFilesMenu"));
    connect(m_recentFilesMenu, &QMenu::aboutToShow, this, [this] { onRecentFilesMenuShown(); });
    for (QAction *item : m_recentFileItems)
        m_recentFilesMenu->addAction(item);
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(dm->actFileSave);
    m_fileMenu->addAction(dm->actFileSaveAs);
    m_fileMenu->addAction(dm->actFileClose);
    m_fileMenu->addAction(actFileCloseAll);
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(dm->actFilePrint);
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(actFileExit);

    m_editMenu = menuBar()->addMenu(tr("&Edit"));
    m_editMenu->setObjectName(QStringLiteral("editMenu"));
    m_editMenu->addAction(dm->actEditUndo);
    m_editMenu->addAction(dm->actEditRedo);
    m_editMenu->addSeparator();
    m_editMenu->addAction(dm->actEditCut);
    m_editMenu->addAction(dm->actEditCopy);
    m_editMenu->addAction(dm->actEditPaste);
    m_editMenu->addAction(dm->actEditDelete);
    m_editMenu->addAction(dm->actEditSelectAll);
    m_editMenu->addSeparator();
    m_editMenu->addAction(dm->actSearchFind);
    m_editMenu->addAction(dm->actSearchFindNext);
    m_editMenu->addAction(dm->actSearchFindPrev);
    m_editMenu->addAction(dm->actSearchReplace);
    m_editMenu->addSeparator();
    m_editMenu->addAction(dm->actEditGoToLine);
    m_editMenu->addAction(dm->actEditMatchingWord);
    m_editMenu->addAction(dm->actEditGoToRoutine);
    m_editMenu->addSeparator();
    m_editMenu->addAction(m_preferenceCommands->actEditIndentation);
    m_editMenu->addAction(m_preferenceCommands->actEditBanner);

    m_viewMenu = menuBar()->addMenu(tr("&View"));
    m_viewMenu->setObjectName(QStringLiteral("viewMenu"));
    m_viewMenu->addAction(actMessageWindow);
    m_viewMenu->addAction(actViewStatusbar);
    m_viewMenu->addSeparator();
    m_viewMenu->addAction(m_pageSwitch->actViewNextPage);
    m_viewMenu->addAction(m_pageSwitch->actViewPreviousPage);
    m_viewMenu->addSeparator();
    m_viewMenu->addAction(m_preferenceCommands->actViewZoomIn);
    m_viewMenu->addAction(m_preferenceCommands->actViewZoomOut);
    m_viewMenu->addAction(m_preferenceCommands->actViewZoomNormal);
    buildLanguageMenu(m_viewMenu);

    m_programMenu = menuBar()->addMenu(tr("&Program"));
    m_programMenu->setObjectName(QStringLiteral("programMenu"));
    m_programMenu->addAction(dm->actCompile);
    m_programMenu->addAction(dm->actRun);
    // What Run and Debug start the current page's program with.
    m_actParameters = Action::make(
        "actProgramParameters", "Program", tr("P&arameters..."), QKeySequence(), [this] { editProgramParameters(); },
        [this] { return dynamic_cast<PageWindow *>(m_pages->currentPage()) != nullptr; }, this);
    m_programMenu->addAction(m_actParameters);
    m_programMenu->addSeparator();
    m_programMenu->addAction(dm->actMessageNext);
    m_programMenu->addAction(dm->actMessagePrev);
    m_programMenu->addSeparator();
    m_programMenu->addAction(m_programCommands->actSetMainProgram);
    m_programMenu->addAction(m_programCommands->actClearMainProgram);
    m_programMenu->addSeparator();
    m_programMenu->addAction(m_programCommands->actCompilerSettings);

    for (QMenu *m : {m_fileMenu, m_recentFilesMenu, m_editMenu, m_viewMenu, m_programMenu})
        Action::updateBeforeShow(m);
}

void MainWindow::buildDebugMenu()
{
    m_debugDock = new QDockWidget(tr("Debug"), this);
    m_debugDock->setObjectName(QStringLiteral("debugDock"));
    m_debugDock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    auto *panel = new DebugPanel(m_debugDock);
    m_debugDock->setWidget(panel);
    // Beside the editor, which keeps its height (the main area); its text
    // follows the editor's zoom.
    addDockWidget(Qt::RightDockWidgetArea, m_debugDock);
    m_debugDock->hide();
    m_debugger = new DebugController(m_pages, this, panel, this);
    connect(m_debugger, &DebugController::activeChanged, this, [this](bool active) {
        m_debugDock->setVisible(active);
        if (active) {
            resizeDocks({m_debugDock}, {width() * 2 / 5}, Qt::Horizontal);
            m_debugDock->raise(); // in front of the Help pane, its neighbour tab
        }
    });
    connect(editorPreferences(), &EditorPreferences::changed, panel,
            [this, panel] { panel->setZoom(editorPreferences()->zoom()); });
    m_debugMenu = menuBar()->addMenu(tr("&Debug"));
    m_debugMenu->setObjectName(QStringLiteral("debugMenu"));
    for (Action *a : m_debugger->actions()) {
        if (a == m_debugger->actToggleBreakpoint)
            m_debugMenu->addSeparator();
        m_debugMenu->addAction(a);
    }
    Action::updateBeforeShow(m_debugMenu);
}

void MainWindow::buildCheckPanel()
{
    m_checkDock = new QDockWidget(tr("Check"), this);
    m_checkDock->setObjectName(QStringLiteral("checkDock"));
    m_checkDock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable
                             | QDockWidget::DockWidgetClosable);
    auto *panel = new CheckPanel(m_checkDock);
    m_checkDock->setWidget(panel);
    // The outputs side by side zoom with the text.
    for (QPlainTextEdit *view : {panel->inputView(), panel->expectedView(), panel->actualView()})
        m_editorPreferences->attachText(view);
    addDockWidget(Qt::BottomDockWidgetArea, m_checkDock);
    m_checkDock->hide();
    m_checker = new CheckController(m_pages, this, panel, this);
    connect(m_checker, &CheckController::started, this, [this] {
        if (m_checkDock->isVisible())
            return;
        m_checkDock->show();
        // The page stays in view above the panel.
        resizeDocks({m_checkDock}, {height() * 2 / 5}, Qt::Vertical);
    });
    m_programMenu->addSeparator();
    for (Action *a : m_checker->actions())
        m_programMenu->addAction(a);
}

void MainWindow::editProgramParameters()
{
    auto *page = dynamic_cast<PageWindow *>(m_pages->currentPage());
    if (!page)
        return;
    ParametersDialog dialog(page->programParameters(), this);
    if (dialog.exec() == QDialog::Accepted)
        page->setProgramParameters(dialog.parameters());
}

void MainWindow::buildHelpMenu()
{
    m_helpMenu = menuBar()->addMenu(tr("&Help"));
    m_helpMenu->setObjectName(QStringLiteral("helpMenu"));
    makeHelpPane();
    m_helpMenu->addAction(actHelpWord);
    m_helpMenu->addAction(actHelpReference);
    m_helpMenu->addSeparator();
    m_licenseItem = m_helpMenu->addAction(tr("&License"), this, [this] { showLicence(); });
    m_licenseItem->setObjectName(QStringLiteral("licenseItem"));
    m_helpMenu->addSeparator()->setObjectName(QStringLiteral("helpSeparator"));
    m_aboutItem = m_helpMenu->addAction(tr("&About"), this, [this] { showAbout(); });
    m_aboutItem->setObjectName(QStringLiteral("aboutItem"));
}

// Opening files ------------------------------------------------------------

void MainWindow::openFileInPage(const QString &fileName, bool learnerOpened)
{
    QString name = fileName;
    if (!name.isEmpty())
        name = QFileInfo(name).absoluteFilePath();
    if (name.endsWith(QLatin1String(".lpi"), Qt::CaseInsensitive)) {
        openProject(name);
        return;
    }
    if (!name.isEmpty()) {
        m_recentFiles->remove(name);
        // One page per file, whatever name it is reached by.
        if (PageWindow *page = m_pages->pageForFile(name)) {
            page->activate();
            return;
        }
    }
    // A save of the file that a killed program left unfinished is completed
    // before the file is read.
    if (!name.isEmpty()) {
        QStringList finished;
        for (const SaveJournal::Outcome &outcome : finishInterruptedSaves(name))
            finished << outcome.message;
        if (!finished.isEmpty())
            showInformationBox(finished.join(QStringLiteral("\n\n")));
    }
    if (PageWindow *page = createPage()) {
        page->loadFile(name, learnerOpened && m_editorPreferences->bannerOnOpenedFiles());
        m_fileDialogs->noteFileOpened(name);
    }
}

bool MainWindow::openProject(const QString &lpiFile)
{
    const LazarusProject project = LazarusProject::read(lpiFile);
    if (!project.error().isEmpty()) {
        showErrorBox(project.error());
        return false;
    }
    m_build->addProject(project);
    m_recentFiles->remove(lpiFile);
    // Its files are the compiler's, line for line: no banner.
    openFileInPage(project.mainSource(), false);
    refreshTitle();
    const QString projectName = QFileInfo(lpiFile).fileName();
    const QString mainName = QFileInfo(project.mainSource()).fileName();
    if (project.skippedPaths().isEmpty())
        setStatusText(tr("Project %1: main program %2").arg(projectName, mainName));
    else
        setStatusText(tr("Project %1: main program %2 (left out, with macros Korvane does not know: %3)")
                          .arg(projectName, mainName, project.skippedPaths().join(QStringLiteral("; "))));
    return true;
}

void MainWindow::refreshTitle()
{
    const QString main = m_build->programs().mainProgram();
    setWindowTitle(main.isEmpty() ? QString::fromLatin1(kApplicationTitle)
                                  : QStringLiteral("%1  -  main program %2")
                                        .arg(QString::fromLatin1(kApplicationTitle), QFileInfo(main).fileName()));
}

void MainWindow::setCommandLineArguments(const QStringList &files)
{
    m_commandLineArguments.clear();
    for (const QString &f : files)
        m_commandLineArguments << (f.isEmpty() ? f : QFileInfo(f).absoluteFilePath());
}

bool MainWindow::openCommandLineFiles(bool allowMany)
{
    int n = int(m_commandLineArguments.size());
    if (n < 1)
        return false;
    if (!allowMany && n > 1)
        n = 1;
    for (int i = 0; i < n; ++i)
        runGuarded([&] { openFileInPage(m_commandLineArguments.at(i)); });
    return true;
}

void MainWindow::activateSelectedTabPage()
{
    QTabWidget *pc = m_pages->pageControl();
    if (!pc || pc->currentIndex() < 0)
        return;
    // The page is the one the selected sheet holds: two files of the same
    // name in different folders have equal captions.
    auto *sheet = qobject_cast<PageTab *>(pc->currentWidget());
    if (PageWindow *form = sheet ? sheet->pageWindow() : nullptr)
        form->activate();
}

// Status bar -----------------------------------------------------------------

QString MainWindow::panelText(int index) const { return m_panels[size_t(index)]->text(); }

void MainWindow::setStatusText(const QString &text)
{
    setPanelText(3, text);
    // A compile may have moved the caret to its mistake just before.
    if (IEditorPage *page = m_pages ? m_pages->currentPage() : nullptr) {
        m_shownPage = page;
        m_shownCaret = page->caretPosition();
        m_shownModified = page->isModified();
    }
}

void MainWindow::setPanelText(int index, const QString &text)
{
    QLabel *l = m_panels[size_t(index)];
    if (l->text() == text) // an unchanged text costs no repaint
        return;
    l->setText(text);
    if (index == 0) {
        // Line and column numbers of any size are shown whole: the panel
        // grows to the widest text it has had (it never shrinks, so it
        // does not jump while the caret moves).
        const int needed = l->fontMetrics().horizontalAdvance(text) + l->width() - l->contentsRect().width() + 2;
        if (needed > l->width())
            l->setFixedWidth(needed);
    }
}

// Actions ------------------------------------------------------------------

void MainWindow::openFilesChosen()
{
    QFileDialog *d = m_fileDialogs->openDialog();
    d->setDirectory(m_fileDialogs->dialogFolder());
    if (d->exec() != QDialog::Accepted)
        return;
    // Each file in a page of its own, in the order chosen; one that cannot
    // be read is told and the others still open.
    for (const QString &file : d->selectedFiles())
        runGuarded([&] { openFileInPage(file); });
}

void MainWindow::refreshStatusPanels()
{
    IEditorPage *page = m_pages->currentPage();
    if (!page) {
        for (int i = 0; i < 3; ++i)
            setPanelText(i, QString());
        setPanelText(3, tr("No source code is now edited"));
        return;
    }
    // A report in the message panel (a compile's outcome, say) stays until
    // the user moves on: it gives way when the caret moves, another page
    // shows or the text becomes modified, not at every refresh.
    const BufferCoord pos = page->caretPosition();
    const bool modified = page->isModified();
    const bool movedOn = page != m_shownPage || pos != m_shownCaret || (modified && !m_shownModified);
    m_shownPage = page;
    m_shownCaret = pos;
    m_shownModified = modified;
    if (pos.column > 0 && pos.line > 0) {
        setPanelText(
            0, tr(" Ln: %1  Col:%2").arg(pos.line, 3, 10, QLatin1Char('0')).arg(pos.column, 2, 10, QLatin1Char('0')));
        if (movedOn)
            setPanelText(3, QString());
    } else {
        setPanelText(0, QString());
    }
    if (modified) {
        setPanelText(1, tr("Modified"));
        if (movedOn)
            setPanelText(3, QString());
    } else {
        setPanelText(1, QString());
    }
    setPanelText(2, page->editMode());
}

// Closing ------------------------------------------------------------------

void MainWindow::closeEvent(QCloseEvent *event)
{
    // An error inside the question (a save that cannot start) is shown, and
    // the program keeps running with its pages.
    bool canClose = false;
    runGuarded([&] {
        bool answer = true;
        closeQuery(answer);
        canClose = answer;
    });
    if (canClose)
        event->accept();
    else
        event->ignore();
}

void MainWindow::tearDown()
{
    if (m_destroyed)
        return;
    m_destroyed = true;
    m_closing = true;
    m_pages->closeAll();
    saveSettings();
    delete std::exchange(m_commands, nullptr);
}

PageWindow *MainWindow::createPage() { return m_pages->createTabSheet(m_pageControl); }

PageWindow *MainWindow::openFile(const QString &path)
{
    // For a compiler message, the debugger or a main program: no banner.
    openFileInPage(path, false);
    return m_pages->pageForFile(QFileInfo(path).absoluteFilePath());
}

QList<SaveJournal::Outcome> MainWindow::finishInterruptedSaves(const QString &fileName)
{
    return SaveJournal().finishInterrupted(fileName,
                                           [this](const QString &file) { return askAboutInterruptedSave(file); });
}

SaveJournal::Choice MainWindow::askAboutInterruptedSave(const QString &fileName)
{
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(),
                    tr("Korvane was stopped while it saved \"%1\", and another program has changed the "
                       "file since.")
                        .arg(fileName),
                    QMessageBox::NoButton, this);
    box.setObjectName(QStringLiteral("interruptedSaveBox"));
    box.setInformativeText(tr("Keep the other program's text, complete Korvane's save over it, or keep "
                              "both (Korvane's text goes into a file beside it)?"));
    QPushButton *other = box.addButton(tr("Keep the Other Text"), QMessageBox::RejectRole);
    QPushButton *complete = box.addButton(tr("Complete the Save"), QMessageBox::DestructiveRole);
    QPushButton *both = box.addButton(tr("Keep Both"), QMessageBox::AcceptRole);
    box.setDefaultButton(both);
    box.setEscapeButton(both);
    box.exec();
    if (box.clickedButton() == other)
        return SaveJournal::Choice::KeepOther;
    if (box.clickedButton() == complete)
        return SaveJournal::Choice::Complete;
    return SaveJournal::Choice::KeepBoth;
}

void MainWindow::offerRecovery()
{
    // Saves cut off in the middle are completed before any text is offered.
    QStringList finished;
    for (const SaveJournal::Outcome &outcome : finishInterruptedSaves())
        finished << outcome.message;
    if (!finished.isEmpty())
        showInformationBox(finished.join(QStringLiteral("\n\n")));

    QStringList damaged, tooLarge;
    const QList<RecoveryCopy> copies = m_recovery->orphanCopies(damaged, tooLarge);
    QStringList notes;
    if (!damaged.isEmpty())
        notes << tr("Damaged recovery copy skipped: %1").arg(damaged.join(QStringLiteral(", ")));
    if (!tooLarge.isEmpty())
        notes << tr("Recovery copy larger than %1 MB skipped: %2")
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
        for (int i = copy.fileName.isEmpty() ? -1 : m_pages->pageCount() - 1; i >= 0 && !page; --i)
            if (PageWindow *open = m_pages->page(i);
                sameFileName(open->fileName(), copy.fileName) && !open->isModified())
                page = open;
        if (!page)
            page = createPage();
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

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    layOut();
}

void MainWindow::layOut()
{
    if (!m_client || !m_pageControl)
        return;
    // The client area runs from under the menu to the bottom, status bar included.
    const int w = width();
    const int h = height() - m_client->y();
    m_pageControl->setGeometry(0, 0, m_client->width(), m_client->height());
    const int n = m_pages->pageCount();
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

void MainWindow::closeQuery(bool &canClose)
{
    // A compile still running is stopped first; the window closes once it
    // is over, with the usual questions.
    if (m_pages->isBuilding()) {
        m_closeAfterBuild = true;
        m_pages->stopBuilding();
        canClose = false;
        return;
    }
    canClose = m_quitKeepingCopies || m_pages->canCloseAll();
}

void MainWindow::quitKeepingCopies()
{
    m_quitKeepingCopies = true;
    m_recovery->keepCopiesAtExit();
}

void MainWindow::schedulePublish()
{
    if (m_publishQueued)
        return;
    m_publishQueued = true;
    QMetaObject::invokeMethod(
        this, [this] { publishCurrentPage(); }, Qt::QueuedConnection);
}

void MainWindow::publishCurrentPage()
{
    m_publishQueued = false;
    if (!isActiveWindow() || isClosing() || !m_pageControl)
        return;
    auto *sheet = qobject_cast<PageTab *>(m_pageControl->currentWidget());
    if (PageWindow *form = sheet ? sheet->pageWindow() : nullptr)
        m_pages->setCurrentPage(form);
}

void MainWindow::toggleMessageWindow()
{
    if (IEditorPage *page = m_pages->currentPage())
        page->setConsoleView(!page->consoleView());
    if (m_pages->pageControl())
        activateSelectedTabPage();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_client && event->type() == QEvent::Resize)
        layOut();
    if (event->type() == QEvent::MouseButtonDblClick
        && (watched == statusBar() || statusBar()->isAncestorOf(qobject_cast<QWidget *>(watched)))) {
        toggleMessageWindow();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::setHelpWindows(QWidget *licence, QWidget *about)
{
    m_licenceWindow = licence;
    m_aboutWindow = about;
}

void MainWindow::showLicence() { showOrRaise(m_licenceWindow); }

void MainWindow::showAbout() { showOrRaise(m_aboutWindow); }
