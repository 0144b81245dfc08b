#include "shell/MainWindow.h"

#include "pages/CommandModule.h"
#include "platform/Errors.h"
#include "platform/FileNames.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>

bool gApplicationClosing = false;

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent)
{
    using M = MainWindow;
    auto add = [this](const char *name, const char *category, const char *caption, const QKeySequence &key,
                      void (M::*update)(Action *), void (M::*execute)(Action *)) {
        auto *a = new Action(QLatin1String(name), QLatin1String(category), QString::fromLatin1(caption), key, this);
        if (update)
            a->setOnUpdate([this, update](Action *s) { (this->*update)(s); });
        if (execute)
            a->setOnExecute([this, execute](Action *s) { (this->*execute)(s); });
        actlStandard.append(a);
        return a;
    };
    actFileNew = add("actFileNew", "File", "&New", QKeySequence(Qt::CTRL | Qt::Key_N),
                     &M::actFileNewOrOpenUpdate, &M::actFileNewExecute);
    actFileOpen = add("actFileOpen", "File", "&Open...", QKeySequence(Qt::CTRL | Qt::Key_O),
                      &M::actFileNewOrOpenUpdate, &M::actFileOpenExecute);
    actFileCloseAll = add("actFileCloseAll", "File", "Close All Fi&les", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F4),
                          &M::actFileCloseAllUpdate, &M::actFileCloseAllExecute);
    actFileCloseAll->setEnabled(false);
    actFileExit = add("actFileExit", "File", "E&xit", QKeySequence(Qt::ALT | Qt::Key_F4), nullptr,
                      &M::actFileExitExecute);
    actViewStatusbar = add("actViewStatusbar", "View", "&Status Bar", QKeySequence(),
                           &M::actViewStatusbarUpdate, &M::actViewStatusbarExecute);
    actViewStatusbar->setCheckable(true);
    actUpdateStatusBarPanels = add("actUpdateStatusBarPanels", "", "actUpdateStatusBarPanels", QKeySequence(),
                                   &M::actUpdateStatusBarPanelsUpdate, nullptr);
    actMessageWindow = add("actMessageWindow", "View", "&Message Window", QKeySequence(),
                           &M::actMessageWindowUpdate, &M::acMessageWindowExecute);

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    const int widths[3] = {84, 72, 84};
    for (int i = 0; i < 4; ++i) {
        auto *label = new QLabel(StatusBar);
        label->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        if (i < 3) {
            label->setFixedWidth(widths[i]);
            label->setAlignment(Qt::AlignCenter);
            StatusBar->addWidget(label);
        } else {
            label->setMinimumWidth(50);
            label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            StatusBar->addWidget(label, 1);
        }
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        fPanels[size_t(i)] = label;
    }
    setStatusBar(StatusBar);
    mnuMain = menuBar();
}

MainWindow::~MainWindow()
{
    FormDestroy();
}

void MainWindow::FormCreate()
{
    // The recent-file items exist before the module, as in the window's design.
    for (int i = 0; i < 5; ++i) {
        auto *item = new QAction(QStringLiteral("[MRU%1]").arg(i + 1), this);
        item->setObjectName(QStringLiteral("miFileMRU%1").arg(i + 1));
        connect(item, &QAction::triggered, this, [this, item] { RunGuarded([&] { OnOpenMRUFile(item); }); });
        miFileMRU[size_t(i)] = item;
        fMRUItems[size_t(i)] = item;
    }
    new CommandModule(this);
    buildMenus();
    // The designed size is that of the client area, under the menu bar.
    resize(width(), height() + mnuMain->sizeHint().height());
    LoadSettings();
}

void MainWindow::buildMenus()
{
    CommandModule *dm = gCommandModule;
    mFile = mnuMain->addMenu(QStringLiteral("&File"));
    mFile->setObjectName(QStringLiteral("mFile"));
    connect(mFile, &QMenu::aboutToShow, this, [this] { mFileClick(); });
    mFile->addAction(actFileNew);
    mFile->addAction(actFileOpen);
    mRecentFiles = mFile->addMenu(QStringLiteral("&Recent Files"));
    mRecentFiles->setObjectName(QStringLiteral("mRecentFiles"));
    connect(mRecentFiles, &QMenu::aboutToShow, this, [this] { mRecentFilesClick(); });
    for (QAction *item : miFileMRU)
        mRecentFiles->addAction(item);
    mFile->addSeparator();
    mFile->addAction(dm->actFileSave);
    mFile->addAction(dm->actFileSaveAs);
    mFile->addAction(dm->actFileClose);
    mFile->addAction(actFileCloseAll);
    mFile->addSeparator();
    mFile->addAction(dm->actFilePrint);
    mFile->addSeparator();
    mFile->addAction(actFileExit);

    mEdit = mnuMain->addMenu(QStringLiteral("&Edit"));
    mEdit->setObjectName(QStringLiteral("mEdit"));
    mEdit->addAction(dm->actEditUndo);
    mEdit->addAction(dm->actEditRedo);
    mEdit->addSeparator();
    mEdit->addAction(dm->actEditCut);
    mEdit->addAction(dm->actEditCopy);
    mEdit->addAction(dm->actEditPaste);
    mEdit->addAction(dm->actEditDelete);
    mEdit->addAction(dm->actEditSelectAll);
    mEdit->addSeparator();
    mEdit->addAction(dm->actSearchFind);
    mEdit->addAction(dm->actSearchFindNext);
    mEdit->addAction(dm->actSearchFindPrev);
    mEdit->addAction(dm->actSearchReplace);

    mView = mnuMain->addMenu(QStringLiteral("&View"));
    mView->setObjectName(QStringLiteral("mView"));
    mView->addAction(actMessageWindow);
    mView->addAction(actViewStatusbar);

    mProgram = mnuMain->addMenu(QStringLiteral("&Program"));
    mProgram->setObjectName(QStringLiteral("mProgram"));
    mProgram->addAction(dm->actCompile);
    mProgram->addAction(dm->actRun);

    for (QMenu *m : {mFile, mRecentFiles, mEdit, mView, mProgram})
        Action::UpdateBeforeShow(m);
}

// Opening files ------------------------------------------------------------

void MainWindow::OpenFileInPage(const QString &AFileName)
{
    QString name = AFileName;
    if (!name.isEmpty())
        name = QFileInfo(name).absoluteFilePath();
    if (!name.isEmpty()) {
        if (gCommandModule)
            gCommandModule->RemoveMRUEntry(name);
        if (!gPageFactory)
            AssertionFailure("frmMain", 186);
        for (int i = gPageFactory->GetPageCount() - 1; i >= 0; --i) {
            IEditorPagePtr page = gPageFactory->GetPage(i);
            if (SameFileName(page->GetFileName(), name)) {
                page->Activate();
                return;
            }
        }
    }
    if (IEditorPagePtr page = CreatePage(name))
        page->LoadFile(name);
}

bool MainWindow::OpenCommandLineFiles(bool AllowMany)
{
    int n = int(CommandLineArguments.size());
    if (n < 1)
        return false;
    if (!AllowMany && n > 1)
        n = 1;
    for (int i = 0; i < n; ++i)
        RunGuarded([&] { OpenFileInPage(CommandLineArguments.at(i)); });
    return true;
}

void MainWindow::ActivateSelectedTabPage()
{
    if (!gPageFactory)
        AssertionFailure("frmMain", 207);
    QTabWidget *pc = gPageFactory->GetPageControl();
    if (!pc || pc->currentIndex() < 0)
        return;
    // A tab shows an ampersand of a file name doubled.
    QString caption = pc->tabText(pc->currentIndex());
    caption.replace(QLatin1String("&&"), QLatin1String("&"));
    for (int i = gPageFactory->GetPageCount() - 1; i >= 0; --i) {
        IEditorPagePtr page = gPageFactory->GetPage(i);
        if (SameFileName(page->GetTitle(), caption)) {
            page->Activate();
            return;
        }
    }
}

IEditorPagePtr MainWindow::CreatePage(const QString &)
{
    return nullptr;
}

// Status bar -----------------------------------------------------------------

QString MainWindow::PanelText(int index) const
{
    return fPanels[size_t(index)]->text();
}

void MainWindow::SetPanelText(int index, const QString &text)
{
    QLabel *l = fPanels[size_t(index)];
    if (l->text() != text) // an unchanged text costs no repaint
        l->setText(text);
}

// Actions ------------------------------------------------------------------

void MainWindow::actFileNewExecute(Action *) { OpenFileInPage(QString()); }

void MainWindow::actFileOpenExecute(Action *)
{
    QFileDialog *d = gCommandModule->dlgFileOpen;
    if (d->exec() == QDialog::Accepted && !d->selectedFiles().isEmpty())
        OpenFileInPage(d->selectedFiles().first());
}

void MainWindow::actFileNewOrOpenUpdate(Action *Sender) { Sender->setEnabled(bool(gPageFactory)); }

void MainWindow::actFileCloseAllExecute(Action *)
{
    if (!gPageFactory)
        return;
    for (int i = gPageFactory->GetPageCount() - 1; i >= 0; --i)
        gPageFactory->GetPage(i)->Close();
}

void MainWindow::actFileCloseAllUpdate(Action *)
{
    actFileCloseAll->setEnabled(gPageFactory && gPageFactory->GetPageCount() > 0);
}

void MainWindow::actFileExitExecute(Action *) { close(); }

void MainWindow::actViewStatusbarExecute(Action *) { StatusBar->setVisible(StatusBar->isHidden()); }

void MainWindow::actViewStatusbarUpdate(Action *) { actViewStatusbar->setChecked(!StatusBar->isHidden()); }

void MainWindow::actUpdateStatusBarPanelsUpdate(Action *)
{
    actUpdateStatusBarPanels->setEnabled(true);
    if (!gActivePage) {
        for (int i = 0; i < 3; ++i)
            SetPanelText(i, QString());
        SetPanelText(3, QStringLiteral("No source code is now edited"));
        return;
    }
    const BufferCoord pos = gActivePage->GetCaretPosition();
    if (pos.Char > 0 && pos.Line > 0) {
        SetPanelText(0, QString::asprintf(" Ln: %.3d  Col:%.2d", pos.Line, pos.Char));
        SetPanelText(3, QString());
    } else {
        SetPanelText(0, QString());
    }
    if (gActivePage->IsModified()) {
        SetPanelText(1, QStringLiteral("Modified"));
        SetPanelText(3, QString());
    } else {
        SetPanelText(1, QString());
    }
    SetPanelText(2, gActivePage->GetEditMode());
}

void MainWindow::acMessageWindowExecute(Action *) {}

void MainWindow::actMessageWindowUpdate(Action *) {}

// Closing ------------------------------------------------------------------

void MainWindow::closeEvent(QCloseEvent *event)
{
    // An error inside the question (a save that cannot start) is shown, and
    // the program keeps running with its pages.
    bool CanClose = false;
    RunGuarded([&] {
        bool answer = true;
        FormCloseQuery(answer);
        CanClose = answer;
    });
    if (CanClose)
        event->accept();
    else
        event->ignore();
}

void MainWindow::FormCloseQuery(bool &) {}

void MainWindow::FormDestroy()
{
    if (fDestroyed)
        return;
    fDestroyed = true;
    gApplicationClosing = true;
    if (gPageFactory)
        gPageFactory->CloseAll();
    SaveSettings();
    delete gCommandModule;
}
