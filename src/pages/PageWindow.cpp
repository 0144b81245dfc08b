#include "pages/PageWindow.h"

#include "pages/CommandModule.h"
#include "pages/MessageList.h"
#include "pages/MessageNavigator.h"
#include "pages/PageDocument.h"
#include "pages/PageHost.h"
#include "pages/PageInterfaces.h"
#include "pages/PageRecovery.h"
#include "pages/PageSplitter.h"
#include "pages/PageTab.h"
#include "pages/PageTools.h"
#include "platform/Action.h"
#include "platform/Beep.h"
#include "platform/Errors.h"
#include "platform/FormFont.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTabWidget>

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

bool isMenuWidget(QWidget *w) { return w && (qobject_cast<QMenuBar *>(w) || qobject_cast<QMenu *>(w)); }
} // namespace

PageWindow::PageWindow(QWidget *owner, PageHost *host, PageTools *tools) : QWidget(owner), m_host(host), m_tools(tools)
{
    setObjectName(QStringLiteral("PageWindow"));
    setWindowTitle(QStringLiteral("Editor"));
    setFont(formFont(QStringLiteral("MS Sans Serif"), 11));

    m_editorPanel = new QWidget(this);
    m_editorPanel->setObjectName(QStringLiteral("editorPanel"));
    m_editor = new EditorControl(m_editorPanel);
    m_editor->setObjectName(QStringLiteral("editor"));
    m_splitter = new PageSplitter(this);
    m_splitter->setObjectName(QStringLiteral("splitter"));
    m_messagePanel = new QWidget(this);
    m_messagePanel->setObjectName(QStringLiteral("messagePanel"));
    m_messageList = new MessageList(m_messagePanel);
    m_messageList->setObjectName(QStringLiteral("messageList"));
    m_navigator = new MessageNavigator(this);
    resize(462, 421);

    m_editor->setEditorFont(pixelFont(QStringLiteral("Courier New"), 13));
    m_editor->setGutterFont(pixelFont(QStringLiteral("Courier New"), 11));
    if (gCommandModule)
        m_editor->setHighlighter(&gCommandModule->pascalHighlighter());
    m_editor->removeKeyBinding(QKeySequence(Qt::SHIFT | Qt::Key_Backspace));
    m_editor->removeKeyBinding(QKeySequence(Qt::SHIFT | Qt::Key_Return));
    m_editor->removeKeyBinding(QKeySequence(Qt::Key_F1));
    m_editor->setActionKeys(Action::allShortcuts());

    m_editorMenu = new QMenu(this);
    m_editorMenu->setObjectName(QStringLiteral("editorMenu"));
    if (CommandModule *dm = gCommandModule) {
        m_editorMenu->addAction(dm->actEditUndo);
        m_editorMenu->addAction(dm->actEditRedo);
        m_editorMenu->addSeparator();
        m_editorMenu->addAction(dm->actEditCut);
        m_editorMenu->addAction(dm->actEditCopy);
        m_editorMenu->addAction(dm->actEditPaste);
        m_editorMenu->addAction(dm->actEditDelete);
        m_editorMenu->addSeparator();
        m_editorMenu->addAction(dm->actEditSelectAll);
        m_editorMenu->addSeparator();
        m_editorMenu->addAction(dm->actFileClose);
    }
    Action::updateBeforeShow(m_editorMenu);
    m_editor->setPopupMenu(m_editorMenu);

    connect(m_splitter, &PageSplitter::dragged, this, [this](int dy) {
        const int h = std::clamp(m_editorPanel->height() + dy, 0, height() - m_splitter->height());
        m_editorPanel->setGeometry(0, 0, width(), h);
        m_splitter->move(0, h);
        m_messagePanel->setGeometry(0, h + m_splitter->height(), width(), height() - h - m_splitter->height());
        m_editor->setGeometry(m_editorPanel->rect());
        m_messageList->setGeometry(m_messagePanel->rect());
    });

    connect(m_editor, &EditorControl::focusEntered, this, [this] { onEditorFocusIn(); });
    connect(m_editor, &EditorControl::changed, this, [this] { onEditorChanged(); });
    connect(m_editor, &EditorControl::statusChanged, this,
            [this](EditorControl::StatusChanges c) { onEditorStatusChanged(c); });
    connect(m_editor, &EditorControl::keyPressed, this, [this](int) { onEditorKeyPressed(); });
    connect(m_editor, &EditorControl::mousePressed, this, [this] { onEditorMousePressed(); });
    connect(m_editor, &EditorControl::mouseMoved, this, [this](BufferCoord p) { onEditorMouseMoved(p); });
    connect(qApp, &QApplication::focusChanged, this, &PageWindow::onFocusChanged);
    if (m_tools)
        m_searcher = m_tools->createSearcher(this, m_editor);
    if (RecoveryStore *store = m_host ? m_host->recoveryStore() : nullptr)
        m_recovery = std::make_unique<PageRecovery>(store, this);
    applyConsoleLayout(true);
}

PageWindow::~PageWindow() { tearDown(); }

// Activation and publishing ---------------------------------------------------

void PageWindow::activatePage()
{
    if (m_kind == PageKind::MdiChild) {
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
    m_editor->setFocus(Qt::OtherFocusReason);
}

void PageWindow::publishActivePage(bool active)
{
    if (!m_document)
        return;
    if (active) {
        gActivePage = m_document->asPage();
        gEditActions = m_document->asEditActions();
        gFileActions = m_document->asFileActions();
        gSearchActions = m_document->asSearchActions();
        return;
    }
    if (gActivePage.get() == static_cast<IEditorPage *>(m_document))
        gActivePage.reset();
    if (gEditActions.get() == static_cast<IEditActions *>(m_document))
        gEditActions.reset();
    if (gFileActions.get() == static_cast<IFileActions *>(m_document))
        gFileActions.reset();
    if (gSearchActions.get() == static_cast<ISearchActions *>(m_document))
        gSearchActions.reset();
}

void PageWindow::onActivated()
{
    publishActivePage(true);
    if (!m_document)
        return;
    const QString dir = m_document->fileDir();
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        return;
    if (QDir::setCurrent(dir)) {
        m_folderErrorShown = false;
        return;
    }
    // Told once until the folder can be entered again: the box itself takes
    // the focus away, and every return would raise it anew.
    if (m_folderErrorShown)
        return;
    m_folderErrorShown = true;
    // Shown from the event loop, not inside the focus change.
    const QString message = QStringLiteral("Cannot enter folder \"%1\".").arg(dir);
    QMetaObject::invokeMethod(
        qApp, [message] { showErrorBox(message); }, Qt::QueuedConnection);
}

// The window counts as activated when the focus enters it from outside.
// Menus taking the keyboard are no focus move. Focus leaving the window
// withdraws nothing: the page stays published until another page becomes
// current or it goes away.
void PageWindow::onFocusChanged(QWidget *old, QWidget *now)
{
    if (isMenuWidget(now) || isMenuWidget(old) || QApplication::activePopupWidget())
        return;
    const bool wasIn = old && (old == this || isAncestorOf(old));
    const bool isIn = now && (now == this || isAncestorOf(now));
    if (isIn && !wasIn)
        onActivated();
}

void PageWindow::onEditorFocusIn() { publishActivePage(true); }

// Cached state ----------------------------------------------------------------

void PageWindow::onEditorChanged()
{
    if (!m_document)
        assertionFailure("frmEditor", __LINE__);
    m_document->setEmpty(m_editor->isTextEmpty());
    if (m_recovery)
        m_recovery->textChanged();
}

void PageWindow::onEditorStatusChanged(EditorControl::StatusChanges changes)
{
    if (!m_document)
        assertionFailure("frmEditor", __LINE__);
    using SC = EditorControl::StatusChange;
    if (changes & (SC::All | SC::Selection)) {
        m_document->setSelectionState(m_editor->hasSelection(), m_editor->isReadOnly());
    }
    if (changes & (SC::All | SC::Modified)) {
        m_document->setModifiedFlag(m_editor->isModified());
        if (m_recovery && !m_editor->isModified())
            m_recovery->pageSaved();
    }
}

void PageWindow::onEditorKeyPressed() { m_editor->setSelectedColorBackground(QColor(0, 0, 255)); }

void PageWindow::onEditorMousePressed() { m_editor->setSelectedColorBackground(QColor(0, 0, 255)); }

void PageWindow::onEditorMouseMoved(BufferCoord pos)
{
    if (m_document)
        m_document->setMousePosition(pos);
}

// Layout --------------------------------------------------------------------

void PageWindow::applyConsoleLayout(bool shown)
{
    const int w = width(), h = height();
    const int sh = m_splitter->height();
    if (shown) {
        // The message window takes the lowest 100 pixels, less the splitter.
        const int top = (m_kind == PageKind::MdiChild) ? y() : 0;
        const int h1 = std::max(0, h - top - 100);
        m_editorPanel->setGeometry(0, 0, w, h1);
        m_splitter->setGeometry(0, h1, w, sh);
        m_messagePanel->setGeometry(0, h1 + sh, w, std::max(0, h - h1 - sh));
        m_messagePanel->setVisible(true);
    } else {
        // The splitter keeps its place at the top; the editor fills the rest.
        m_splitter->setGeometry(0, 0, w, sh);
        m_editorPanel->setGeometry(0, sh, w, std::max(0, h - sh));
        m_messagePanel->setVisible(false);
    }
    m_editor->setGeometry(m_editorPanel->rect());
    m_messageList->setGeometry(m_messagePanel->rect());
}

void PageWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
}

bool PageWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A borderless page fills the control it was created in.
    if (watched == parentWidget() && event->type() == QEvent::Resize && m_kind == PageKind::Borderless)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void PageWindow::layOut() { applyConsoleLayout(m_document ? m_document->consoleView() : true); }

void PageWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    onShow();
}

void PageWindow::onShow() { refreshTitle(); }

// Save-changes question and saving ---------------------------------------------

bool PageWindow::confirmClose()
{
    if (!m_document)
        assertionFailure("frmEditor", __LINE__);
    if (!m_editor->isModified())
        return true;
    activatePage();
    messageBeep(BeepKind::Question);
    const QString text = QStringLiteral("The text in the \"%1\" file has changed.\r\n\r\n"
                                        "Do you want to save the modifications?")
                             .arg(m_document->title());
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, window());
    box.setDefaultButton(QMessageBox::Yes);
    switch (box.exec()) {
    case QMessageBox::Yes: return saveFile();
    case QMessageBox::No: return true;
    default: return false;
    }
}

bool PageWindow::saveFile()
{
    if (!m_document)
        assertionFailure("frmEditor", __LINE__);
    return m_document->fileName().isEmpty() ? saveFileAs() : writeTextFile();
}

bool PageWindow::writeTextFile()
{
    if (!m_document)
        assertionFailure("frmEditor", __LINE__);
    TextFileFormat format = m_editor->fileFormat();
    if (!m_editor->fitsFileFormat()) {
        // Only the whole file can change its encoding, and only when asked.
        QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(),
                        QStringLiteral("The text in the \"%1\" file holds characters that its encoding "
                                       "(Latin-1) cannot store.\r\n\r\n"
                                       "Convert the whole file to UTF-8?")
                            .arg(m_document->title()),
                        QMessageBox::Yes | QMessageBox::Cancel, window());
        box.button(QMessageBox::Yes)->setText(QStringLiteral("Convert to UTF-8"));
        box.setDefaultButton(QMessageBox::Cancel);
        if (box.exec() != QMessageBox::Yes)
            return false;
        format.latin1 = false;
    }
    QString error;
    // A failed write leaves the old file whole and the page modified.
    if (!m_editor->saveToFile(m_document->fileName(), format, error)) {
        showErrorBox(QStringLiteral("Cannot save file \"%1\". %2.").arg(m_document->fileName(), error));
        return false;
    }
    m_editor->setModified(false);
    return true;
}

bool PageWindow::saveFileAs()
{
    if (!m_document)
        assertionFailure("frmEditor", __LINE__);
    QString name = m_document->fileName().isEmpty() ? m_document->title() : m_document->fileName();
    if (!gCommandModule || !gCommandModule->askSaveFileName(name, m_editor->highlighter()))
        return false;
    m_document->setFileName(name);
    refreshTitle();
    refreshHighlighter();
    return writeTextFile();
}

void PageWindow::refreshTitle()
{
    if (!m_document)
        assertionFailure("frmEditor", __LINE__);
    if (m_kind == PageKind::InTabSheet) {
        auto *sheet = qobject_cast<PageTab *>(parentWidget());
        if (sheet)
            sheet->setCaption(m_document->title());
    } else if (m_kind == PageKind::MdiChild) {
        setWindowTitle(m_document->title() + QStringLiteral(" - ") + QStringLiteral("Editor"));
    }
}

void PageWindow::refreshHighlighter()
{
    if (!m_document)
        assertionFailure("frmEditor", __LINE__);
    if (!m_document->fileName().isEmpty() && gCommandModule)
        m_editor->setHighlighter(gCommandModule->highlighterForFile(m_document->fileName()));
}

// Closing ---------------------------------------------------------------------

bool PageWindow::requestClose()
{
    if (m_closing)
        return false;
    bool canClose = true;
    closeQuery(canClose);
    if (!canClose)
        return false;
    releaseWindow();
    return true;
}

void PageWindow::closeEvent(QCloseEvent *event)
{
    event->ignore(); // the tab sheet, not the close event, frees the window
    runGuarded([this] { requestClose(); });
}

void PageWindow::closeQuery(bool &canClose)
{
    // While the program tears the window down nothing more is asked.
    if ((m_host && m_host->isClosing()) || m_destroyed)
        return;
    canClose = confirmClose();
}

void PageWindow::releaseWindow()
{
    m_closing = true;
    if (m_kind == PageKind::InTabSheet) {
        if (auto *sheet = qobject_cast<PageTab *>(parentWidget()))
            QCoreApplication::postEvent(sheet, new QEvent(PageTab::kFreeSheetEvent));
        return;
    }
    deleteLater();
}

void PageWindow::tearDown()
{
    if (m_destroyed)
        return;
    m_destroyed = true;
    // The children outlive this part of the window for a moment: they must
    // no longer reach it.
    m_editor->disconnect(this);
    disconnect(qApp, nullptr, this, nullptr);
    // A page goes once saved or let go unsaved (or at a normal exit): its
    // copy goes with it. A No answered while closing all pages keeps the
    // copy until the page really goes, since a later Cancel keeps it open.
    m_recovery.reset();
    if (!m_document)
        assertionFailure("frmEditor", 859);
    IEditorPagePtr page = m_document->asPage();
    m_document->detachWindow();
    if (!gPageFactory)
        assertionFailure("frmEditor", 861);
    // A page that goes away is no longer the one the commands address.
    publishActivePage(false);
    gPageFactory->removePage(page);
    m_document = nullptr;
}
