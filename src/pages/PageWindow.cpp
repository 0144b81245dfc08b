#include "pages/PageWindow.h"

#include "editor/EditorCompletion.h"

#include "pages/Colourings.h"
#include "pages/PageCommands.h"
#include "pages/FileDialogs.h"
#include "pages/messages/MessageExplainer.h"
#include "pages/messages/MessageModel.h"
#include "pages/messages/MessageList.h"
#include "pages/messages/MessageNavigator.h"
#include "pages/PageDiskWatch.h"
#include "pages/PageManager.h"
#include "pages/PageHost.h"
#include "pages/PageRecovery.h"
#include "pages/PageSplitter.h"
#include "pages/PageTab.h"
#include "pages/PageTools.h"
#include "pages/RecentFiles.h"
#include "pages/messages/PageBuild.h"
#include "pages/messages/RunEndReporter.h"
#include "build/BuildContext.h"
#include "desktop/Action.h"
#include "desktop/Beep.h"
#include "editor/EditorErrorLine.h"
#include "desktop/Errors.h"
#include "desktop/FormFont.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>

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

bool folderExists(const QString &dir) { return !dir.isEmpty() && QFileInfo(dir).isDir(); }

} // namespace

PageWindow::PageWindow(QWidget *owner, PageManager *manager)
    : QWidget(owner), m_manager(manager), m_host(manager->host()), m_tools(manager->tools())
{
    setObjectName(QStringLiteral("PageWindow"));
    setWindowTitle(tr("Editor"));
    setFont(formFont(QStringLiteral("MS Sans Serif"), 11));

    m_editorPanel = new QWidget(this);
    m_editorPanel->setObjectName(QStringLiteral("editorPanel"));
    m_editor = new EditorControl(m_editorPanel);
    m_editor->setObjectName(QStringLiteral("editor"));
    m_file = new PageFile(m_editor, m_manager->fileWatch(), this, colourings(), this);
    // The text is on no disk now: its recovery copy is written at once.
    connect(m_file, &PageFile::writeFailed, this, [this] {
        if (m_recovery)
            m_recovery->textChanged();
    });
    makeMessageWindow();
    makeMessageHelpers();
    resize(462, 421);
    setUpEditor();
    makeEditorMenu();
    connectParts();
    makeTools();
    connect(m_file->diskWatch(), &PageDiskWatch::touched, this, [this] { runGuarded([this] { reviewDisk(); }); });
    applyConsoleLayout(true);
}

// The splitter and, below it, the message list beside its explanation.
void PageWindow::makeMessageWindow()
{
    m_splitter = new PageSplitter(this);
    m_splitter->setObjectName(QStringLiteral("splitter"));
    m_messagePanel = new QWidget(this);
    m_messagePanel->setObjectName(QStringLiteral("messagePanel"));
    m_messageSplitter = new QSplitter(Qt::Horizontal, m_messagePanel);
    m_messageSplitter->setObjectName(QStringLiteral("messageSplitter"));
    m_messageSplitter->setChildrenCollapsible(false);
    m_messageList = new MessageList(m_messageSplitter);
    m_messageList->setObjectName(QStringLiteral("messageList"));
    // Read at the usual size, wrapped, selectable and copyable.
    m_explanationPane = new QTextBrowser(m_messageSplitter);
    m_explanationPane->setObjectName(QStringLiteral("explanationPane"));
    m_explanationPane->setFont(QApplication::font());
    m_explanationPane->setOpenLinks(false);
    m_explanationPane->setLineWrapMode(QTextEdit::WidgetWidth);
    m_explanationPane->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The explanation as wide as the messages: its lines need the room.
    m_messageSplitter->setStretchFactor(0, 1);
    m_messageSplitter->setStretchFactor(1, 1);
}

// What leads from the messages, explains them and builds the page.
void PageWindow::makeMessageHelpers()
{
    m_navigator = new MessageNavigator(this, this);
    m_explainer =
        new MessageExplainer(m_messageList, m_explanationPane, m_host ? m_host->explanations() : nullptr, this);
    m_build = new PageBuild(this, this);
    connect(m_build, &PageBuild::compileFinished, this, &PageWindow::compileFinished);
    connect(m_build, &PageBuild::runFinished, this, &PageWindow::runFinished);
    // Double-click or Enter, as the platform's style activates list items:
    // to the place of the message, whichever page's compile it comes from.
    connect(m_messageList, &QAbstractItemView::activated, this, [this](const QModelIndex &index) {
        runGuarded([&] { messageSource()->messageNavigator()->showRow(index.row()); });
    });
    // The explanation's link: the compiler's own place of the message.
    connect(m_explainer, &MessageExplainer::compilerPlaceWanted, this, [this](int row) {
        runGuarded([&] { messageSource()->messageNavigator()->showCompilerPlace(row); });
    });
}

void PageWindow::setUpEditor()
{
    m_editor->setEditorFont(pixelFont(QStringLiteral("Courier New"), 13));
    m_editor->setGutterFont(pixelFont(QStringLiteral("Courier New"), 11));
    if (const Colourings *c = colourings())
        m_editor->setHighlighter(&c->pascalHighlighter());
    m_editor->removeKeyBinding(QKeySequence(Qt::SHIFT | Qt::Key_Backspace));
    m_editor->removeKeyBinding(QKeySequence(Qt::SHIFT | Qt::Key_Return));
    m_editor->removeKeyBinding(QKeySequence(Qt::Key_F1));
    m_editor->setActionKeys(Action::allShortcuts());
    // Completion reads the learner's units beside the page's file.
    m_editor->completion()->setSourceFolder([this] { return m_file ? m_file->folder() : QString(); });
}

// The editor's context menu: some of the page commands.
void PageWindow::makeEditorMenu()
{
    m_editorMenu = new QMenu(this);
    m_editorMenu->setObjectName(QStringLiteral("editorMenu"));
    if (PageCommands *dm = m_host ? m_host->commands() : nullptr) {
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
}

// The splitter's drags, the editor's reports and the focus.
void PageWindow::connectParts()
{
    connect(m_splitter, &PageSplitter::dragged, this, [this](int dy) {
        const int h = std::clamp(m_editorPanel->height() + dy, 0, height() - m_splitter->height());
        // Kept for the next layout, of this page and of the others.
        m_manager->setMessageHeight(height() - h);
        m_editorPanel->setGeometry(0, 0, width(), h);
        m_splitter->move(0, h);
        m_messagePanel->setGeometry(0, h + m_splitter->height(), width(), height() - h - m_splitter->height());
        m_editor->setGeometry(m_editorPanel->rect());
        m_messageSplitter->setGeometry(m_messagePanel->rect());
    });

    connect(m_editor, &EditorControl::focusEntered, this, [this] { makeCurrent(); });
    connect(m_editor, &EditorControl::changed, this, [this] { onEditorChanged(); });
    connect(m_editor, &EditorControl::statusChanged, this,
            [this](EditorControl::StatusChanges c) { onEditorStatusChanged(c); });
    // A key or a click ends the red of an error line's selection.
    connect(m_editor, &EditorControl::keyPressed, this,
            [this](int) { m_editor->setSelectedColorBackground(QColor(0, 0, 255)); });
    connect(m_editor, &EditorControl::mousePressed, this,
            [this] { m_editor->setSelectedColorBackground(QColor(0, 0, 255)); });
    connect(m_editor, &EditorControl::mouseMoved, this, [this](BufferCoord p) { setMousePosition(p); });
    connect(qApp, &QApplication::focusChanged, this, &PageWindow::onFocusChanged);
}

// The searcher and the recovery copy, when the program gives them.
void PageWindow::makeTools()
{
    if (m_tools)
        m_searcher = m_tools->createSearcher(this, m_editor);
    if (m_searcher)
        m_searcher->setStatusHandler([this](const QString &text) {
            if (m_host)
                m_host->setStatusText(text);
        });
    if (RecoveryStore *store = m_host ? m_host->recoveryStore() : nullptr)
        m_recovery = std::make_unique<PageRecovery>(store, this);
}

PageWindow::~PageWindow()
{
    emit goingAway();
    tearDown();
}

const Colourings *PageWindow::colourings() const { return m_host ? m_host->colourings() : nullptr; }

// Activation and the current page ---------------------------------------------

void PageWindow::activate()
{
    auto *sheet = qobject_cast<PageTab *>(parentWidget());
    if (!sheet)
        return;
    if (QTabWidget *tabs = sheet->pageControl())
        tabs->setCurrentWidget(sheet);
    m_editor->setFocus(Qt::OtherFocusReason);
}

void PageWindow::makeCurrent() { m_manager->setCurrentPage(this); }

void PageWindow::onActivated()
{
    makeCurrent();
    // Another program may have changed the file while the user was there.
    // Looked at from the event loop, not inside the focus change.
    QMetaObject::invokeMethod(
        this, [this] { runGuarded([this] { reviewDisk(); }); }, Qt::QueuedConnection);
    if (!folderExists(m_file->folder()))
        return;
    if (QDir::setCurrent(m_file->folder())) {
        m_folderErrorShown = false;
        return;
    }
    // Told once until the folder can be entered again: the box itself takes
    // the focus away, and every return would raise it anew.
    if (m_folderErrorShown)
        return;
    m_folderErrorShown = true;
    // Shown from the event loop, not inside the focus change.
    const QString message = tr("Cannot enter folder \"%1\".").arg(m_file->folder());
    QMetaObject::invokeMethod(
        qApp, [message] { showErrorBox(message); }, Qt::QueuedConnection);
}

// The window counts as activated when the focus enters it from outside.
// Menus taking the keyboard are no focus move. Focus leaving the window
// changes nothing: the page stays current until another page becomes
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

// What the editor reports ---------------------------------------------------

void PageWindow::onEditorChanged()
{
    if (m_recovery)
        m_recovery->textChanged();
}

void PageWindow::onEditorStatusChanged(EditorControl::StatusChanges changes)
{
    using SC = EditorControl::StatusChange;
    if (changes & (SC::All | SC::Modified))
        refreshTitle();
    // Modified for whatever reason (an edit, the file removed under the
    // page): a copy is due; saved: none is.
    if ((changes & (SC::All | SC::Modified)) && m_recovery) {
        if (m_editor->isModified())
            m_recovery->textChanged();
        else
            m_recovery->pageSaved();
    }
}

// Layout --------------------------------------------------------------------

void PageWindow::applyConsoleLayout(bool shown)
{
    const int w = width(), h = height();
    const int sh = m_splitter->height();
    if (shown) {
        // The message window takes the lowest pixels, 100 until the user
        // drags the splitter, less the splitter.
        const int h1 =
            std::max(0, h - m_manager->messageHeight(m_explanationPane->fontMetrics().lineSpacing()));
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
    m_messageSplitter->setGeometry(m_messagePanel->rect());
}

bool PageWindow::saveBeforeCompile(QStringList &saved)
{
    // A unit fixed in its page is compiled as fixed. Pages without a file
    // name are left alone: the compile cannot use them.
    const auto savedNote = [](PageWindow *page) { return tr("Saved %1").arg(page->title()); };
    const bool wasModified = isModified();
    if (!saveForCompile())
        return false;
    if (wasModified && !isModified())
        saved << savedNote(this);
    for (int i = 0; i < m_manager->pageCount(); ++i) {
        PageWindow *page = m_manager->page(i);
        if (page == this || page->fileName().isEmpty() || !page->isModified())
            continue;
        if (!page->saveForCompile())
            return false;
        if (!page->isModified())
            saved << savedNote(page);
    }
    return true;
}

void PageWindow::showMessagesOf(MessagePage *source)
{
    auto *page = dynamic_cast<PageWindow *>(source);
    if (page == this)
        page = nullptr;
    m_messageSource = page;
    m_messageList->showLines(page ? page->messageList()->ownLines() : nullptr);
    if (page)
        setConsoleView(true);
}

PageWindow *PageWindow::messageSource()
{
    // A source page that went took its lines along.
    if (!m_messageSource || m_messageList->messageLines() != m_messageSource->messageList()->ownLines())
        return this;
    return m_messageSource;
}

void PageWindow::setConsoleView(bool value)
{
    m_consoleView = value;
    applyConsoleLayout(value);
}

void PageWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyConsoleLayout(m_consoleView);
}

void PageWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    refreshTitle();
}

// The page's file -------------------------------------------------------------

void PageWindow::loadFile(const QString &fileName, bool withBanner)
{
    m_file->load(fileName, withBanner);
    refreshTitle();
    refreshHighlighter();
}

void PageWindow::restoreText(const QString &fileName, const QByteArray &bytes, const TextFileFormat &format)
{
    m_file->restore(fileName, bytes, format);
    refreshTitle();
    refreshHighlighter();
}

void PageWindow::setFileName(const QString &fileName)
{
    if (fileName == m_file->fileName())
        return;
    m_file->setFileName(fileName);
    if (m_untitledNumber != -1) {
        m_manager->untitledNumbers().release(m_untitledNumber);
        m_untitledNumber = -1;
    }
}

QString PageWindow::title()
{
    if (const QString &name = m_file->fileName(); !name.isEmpty())
        return name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    if (m_untitledNumber == -1)
        m_untitledNumber = m_manager->untitledNumbers().take();
    return tr("Untitled%1").arg(m_untitledNumber);
}

void PageWindow::refreshTitle()
{
    // A modified page carries a mark in its tab, not only in the status bar.
    if (auto *sheet = qobject_cast<PageTab *>(parentWidget()))
        sheet->setCaption((m_editor->isModified() ? QStringLiteral("*") : QString()) + title());
}

void PageWindow::refreshHighlighter()
{
    if (!fileName().isEmpty() && colourings())
        m_editor->setHighlighter(colourings()->highlighterForFile(fileName()));
}

void PageWindow::showErrorLine(int line, int byteColumn) { m_editor->errorLine()->show(line, byteColumn); }

// The editor's state ----------------------------------------------------------

BufferCoord PageWindow::caretPosition() { return m_editor->caretPosition(); }

void PageWindow::setMousePosition(BufferCoord pos) { m_mousePosition = QPoint(pos.column, pos.line); }

void PageWindow::mousePosition(BufferCoord &pos) { pos = BufferCoord{m_mousePosition.x(), m_mousePosition.y()}; }

QString PageWindow::editMode()
{
    if (m_editor->isReadOnly())
        return tr("Read Only");
    return m_editor->isInsertMode() ? tr("Insert") : tr("Overwrite");
}

bool PageWindow::isModified() { return m_editor->isModified(); }

// Save-changes question and saving ---------------------------------------------

bool PageWindow::queryClose()
{
    if (!m_editor->isModified())
        return true;
    activate();
    messageBeep(BeepKind::Question);
    const QString text = tr("The text in the \"%1\" file has changed.\r\n\r\n"
                            "Do you want to save the modifications?")
                             .arg(title());
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, window());
    box.setDefaultButton(QMessageBox::Yes);
    switch (box.exec()) {
    case QMessageBox::Yes: return saveFile();
    case QMessageBox::No: return true;
    default: return false;
    }
}

bool PageWindow::saveFile() { return fileName().isEmpty() ? saveFileAs() : writeTextFile(); }

bool PageWindow::writeTextFile() { return m_file->save(); }

bool PageWindow::saveForCompile()
{
    if (fileName().isEmpty()) {
        saveFileAs();
        return true;
    }
    return m_file->saveForCompile();
}

bool PageWindow::saveFileAs()
{
    QString name = fileName().isEmpty() ? title() : fileName();
    FileDialogs *dialogs = m_host ? m_host->fileDialogs() : nullptr;
    if (!dialogs || !dialogs->askSaveFileName(name))
        return false;
    if (!replaceOtherPageOf(name))
        return false;
    setFileName(name);
    refreshTitle();
    refreshHighlighter();
    // The dialog asked before a file there is replaced.
    return m_file->write();
}

bool PageWindow::replaceOtherPageOf(const QString &fileName)
{
    PageWindow *other = m_manager->pageForFile(fileName);
    if (!other || other == this)
        return true;
    // Never two pages on one file: the other page goes first, asking about
    // its own edits, or nothing is saved.
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(),
                    tr("\"%1\" is open in another page.").arg(other->title()), QMessageBox::NoButton, window());
    box.setObjectName(QStringLiteral("saveAsOpenFileBox"));
    box.setInformativeText(tr("Replace the file with this page's text and close the other page?"));
    QPushButton *replace = box.addButton(tr("Replace"), QMessageBox::DestructiveRole);
    box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Cancel);
    box.exec();
    if (box.clickedButton() != replace)
        return false;
    if (!other->requestClose())
        return false;
    activate();
    return true;
}

// The page and its file on disk ---------------------------------------------------

void PageWindow::reviewDisk()
{
    if (m_closing || m_destroyed || (m_host && m_host->isClosing()))
        return;
    // A question waits until the user looks at this page, in this window.
    m_file->review(isVisible() && window()->isActiveWindow() && !QApplication::activeModalWidget());
}

PageFile::Questions::OutsideChange PageWindow::askAboutOutsideChange()
{
    activate();
    messageBeep(BeepKind::Question);
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(),
                    tr("%1 was changed by another program.").arg(title()), QMessageBox::NoButton, window());
    box.setObjectName(QStringLiteral("outsideChangeBox"));
    box.setInformativeText(tr("Reload it and lose your edits, or keep your text?"));
    QPushButton *reload = box.addButton(tr("Reload"), QMessageBox::DestructiveRole);
    QPushButton *keep = box.addButton(tr("Keep Mine"), QMessageBox::AcceptRole);
    box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Cancel);
    box.exec();
    if (box.clickedButton() == reload)
        return OutsideChange::Reload;
    if (box.clickedButton() == keep)
        return OutsideChange::KeepMine;
    return OutsideChange::Cancel;
}

void PageWindow::tellRemoved()
{
    activate();
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(),
                    tr("%1 was deleted or moved by another program. Save it to keep the text.").arg(title()),
                    QMessageBox::Ok, window());
    box.setObjectName(QStringLiteral("fileRemovedBox"));
    box.exec();
}

bool PageWindow::askConvertToUtf8()
{
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(),
                    tr("The text in the \"%1\" file holds characters that its encoding "
                       "(Latin-1) cannot store.\r\n\r\n"
                       "Convert the whole file to UTF-8?")
                        .arg(title()),
                    QMessageBox::Yes | QMessageBox::Cancel, window());
    box.button(QMessageBox::Yes)->setText(tr("Convert to UTF-8"));
    box.setDefaultButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Yes;
}

bool PageWindow::textIsOnNoDisk() const
{
    const QString &name = m_file->fileName();
    return !name.isEmpty() && (m_file->lastWriteFailed() || !QFileInfo(name).isFile());
}

PageFile::Questions::LinkChange PageWindow::askAboutLink(const QString &target)
{
    activate();
    messageBeep(BeepKind::Question);
    const QString name = QFileInfo(fileName()).fileName();
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(),
                    tr("%1 is now a link to %2.").arg(name, target), QMessageBox::NoButton, window());
    box.setObjectName(QStringLiteral("linkAppearedBox"));
    box.setInformativeText(tr("Another program put the link there since the file was read or saved. "
                              "Saving through it writes %1; replacing it puts your text in %2 and "
                              "leaves %1 as it is.")
                               .arg(target, name));
    QPushButton *through = box.addButton(tr("Save to %1").arg(target), QMessageBox::DestructiveRole);
    QPushButton *replace = box.addButton(tr("Replace the Link"), QMessageBox::AcceptRole);
    box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Cancel);
    box.exec();
    if (box.clickedButton() == through)
        return LinkChange::WriteThrough;
    if (box.clickedButton() == replace)
        return LinkChange::ReplaceLink;
    return LinkChange::Cancel;
}

void PageWindow::showError(const QString &text) { showErrorBox(text); }

void PageWindow::setStatusText(const QString &text)
{
    if (m_host)
        m_host->setStatusText(text);
}

// Closing ---------------------------------------------------------------------

void PageWindow::closePage()
{
    // Only a file that is on disk can be opened again.
    if (!fileName().isEmpty() && m_host && QFileInfo(fileName()).isFile())
        m_host->recentFiles()->add(fileName());
    if (m_untitledNumber != -1)
        m_manager->untitledNumbers().release(m_untitledNumber);
    requestClose();
}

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
    canClose = queryClose();
}

void PageWindow::releaseWindow()
{
    m_closing = true;
    if (auto *sheet = qobject_cast<PageTab *>(parentWidget())) {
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
    m_file->diskWatch()->disconnect(this);
    disconnect(qApp, nullptr, this, nullptr);
    // A compile still running ends with its page (the compiler is killed);
    // nothing of it reports any more.
    m_build->abandon();
    // A page goes once saved or let go unsaved (or at a normal exit): its
    // copy goes with it. A No answered while closing all pages keeps the
    // copy until the page really goes, since a later Cancel keeps it open.
    m_recovery.reset();
    // A page that goes away is no longer the one the commands address.
    m_manager->removePage(this);
}

// Edit commands: from the editor's own state ------------------------------------

bool PageWindow::copyAllowed() { return m_editor->hasSelection(); }
bool PageWindow::cutAllowed() { return m_editor->hasSelection() && !m_editor->isReadOnly(); }
bool PageWindow::deleteAllowed() { return cutAllowed(); }
bool PageWindow::pasteAllowed() { return m_editor->canPaste(); }
bool PageWindow::redoAllowed() { return m_editor->canRedo(); }
bool PageWindow::selectAllAllowed() { return true; }
bool PageWindow::undoAllowed() { return m_editor->canUndo(); }
void PageWindow::copyExecute() { m_editor->copyToClipboard(); }
void PageWindow::cutExecute() { m_editor->cutToClipboard(); }
void PageWindow::deleteExecute() { m_editor->replaceSelection(QString()); }
void PageWindow::pasteExecute() { m_editor->pasteFromClipboard(); }
void PageWindow::redoExecute() { m_editor->redo(); }
void PageWindow::selectAllExecute() { m_editor->selectAll(); }
void PageWindow::undoExecute() { m_editor->undo(); }

// File commands -------------------------------------------------------------

bool PageWindow::closeAllowed() { return true; }
bool PageWindow::printAllowed() { return false; } // Print asks saveAsAllowed
bool PageWindow::saveAllowed() { return m_editor->isModified() || fileName().isEmpty(); }
bool PageWindow::saveAsAllowed() { return true; }
void PageWindow::closeExecute() { closePage(); }

void PageWindow::saveExecute()
{
    if (!fileName().isEmpty())
        saveFile();
    else
        saveFileAs();
}

void PageWindow::saveAsExecute() { saveFileAs(); }

// Printing, by the print tool the program hands to the pages.
void PageWindow::printExecute()
{
    if (m_tools)
        m_tools->print(window(), m_editor, fileName());
}

// Search and replace, carried out by the page's searcher -----------------------

void PageWindow::showSearchDialog(bool replace)
{
    if (m_searcher)
        m_searcher->showDialog(replace);
}

void PageWindow::applySearch(bool replace, bool backwards)
{
    if (m_searcher)
        m_searcher->findAgain(replace, backwards);
}

bool PageWindow::findAllowed() { return !m_editor->isTextEmpty(); }
bool PageWindow::findNextAllowed() { return findAllowed() && m_tools && m_tools->hasSearchText(); }
bool PageWindow::findPrevAllowed() { return findNextAllowed(); }
bool PageWindow::replaceAllowed() { return !m_editor->isReadOnly() && !m_editor->isTextEmpty(); }
void PageWindow::findExecute() { showSearchDialog(false); }
void PageWindow::findNextExecute() { applySearch(false, false); }
void PageWindow::findPrevExecute() { applySearch(false, true); }
void PageWindow::replaceExecute() { showSearchDialog(true); }

// Compile and Run -------------------------------------------------------------

MessagePages *PageWindow::pages() const { return m_manager; }

RunEndReporter *PageWindow::runEndReporter() const { return m_build->runEndReporter(); }

bool PageWindow::isBuilding() const { return m_build->isBuilding(); }

void PageWindow::stopBuilding() { m_build->stop(); }

// F9: the page is saved when it must be (a failed or cancelled save leaves it modified, and
// the compile then finds the file as it was), then compiled.
void PageWindow::compileExecute() { startBuild(false); }

// Ctrl+F9: the same compile, then, when it succeeded, the program starts.
void PageWindow::runExecute() { startBuild(true); }

void PageWindow::compileForDebugging(const QStringList &extraOptions) { startBuild(false, extraOptions); }

PageWindow *PageWindow::programPage(QString *note)
{
    BuildContext *context = m_host ? m_host->buildContext() : nullptr;
    if (!context || fileName().isEmpty())
        return this;
    QList<MainProgramFinder::OpenSource> open;
    for (int i = 0; i < m_manager->pageCount(); ++i) {
        PageWindow *page = m_manager->page(i);
        if (page != this && !page->fileName().isEmpty() && !page->m_closing)
            open.append({page->fileName(), page->editor()->bytes()});
    }
    const MainProgramFinder::Answer answer = context->programs().programFor(fileName(), m_editor->bytes(), open);
    const QString own = title();
    const bool include = answer.way != MainProgramFinder::Way::Itself && !MainProgramFinder::isUnit(m_editor->bytes());
    const QString howToChoose =
        tr("To build the program that uses it, open the program's page, or choose the program with "
           "Program > Set as Main Program.");
    switch (answer.way) {
    case MainProgramFinder::Way::Itself: return this;
    case MainProgramFinder::Way::Alone:
        if (note)
            *note = tr("%1 is a unit: it is compiled alone, and there is no program to run. %2").arg(own, howToChoose);
        return this;
    case MainProgramFinder::Way::NoProgram:
        if (note)
            *note = tr("%1 is an include file: it is compiled as a part of the program that includes "
                       "it, never alone. %2")
                        .arg(own, howToChoose);
        return nullptr;
    case MainProgramFinder::Way::Chosen:
    case MainProgramFinder::Way::LastBuild:
    case MainProgramFinder::Way::Reaches: break;
    }
    PageWindow *page = m_manager->pageForFile(answer.program);
    if (!page && m_host && QFileInfo(answer.program).isFile()) {
        // Opened as for a compiler message (its lines are the compiler's);
        // the learner stays on this page.
        page = m_host->openFile(answer.program);
        activate();
    }
    if (!page) {
        // A main program chosen once and since removed: no page for a name
        // without a file.
        if (note)
            *note = include ? tr("The program %1 cannot be opened, and %2, an include file, is never "
                                 "compiled alone. %3")
                                  .arg(answer.program, own, howToChoose)
                            : tr("The program %1 cannot be opened: %2 is compiled alone. %3")
                                  .arg(answer.program, own, howToChoose);
        return include ? nullptr : this;
    }
    if (note)
        *note = tr("Building %1, the program that uses %2").arg(page->title(), own);
    return page;
}

void PageWindow::startBuild(bool thenRun, const QStringList &extraOptions)
{
    if (m_build->isBuilding())
        return;
    QString note;
    PageWindow *program = programPage(&note);
    if (!program) {
        // Nothing to compile: the messages say why and what to do.
        MessageModel *lines = m_messageList->messageLines();
        showMessagesOf(this);
        lines->clear();
        lines->add(note);
        setConsoleView(true);
        setStatusText(tr("Not compiled: %1 is an include file").arg(title()));
        return;
    }
    const QStringList notes = note.isEmpty() ? QStringList() : QStringList{note};
    // A unit compiled alone builds no program: Run only compiles it.
    if (program == this && !note.isEmpty())
        thenRun = false;
    if (program != this) {
        if (program->isBuilding())
            return;
        // This page shows the program's messages as they come; the status
        // bar names the program until the compile's outcome replaces it.
        program->buildHere(thenRun, extraOptions, notes);
        if (program->isBuilding()) {
            showMessagesOf(program);
            setStatusText(note);
        }
        return;
    }
    buildHere(thenRun, extraOptions, notes);
}

void PageWindow::buildHere(bool thenRun, const QStringList &extraOptions, const QStringList &notes)
{
    if (m_build->isBuilding())
        return;
    emit buildStarting();
    // The saves may ask (a name, an encoding, a file changed on disk):
    // before the input is held. The modified flag stays as the save left
    // it: a page whose save failed or was cancelled must still ask before
    // it closes.
    QStringList saved;
    if (!saveBeforeCompile(saved))
        return;
    m_build->start(thenRun, saved + notes, extraOptions);
}

bool PageWindow::messageStepAllowed() { return MessageNavigator::forPage(this) != nullptr; }

void PageWindow::nextMessageExecute()
{
    if (MessageNavigator *navigator = MessageNavigator::forPage(this))
        navigator->step(false);
}

void PageWindow::prevMessageExecute()
{
    if (MessageNavigator *navigator = MessageNavigator::forPage(this))
        navigator->step(true);
}
