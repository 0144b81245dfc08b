#pragma once

#include "build/ProgramParameters.h"
#include "pages/PageFile.h"
#include "pages/PageInterfaces.h"
#include "pages/messages/MessagePage.h"
#include "editor/EditorControl.h"

#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <memory>

class Colourings;
class MessageExplainer;
class MessageList;
class MessageNavigator;
class PageManager;
class PageDiskWatch;
class PageHost;
class PageRecovery;
class PageSearcher;
class PageSplitter;
class PageTools;
class QMenu;
class QSplitter;
class QTextBrowser;
class PageBuild;
class RunEndReporter;

// One editor page: the editor on top, a splitter and the message window
// below, and what the page knows of its file. It answers the page commands
// itself, from the editor's own state. Its tab owns it; the page manager lists it
// until it is destroyed.
class PageWindow : public QWidget, public IEditorPage, public MessagePage, private PageFile::Questions {
    Q_OBJECT
public:
    // Made by the page manager, which hands it the host and tools (either may be
    // unset).
    PageWindow(QWidget *owner, PageManager *manager);
    ~PageWindow() override;

    PageManager *manager() const { return m_manager; }
    PageHost *host() const { return m_host; }
    PageTools *tools() const { return m_tools; }

    QWidget *editorPanel() const { return m_editorPanel; }
    EditorControl *editor() const { return m_editor; }
    PageSplitter *splitter() const { return m_splitter; }
    QWidget *messagePanel() const { return m_messagePanel; }
    MessageList *messageList() const { return m_messageList; }
    // Beside the message list: what its current message means.
    QTextBrowser *explanationPane() const { return m_explanationPane; }
    MessageExplainer *messageExplainer() const { return m_explainer; }
    // Shows how the program Run started ended.
    RunEndReporter *runEndReporter() const;
    // Shows the messages of another page's compile in this page's message
    // window (they led here), or its own again (source null or this page).
    void showMessagesOf(MessagePage *source) override;
    // The page whose messages this page's message window shows.
    PageWindow *messageSource();
    // Leads from the messages to their places; marks the compile's messages.
    MessageNavigator *messageNavigator() const { return m_navigator; }
    QMenu *editorMenu() const { return m_editorMenu; }
    // Keeps the unsaved text for recovery (null when the host keeps none).
    PageRecovery *recovery() const { return m_recovery.get(); }
    // The page's file: its name, format, banner and disk checks.
    PageFile *file() const { return m_file; }
    // What the page knows of its file on disk.
    PageDiskWatch *diskWatch() const { return m_file->diskWatch(); }

    // IEditorPage
    void activate() override;
    bool queryClose() override;
    // MessagePage
    QWidget *pageWidget() override { return this; }
    EditorControl *textEditor() const override { return m_editor; }
    MessageList *messages() const override { return m_messageList; }
    MessageNavigator *navigator() const override { return m_navigator; }
    const QString &folder() const override { return m_file->folder(); }
    void setFolder(const QString &folder) override { m_file->setFolder(folder); }
    int bannerLinesAbove() const override { return m_file->unsavedBannerLines(); }
    MessagePages *pages() const override;
    void closePage() override;
    BufferCoord caretPosition() override;
    void setConsoleView(bool value) override;
    bool consoleView() override { return m_consoleView; }
    void setMousePosition(BufferCoord pos) override;
    void mousePosition(BufferCoord &pos) override;
    QString editMode() override;
    QString fileName() override { return m_file->fileName(); }
    QString title() override;
    bool isModified() override;
    void loadFile(const QString &fileName) override { loadFile(fileName, true); }
    // withBanner false: the text as the file holds it (see PageFile::load).
    void loadFile(const QString &fileName, bool withBanner);

    // IEditActions
    bool copyAllowed() override;
    bool cutAllowed() override;
    bool deleteAllowed() override;
    bool pasteAllowed() override;
    bool redoAllowed() override;
    bool selectAllAllowed() override;
    bool undoAllowed() override;
    void copyExecute() override;
    void cutExecute() override;
    void deleteExecute() override;
    void pasteExecute() override;
    void redoExecute() override;
    void selectAllExecute() override;
    void undoExecute() override;

    // IFileActions
    bool closeAllowed() override;
    bool printAllowed() override;
    bool saveAllowed() override;
    bool saveAsAllowed() override;
    void closeExecute() override;
    void printExecute() override;
    void saveExecute() override;
    void saveAsExecute() override;
    void compileExecute() override;
    void runExecute() override;
    // Compile for a debug session: saved and compiled as Compile does, with
    // the extra options (debug information) given to the compiler;
    // compileFinished() follows.
    void compileForDebugging(const QStringList &extraOptions);
    // The page whose program Compile, Run and the debugger build for this
    // one: this page for a program or a unit no program is known for; for a
    // unit or include file, the page of the program that uses it (opened
    // when it is not, this page staying in front). Null for an include file
    // no program is known for. `note` gets what the messages should say.
    PageWindow *programPage(QString *note = nullptr);
    bool messageStepAllowed() override;
    void nextMessageExecute() override;
    void prevMessageExecute() override;

    // ISearchActions
    bool findAllowed() override;
    bool findNextAllowed() override;
    bool findPrevAllowed() override;
    bool replaceAllowed() override;
    void findExecute() override;
    void findNextExecute() override;
    void findPrevExecute() override;
    void replaceExecute() override;

    // INavigateActions
    bool goToLineAllowed() override;
    bool matchingWordAllowed() override;
    bool goToRoutineAllowed() override;
    void goToLineExecute() override;
    void matchingWordExecute() override;
    void goToRoutineExecute() override;

    // Renames the page (an untitled page gives its number back).
    void setFileName(const QString &fileName);
    // The folder of the file, made current when the page is loaded,
    // activated or compiled (empty until a file with a folder was loaded).
    const QString &fileDir() const { return m_file->folder(); }
    // The page's untitled number (-1: none taken).
    int untitledNumber() const { return m_untitledNumber; }
    // A named page whose file is gone (removed, moved, its folder gone) or
    // whose last save failed: the page holds the only copy of its text.
    bool textIsOnNoDisk() const;
    // Opens text kept from an earlier session under its file name (empty:
    // untitled) in its format, modified; the banner rule is not applied.
    void restoreText(const QString &fileName, const QByteArray &bytes, const TextFileFormat &format);
    // Marks an error's line in red and puts the caret at its line and
    // column (counted in bytes as the compiler does; 0: the line's start),
    // with nothing selected.
    void showErrorLine(int line, int byteColumn = 0) override;

    // Saving: under the file name, or asking for one when there is none.
    bool saveFile();
    bool writeTextFile();
    bool saveFileAs();
    // Before a compile: looks at the file on disk first (a file another
    // program changed is reloaded, or the user is asked when the page holds
    // edits; a removed file is told of), then saves only a page that is
    // modified or whose file is missing. False when the user cancelled:
    // nothing is to be compiled. A save that fails answers true, and the
    // compile finds the file as it was.
    bool saveForCompile();
    // Saves this page (asking for a name when it has none) and every other
    // modified page with a file name, each as saveForCompile does; `saved`
    // gets the messages that say which were. False when the user cancelled.
    // Compile and Check save so.
    bool saveBeforeCompile(QStringList &saved);
    void refreshTitle();
    void refreshHighlighter();

    // Lays out editor, splitter and message window: shown (true) or hidden.
    void applyConsoleLayout(bool shown);
    // Asks the window to close, running its close query first.
    bool requestClose();

    // True from Compile or Run until compileFinished() or runFinished()
    // tells its end; the user's input is held meanwhile, but for Esc.
    bool isBuilding() const;
    // What Run and Debug start the page's program with (kept while the page is open).
    const ProgramParameters &programParameters() const override { return m_programParameters; }
    void setProgramParameters(const ProgramParameters &parameters) { m_programParameters = parameters; }
    // Stops a running compile (or the start of the program); the usual
    // signal follows.
    void stopBuilding();

    // The banner lines shown above the file's first line until the next
    // save (see PageFile::unsavedBannerLines).
    int unsavedBannerLines() const { return m_file->unsavedBannerLines(); }

signals:
    // A compile ended, also the one Run starts with; the result as
    // IFileActions::compileExecute tells it. The page shows its outcome
    // (messages, error line, boxes) before this is sent.
    void compileFinished(int result);
    // Run ended (after the compile's compileFinished()).
    void runFinished(int result);
    // Compile or Run of the page begins (before the page is saved).
    void buildStarting();
    // The page is being destroyed; sent first, while it is whole (QObject's
    // destroyed() comes when it is a PageWindow no more).
    void goingAway();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The constructor's steps.
    void makeMessageWindow();
    void makeMessageHelpers();
    void setUpEditor();
    void makeEditorMenu();
    void connectParts();
    void makeTools();
    // When the watch reports or the page is activated (not while it closes).
    void reviewDisk();
    // PageFile::Questions, answered with boxes over the page.
    OutsideChange askAboutOutsideChange() override;
    void tellRemoved() override;
    bool askConvertToUtf8() override;
    LinkChange askAboutLink(const QString &target) override;
    void showError(const QString &text) override;
    void setStatusText(const QString &text) override;

    // Compile and run of the program this page belongs to, after the saves.
    void startBuild(bool thenRun, const QStringList &extraOptions = {});
    // Compile and run of this page's own file, with notes for the messages.
    void buildHere(bool thenRun, const QStringList &extraOptions, const QStringList &notes);
    // Before Save As writes under fileName: another page on that file asks
    // whether to replace it, and closes (asking about its own edits); false
    // when the user said no to either.
    bool replaceOtherPageOf(const QString &fileName);
    // Search and replace, carried out by the page's searcher.
    void showSearchDialog(bool replace);
    void applySearch(bool replace, bool backwards);
    const Colourings *colourings() const;
    void makeCurrent();
    void onActivated();
    void closeQuery(bool &canClose);
    void releaseWindow();
    void tearDown();
    void onEditorChanged();
    void onEditorStatusChanged(EditorControl::StatusChanges changes);
    void onFocusChanged(QWidget *old, QWidget *now);

    PageManager *m_manager;
    PageHost *m_host;
    PageTools *m_tools;
    PageFile *m_file = nullptr;
    int m_untitledNumber = -1;
    bool m_consoleView = true;
    QPoint m_mousePosition{0, 0};
    QWidget *m_editorPanel = nullptr;
    EditorControl *m_editor = nullptr;
    PageSplitter *m_splitter = nullptr;
    QWidget *m_messagePanel = nullptr;
    MessageList *m_messageList = nullptr;
    QSplitter *m_messageSplitter = nullptr;
    QTextBrowser *m_explanationPane = nullptr;
    MessageExplainer *m_explainer = nullptr;
    PageBuild *m_build = nullptr;
    QPointer<PageWindow> m_messageSource;
    MessageNavigator *m_navigator = nullptr;
    QMenu *m_editorMenu = nullptr;
    std::unique_ptr<PageSearcher> m_searcher;
    std::unique_ptr<PageRecovery> m_recovery;
    bool m_closing = false;
    bool m_destroyed = false;
    bool m_folderErrorShown = false;
    ProgramParameters m_programParameters;
};
