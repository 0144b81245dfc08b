#include "pages/PageWindow.h"

#include "pages/MessageList.h"
#include "pages/PageDocument.h"
#include "pages/PageSplitter.h"
#include "pages/CommandModule.h"
#include "pages/PageInterfaces.h"
#include "platform/Action.h"
#include "platform/Beep.h"
#include "platform/Errors.h"
#include "platform/FormFont.h"
#include "search/PageSearch.h"
#include "shell/MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTabWidget>

#include "pages/PageTab.h"

namespace {
// A font given by its cell height in pixels at 96 dots per inch; the editing
// component takes point sizes only.
QFont pixelFont(const QString &family, int pixels)
{
    QFont f(family);
    f.setPointSizeF(pixels * 72.0 / 96.0);
    f.setStyleHint(QFont::TypeWriter);
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

bool isMenuWidget(QWidget *w)
{
    return w && (qobject_cast<QMenuBar *>(w) || qobject_cast<QMenu *>(w));
}
} // namespace

PageWindow::PageWindow(QWidget *AOwner) : QWidget(AOwner)
{
    setObjectName(QStringLiteral("EditorForm"));
    setWindowTitle(QStringLiteral("Editor"));
    setFont(FormFont(QStringLiteral("MS Sans Serif"), 11));

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    SynEditor = new EditorControl(Panel1);
    SynEditor->setObjectName(QStringLiteral("SynEditor"));
    Splitter1 = new PageSplitter(this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Output = new MessageList(Panel2);
    Output->setObjectName(QStringLiteral("Output"));
    resize(462, 421);

    SynEditor->SetEditorFont(pixelFont(QStringLiteral("Courier New"), 13));
    SynEditor->SetGutterFont(pixelFont(QStringLiteral("Courier New"), 11));
    if (gCommandModule)
        SynEditor->SetHighlighter(&gCommandModule->SynPasSyn1);
    SynEditor->RemoveKeyBinding(QKeySequence(Qt::SHIFT | Qt::Key_Backspace));
    SynEditor->RemoveKeyBinding(QKeySequence(Qt::SHIFT | Qt::Key_Return));
    SynEditor->RemoveKeyBinding(QKeySequence(Qt::Key_F1));
    SynEditor->SetActionKeys(Action::AllShortcuts());

    pmnuEditor = new QMenu(this);
    pmnuEditor->setObjectName(QStringLiteral("pmnuEditor"));
    if (CommandModule *dm = gCommandModule) {
        pmnuEditor->addAction(dm->actEditUndo);
        pmnuEditor->addAction(dm->actEditRedo);
        pmnuEditor->addSeparator();
        pmnuEditor->addAction(dm->actEditCut);
        pmnuEditor->addAction(dm->actEditCopy);
        pmnuEditor->addAction(dm->actEditPaste);
        pmnuEditor->addAction(dm->actEditDelete);
        pmnuEditor->addSeparator();
        pmnuEditor->addAction(dm->actEditSelectAll);
        pmnuEditor->addSeparator();
        pmnuEditor->addAction(dm->actFileClose);
    }
    Action::UpdateBeforeShow(pmnuEditor);
    SynEditor->SetPopupMenu(pmnuEditor);

    Splitter1->OnMoved = [this](int dy) {
        const int h = std::clamp(Panel1->height() + dy, 0, height() - Splitter1->height());
        Panel1->setGeometry(0, 0, width(), h);
        Splitter1->move(0, h);
        Panel2->setGeometry(0, h + Splitter1->height(), width(), height() - h - Splitter1->height());
        SynEditor->setGeometry(Panel1->rect());
        Output->setGeometry(Panel2->rect());
    };

    connect(SynEditor, &EditorControl::Enter, this, [this] { SynEditorEnter(); });
    connect(SynEditor, &EditorControl::Exit, this, [this](Qt::FocusReason r) { SynEditorExit(r); });
    connect(SynEditor, &EditorControl::Change, this, [this] { SynEditorChange(); });
    connect(SynEditor, &EditorControl::StatusChanged, this,
            [this](EditorControl::StatusChanges c) { SynEditorStatusChange(c); });
    connect(SynEditor, &EditorControl::KeyDown, this, [this](int) { SynEditorKeyDown(); });
    connect(SynEditor, &EditorControl::MouseDown, this, [this] { SynEditorMouseDown(); });
    connect(SynEditor, &EditorControl::MouseCursor, this, [this](BufferCoord p) { SynEditorMouseCursor(p); });
    connect(qApp, &QApplication::focusChanged, this, &PageWindow::onFocusChanged);
    fSearch = std::make_unique<PageSearch>(this, SynEditor);
    ApplyConsoleLayout(true);
}

PageWindow::~PageWindow()
{
    FormDestroy();
}

// Activation and publishing ---------------------------------------------------

void PageWindow::DoActivate()
{
    if (fKind == PageKind::ekMDIChild) {
        raise();
        return;
    }
    auto *sheet = qobject_cast<PageTab *>(parentWidget());
    if (!sheet)
        return;
    // The sheet lives in the tab widget's page stack.
    for (QWidget *w = sheet->parentWidget(); w; w = w->parentWidget())
        if (auto *tabs = qobject_cast<QTabWidget *>(w)) {
            tabs->setCurrentWidget(sheet);
            break;
        }
    SynEditor->setFocus(Qt::OtherFocusReason);
}

void PageWindow::PublishActivePage(bool Active)
{
    if (!fEditor)
        return;
    if (Active) {
        gActivePage = fEditor->AsPage();
        gEditActions = fEditor->AsEditActions();
        gFileActions = fEditor->AsFileActions();
        gSearchActions = fEditor->AsSearchActions();
        return;
    }
    if (gActivePage.get() == static_cast<IEditorPage *>(fEditor))
        gActivePage.reset();
    if (gEditActions.get() == static_cast<IEditActions *>(fEditor))
        gEditActions.reset();
    if (gFileActions.get() == static_cast<IFileActions *>(fEditor))
        gFileActions.reset();
    if (gSearchActions.get() == static_cast<ISearchActions *>(fEditor))
        gSearchActions.reset();
}

void PageWindow::FormActivate()
{
    PublishActivePage(true);
    if (!fEditor)
        return;
    const QString dir = fEditor->fFileDir;
    if (!dir.isEmpty() && QFileInfo(dir).isDir() && !QDir::setCurrent(dir)) {
        // Shown from the event loop, not inside the focus change.
        const QString message = QStringLiteral("Cannot enter folder \"%1\".").arg(dir);
        QMetaObject::invokeMethod(qApp, [message] { ShowErrorBox(message); }, Qt::QueuedConnection);
    }
}

void PageWindow::FormDeactivate() { PublishActivePage(false); }

// The window counts as activated when the focus enters it from outside, and
// as deactivated when the focus leaves it. Menus taking the keyboard are no
// focus move: the page stays published while a menu is open.
void PageWindow::onFocusChanged(QWidget *old, QWidget *now)
{
    if (isMenuWidget(now) || isMenuWidget(old) || QApplication::activePopupWidget())
        return;
    const bool wasIn = old && (old == this || isAncestorOf(old));
    const bool isIn = now && (now == this || isAncestorOf(now));
    if (isIn && !wasIn)
        FormActivate();
    else if (wasIn && !isIn)
        FormDeactivate();
}

void PageWindow::SynEditorEnter() { PublishActivePage(true); }

void PageWindow::SynEditorExit(Qt::FocusReason reason)
{
    // A menu opening over the editor takes the keyboard only for a moment.
    if (reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason)
        return;
    PublishActivePage(false);
}

// Cached state ----------------------------------------------------------------

void PageWindow::SynEditorChange()
{
    if (!fEditor)
        AssertionFailure("frmEditor", __LINE__);
    fEditor->fIsEmpty = SynEditor->IsTextEmpty();
}

void PageWindow::SynEditorStatusChange(EditorControl::StatusChanges Changes)
{
    if (!fEditor)
        AssertionFailure("frmEditor", __LINE__);
    using SC = EditorControl::StatusChange;
    if (Changes & (SC::All | SC::Selection)) {
        fEditor->fHasSelection = SynEditor->SelAvail();
        fEditor->fIsReadOnly = SynEditor->ReadOnly();
    }
    if (Changes & (SC::All | SC::Modified))
        fEditor->fModified = SynEditor->Modified();
}

void PageWindow::SynEditorKeyDown() { SynEditor->SetSelectedColorBackground(QColor(0, 0, 255)); }

void PageWindow::SynEditorMouseDown() { SynEditor->SetSelectedColorBackground(QColor(0, 0, 255)); }

void PageWindow::SynEditorMouseCursor(BufferCoord pos)
{
    if (fEditor)
        fEditor->SetMousePosition(pos);
}

// Layout --------------------------------------------------------------------

void PageWindow::ApplyConsoleLayout(bool shown)
{
    const int W = width(), H = height();
    const int sh = Splitter1->height();
    if (shown) {
        // The message window takes the lowest 100 pixels, less the splitter.
        const int top = (fKind == PageKind::ekMDIChild) ? y() : 0;
        const int h1 = std::max(0, H - top - 100);
        Panel1->setGeometry(0, 0, W, h1);
        Splitter1->setGeometry(0, h1, W, sh);
        Panel2->setGeometry(0, h1 + sh, W, std::max(0, H - h1 - sh));
        Panel2->setVisible(true);
    } else {
        // The splitter keeps its place at the top; the editor fills the rest.
        Splitter1->setGeometry(0, 0, W, sh);
        Panel1->setGeometry(0, sh, W, std::max(0, H - sh));
        Panel2->setVisible(false);
    }
    SynEditor->setGeometry(Panel1->rect());
    Output->setGeometry(Panel2->rect());
}

void PageWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

bool PageWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A borderless page fills the control it was created in.
    if (watched == parentWidget() && event->type() == QEvent::Resize && fKind == PageKind::ekBorderless)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void PageWindow::FormResize()
{
    ApplyConsoleLayout(fEditor ? fEditor->fConsoleView : true);
}

void PageWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FormShow();
}

void PageWindow::FormShow() { RefreshTitle(); }

// Save-changes question and saving ---------------------------------------------

bool PageWindow::ConfirmClose()
{
    if (!fEditor)
        AssertionFailure("frmEditor", __LINE__);
    if (!SynEditor->Modified())
        return true;
    DoActivate();
    MessageBeep(BeepKind::Question);
    const QString text = QStringLiteral("The text in the \"%1\" file has changed.\r\n\r\n"
                                        "Do you want to save the modifications?")
                             .arg(fEditor->GetTitle());
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, window());
    box.setDefaultButton(QMessageBox::Yes);
    switch (box.exec()) {
    case QMessageBox::Yes: return SaveFile();
    case QMessageBox::No: return true;
    default: return false;
    }
}

bool PageWindow::SaveFile()
{
    if (!fEditor)
        AssertionFailure("frmEditor", __LINE__);
    return fEditor->fFileName.isEmpty() ? SaveFileAs() : WriteTextFile();
}

bool PageWindow::WriteTextFile()
{
    if (!fEditor)
        AssertionFailure("frmEditor", __LINE__);
    QString error;
    // The text goes to a temporary file renamed over the old one: a failed
    // write leaves the old file whole and the page modified.
    if (!SynEditor->SaveToFile(fEditor->fFileName, error))
        return false;
    SynEditor->SetModified(false);
    return true;
}

bool PageWindow::SaveFileAs()
{
    if (!fEditor)
        AssertionFailure("frmEditor", __LINE__);
    QString name = fEditor->fFileName.isEmpty() ? fEditor->GetTitle() : fEditor->fFileName;
    if (!gCommandModule || !gCommandModule->GetSaveFileName(name, SynEditor->GetHighlighter()))
        return false;
    fEditor->SetFileName(name);
    RefreshTitle();
    RefreshHighlighter();
    return WriteTextFile();
}

void PageWindow::RefreshTitle()
{
    if (!fEditor)
        AssertionFailure("frmEditor", __LINE__);
    if (fKind == PageKind::ekInTabsheet) {
        auto *sheet = qobject_cast<PageTab *>(parentWidget());
        if (sheet)
            sheet->SetCaption(fEditor->GetTitle());
    } else if (fKind == PageKind::ekMDIChild) {
        setWindowTitle(fEditor->GetTitle() + QStringLiteral(" - ") + QStringLiteral("Editor"));
    }
}

void PageWindow::RefreshHighlighter()
{
    if (!fEditor)
        AssertionFailure("frmEditor", __LINE__);
    if (!fEditor->fFileName.isEmpty() && gCommandModule)
        SynEditor->SetHighlighter(gCommandModule->GetHighlighterForFile(fEditor->fFileName));
}

// Closing ---------------------------------------------------------------------

bool PageWindow::Close()
{
    if (fClosing)
        return false;
    bool CanClose = true;
    FormCloseQuery(CanClose);
    if (!CanClose)
        return false;
    FormClose();
    return true;
}

void PageWindow::closeEvent(QCloseEvent *event)
{
    event->ignore(); // the tab sheet, not the close event, frees the window
    RunGuarded([this] { Close(); });
}

void PageWindow::FormCloseQuery(bool &CanClose)
{
    // While the program tears the window down nothing more is asked.
    if (gApplicationClosing || fDestroyed)
        return;
    CanClose = ConfirmClose();
}

void PageWindow::FormClose()
{
    fClosing = true;
    if (fKind == PageKind::ekInTabsheet) {
        if (auto *sheet = qobject_cast<PageTab *>(parentWidget()))
            QCoreApplication::postEvent(sheet, new QEvent(PageTab::kFreeSheetEvent));
        return;
    }
    deleteLater();
}

void PageWindow::FormDestroy()
{
    if (fDestroyed)
        return;
    fDestroyed = true;
    // The children outlive this part of the window for a moment: they must
    // no longer reach it.
    SynEditor->disconnect(this);
    disconnect(qApp, nullptr, this, nullptr);
    if (!fEditor)
        AssertionFailure("frmEditor", 859);
    IEditorPagePtr page = fEditor->AsPage();
    fEditor->fForm = nullptr;
    if (!gPageFactory)
        AssertionFailure("frmEditor", 861);
    gPageFactory->RemovePage(page);
    fEditor = nullptr;
}
