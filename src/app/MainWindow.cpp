#include "app/MainWindow.h"

#include "pages/PageCommands.h"
#include "pages/EditorPreferences.h"
#include "pages/FileDialogs.h"
#include "pages/PageManager.h"
#include "pages/PageTab.h"
#include "pages/PageWindow.h"
#include "pages/RecentFiles.h"
#include "desktop/Errors.h"
#include "files/SaveJournal.h"
#include "app/settings/PreferenceCommands.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

MainWindow::MainWindow(PageManager *pages, QWidget *parent)
    : QMainWindow(parent), m_pages(pages), m_recentFiles(std::make_unique<RecentFiles>()),
      m_fileDialogs(std::make_unique<FileDialogs>(this, pages)), m_editorPreferences(new EditorPreferences(this)),
      m_preferenceCommands(new PreferenceCommands(m_editorPreferences, pages, this))
{
    if (m_pages) {
        m_pages->setParent(this);
        connect(m_pages, &PageManager::pageCreated, m_editorPreferences,
                [this](PageWindow *page) { m_editorPreferences->attach(page->editor()); });
    }
    using M = MainWindow;
    auto add = [this](const char *name, const char *category, const char *caption, const QKeySequence &key,
                      void (M::*update)(Action *), void (M::*execute)(Action *)) {
        auto *a = new Action(QLatin1String(name), QLatin1String(category), QString::fromLatin1(caption), key, this);
        if (update)
            a->setOnUpdate([this, update](Action *s) { (this->*update)(s); });
        if (execute)
            a->setOnExecute([this, execute](Action *s) { (this->*execute)(s); });
        m_standardActions.append(a);
        return a;
    };
    actFileNew = add("actFileNew", "File", "&New", QKeySequence(Qt::CTRL | Qt::Key_N), &M::actFileNewOrOpenUpdate,
                     &M::actFileNewExecute);
    actFileOpen = add("actFileOpen", "File", "&Open...", QKeySequence(Qt::CTRL | Qt::Key_O), &M::actFileNewOrOpenUpdate,
                      &M::actFileOpenExecute);
    actFileCloseAll =
        add("actFileCloseAll", "File", "Close All Fi&les", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F4),
            &M::actFileCloseAllUpdate, &M::actFileCloseAllExecute);
    actFileCloseAll->setEnabled(false);
    actFileExit =
        add("actFileExit", "File", "E&xit", QKeySequence(Qt::ALT | Qt::Key_F4), nullptr, &M::actFileExitExecute);
    actViewStatusbar = add("actViewStatusbar", "View", "&Status Bar", QKeySequence(), &M::actViewStatusbarUpdate,
                           &M::actViewStatusbarExecute);
    actViewStatusbar->setCheckable(true);
    actUpdateStatusBarPanels = add("actUpdateStatusBarPanels", "", "actUpdateStatusBarPanels", QKeySequence(),
                                   &M::actUpdateStatusBarPanelsUpdate, nullptr);
    actMessageWindow = add("actMessageWindow", "View", "&Message Window", QKeySequence(), &M::actMessageWindowUpdate,
                           &M::actMessageWindowExecute);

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

    m_settingsTimer = new QTimer(this);
    m_settingsTimer->setSingleShot(true);
    m_settingsTimer->setInterval(kSettingsDelayMs);
    connect(m_settingsTimer, &QTimer::timeout, this, [this] {
        QString fileName, error;
        if (!writeSettings(fileName, error))
            statusBar()->showMessage(QStringLiteral("Settings not saved to %1: %2").arg(fileName, error), 15000);
    });
    connect(m_recentFiles.get(), &RecentFiles::changed, this, [this] { scheduleSettingsSave(); });
}

MainWindow::~MainWindow() { tearDown(); }

void MainWindow::initialize()
{
    // The recent-file items exist before the module, as in the window's design.
    for (int i = 0; i < 5; ++i) {
        auto *item = new QAction(QStringLiteral("[MRU%1]").arg(i + 1), this);
        item->setObjectName(QStringLiteral("recentFileItem%1").arg(i + 1));
        connect(item, &QAction::triggered, this, [this, item] { runGuarded([&] { openRecentFile(item); }); });
        m_recentFileItems[size_t(i)] = item;
    }
    m_commands = new PageCommands(m_pages, this);
    buildMenus();
    // The designed size is that of the client area, under the menu bar.
    resize(width(), height() + menuBar()->sizeHint().height());
    loadSettings();
}

void MainWindow::buildMenus()
{
    PageCommands *dm = m_commands;
    m_fileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    m_fileMenu->setObjectName(QStringLiteral("fileMenu"));
    connect(m_fileMenu, &QMenu::aboutToShow, this, [this] { onFileMenuShown(); });
    m_fileMenu->addAction(actFileNew);
    m_fileMenu->addAction(actFileOpen);
    m_recentFilesMenu = m_fileMenu->addMenu(QStringLiteral("&Recent Files"));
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

    m_editMenu = menuBar()->addMenu(QStringLiteral("&Edit"));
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

    m_viewMenu = menuBar()->addMenu(QStringLiteral("&View"));
    m_viewMenu->setObjectName(QStringLiteral("viewMenu"));
    m_viewMenu->addAction(actMessageWindow);
    m_viewMenu->addAction(actViewStatusbar);
    m_viewMenu->addSeparator();
    m_viewMenu->addAction(m_preferenceCommands->actViewZoomIn);
    m_viewMenu->addAction(m_preferenceCommands->actViewZoomOut);
    m_viewMenu->addAction(m_preferenceCommands->actViewZoomNormal);

    m_programMenu = menuBar()->addMenu(QStringLiteral("&Program"));
    m_programMenu->setObjectName(QStringLiteral("programMenu"));
    m_programMenu->addAction(dm->actCompile);
    m_programMenu->addAction(dm->actRun);
    m_programMenu->addSeparator();
    m_programMenu->addAction(dm->actMessageNext);
    m_programMenu->addAction(dm->actMessagePrev);

    for (QMenu *m : {m_fileMenu, m_recentFilesMenu, m_editMenu, m_viewMenu, m_programMenu})
        Action::updateBeforeShow(m);
}

// Opening files ------------------------------------------------------------

void MainWindow::openFileInPage(const QString &fileName)
{
    QString name = fileName;
    if (!name.isEmpty())
        name = QFileInfo(name).absoluteFilePath();
    if (!m_pages)
        assertionFailure("MainWindow.cpp", __LINE__);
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
        for (const SaveJournal::Outcome &outcome : SaveJournal().finishInterrupted(name))
            finished << outcome.message;
        if (!finished.isEmpty())
            showInformationBox(finished.join(QStringLiteral("\n\n")));
    }
    if (PageWindow *page = createPage(name)) {
        page->loadFile(name);
        m_fileDialogs->noteFileOpened(name);
    }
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
    if (!m_pages)
        assertionFailure("MainWindow.cpp", __LINE__);
    QTabWidget *pc = m_pages->pageControl();
    if (!pc || pc->currentIndex() < 0)
        return;
    // The page is the one the selected sheet holds: two files of the same
    // name in different folders have equal captions.
    auto *sheet = qobject_cast<PageTab *>(pc->currentWidget());
    if (PageWindow *form = sheet ? sheet->pageWindow() : nullptr)
        form->activate();
}

PageWindow *MainWindow::createPage(const QString &) { return nullptr; }

// Status bar -----------------------------------------------------------------

QString MainWindow::panelText(int index) const { return m_panels[size_t(index)]->text(); }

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

void MainWindow::actFileNewExecute(Action *) { openFileInPage(QString()); }

void MainWindow::actFileOpenExecute(Action *)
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

void MainWindow::actFileNewOrOpenUpdate(Action *sender) { sender->setEnabled(m_pages != nullptr); }

void MainWindow::actFileCloseAllExecute(Action *)
{
    if (m_pages)
        m_pages->closeAll();
}

void MainWindow::actFileCloseAllUpdate(Action *) { actFileCloseAll->setEnabled(m_pages && m_pages->pageCount() > 0); }

void MainWindow::actFileExitExecute(Action *) { close(); }

void MainWindow::actViewStatusbarExecute(Action *)
{
    statusBar()->setVisible(statusBar()->isHidden());
    scheduleSettingsSave();
}

void MainWindow::actViewStatusbarUpdate(Action *) { actViewStatusbar->setChecked(!statusBar()->isHidden()); }

void MainWindow::actUpdateStatusBarPanelsUpdate(Action *)
{
    actUpdateStatusBarPanels->setEnabled(true);
    IEditorPage *page = m_pages ? m_pages->currentPage() : nullptr;
    if (!page) {
        for (int i = 0; i < 3; ++i)
            setPanelText(i, QString());
        setPanelText(3, QStringLiteral("No source code is now edited"));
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
        setPanelText(0, QString::asprintf(" Ln: %.3d  Col:%.2d", pos.line, pos.column));
        if (movedOn)
            setPanelText(3, QString());
    } else {
        setPanelText(0, QString());
    }
    if (modified) {
        setPanelText(1, QStringLiteral("Modified"));
        if (movedOn)
            setPanelText(3, QString());
    } else {
        setPanelText(1, QString());
    }
    setPanelText(2, page->editMode());
}

void MainWindow::actMessageWindowExecute(Action *) {}

void MainWindow::actMessageWindowUpdate(Action *) {}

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

void MainWindow::closeQuery(bool &) {}

void MainWindow::tearDown()
{
    if (m_destroyed)
        return;
    m_destroyed = true;
    m_closing = true;
    if (m_pages)
        m_pages->closeAll();
    saveSettings();
    delete std::exchange(m_commands, nullptr);
}
