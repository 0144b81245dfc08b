#pragma once

#include "pages/PageInterfaces.h"
#include "editor/EditorControl.h"
#include "files/FileIdentity.h"
#include "files/TextFile.h"

#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <memory>

class Colourings;
class CompileJob;
class MessageExplainer;
class MessageList;
class MessageNavigator;
class PageFactory;
class PageDiskWatch;
class PageHost;
class PageRecovery;
class PageSearcher;
class PageSplitter;
class PageTools;
class QMenu;
class QSplitter;
class QTextBrowser;
class RunEndReporter;
class RunJob;
class UserInputBlocker;

// One editor page: the editor on top, a splitter and the message window
// below, and what the page knows of its file. It answers the page commands
// itself, from the editor's own state. Its tab owns it; the factory lists it
// until it is destroyed.
class PageWindow : public QWidget, public IEditorPage {
    Q_OBJECT
public:
    // Made by the factory, which hands it the host and tools (either may be
    // unset).
    PageWindow(QWidget *owner, PageFactory *factory);
    ~PageWindow() override;

    PageFactory *factory() const { return m_factory; }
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
    RunEndReporter *runEndReporter() const { return m_runEnd; }
    // Shows the messages of another page's compile in this page's message
    // window (they led here), or its own again (source null or this page).
    void showMessagesOf(PageWindow *source);
    // The page whose messages this page's message window shows.
    PageWindow *messageSource();
    // Leads from the messages to their places; marks the compile's messages.
    MessageNavigator *messageNavigator() const { return m_navigator; }
    QMenu *editorMenu() const { return m_editorMenu; }
    // Keeps the unsaved text for recovery (null when the host keeps none).
    PageRecovery *recovery() const { return m_recovery.get(); }
    // What the page knows of its file on disk.
    PageDiskWatch *diskWatch() const { return m_diskWatch; }

    // IEditorPage
    void activate() override;
    bool queryClose() override;
    void closePage() override;
    BufferCoord caretPosition() override;
    void setConsoleView(bool value) override;
    bool consoleView() override { return m_consoleView; }
    void setMousePosition(BufferCoord pos) override;
    void mousePosition(BufferCoord &pos) override;
    QString editMode() override;
    QString fileName() override { return m_fileName; }
    QString title() override;
    bool isModified() override;
    void loadFile(const QString &fileName) override;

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
    const QString &fileDir() const { return m_fileDir; }
    // The page's untitled number (-1: none taken).
    int untitledNumber() const { return m_untitledNumber; }
    // Opens text kept from an earlier session under its file name (empty:
    // untitled) in its format, modified; the banner rule is not applied.
    void restoreText(const QString &fileName, const QByteArray &bytes, const TextFileFormat &format);
    // Marks an error's line in red and puts the caret at its line and
    // column (counted in bytes as the compiler does; 0: the line's start),
    // with nothing selected.
    void showErrorLine(int line, int byteColumn = 0);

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
    bool isBuilding() const { return m_building; }
    // Stops a running compile (or the start of the program); the usual
    // signal follows.
    void stopBuilding();

    // The banner rule's texts for a file name (comment syntax of its
    // language, as the colourings tell it; none given: Pascal's).
    static QString bannerMark();
    // The banner lines the page shows above the file's first line until the
    // next save (0 or 2): what the compiler and the debugger count as line
    // n is the page's line n + this.
    int unsavedBannerLines() const;
    static QString bannerLine(const QString &fileName, const Colourings *colourings);
    static QString separatorLine(const QString &fileName, const Colourings *colourings);

signals:
    // A compile ended, also the one Run starts with; the result as
    // IFileActions::compileExecute tells it. The page shows its outcome
    // (messages, error line, boxes) before this is sent.
    void compileFinished(int result);
    // Run ended (after the compile's compileFinished()).
    void runFinished(int result);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // What a look at the disk decided for a write.
    enum class DiskVerdict { Write, UpToDate, Cancel };
    // Right before a write: the file changed or removed by another program
    // is never written over unasked. userSave: the user asked for the save
    // itself (a removed file is then simply written again).
    DiskVerdict reviewDiskBeforeWrite(bool userSave);
    // When the watch reports or the page is activated: reloads a page
    // without edits whose file changed, asks about one with edits, tells
    // once of a removed file.
    void reviewDisk();
    DiskVerdict askAboutOutsideChange(const FileIdentity &now);
    void tellRemoved();
    void reloadFromDisk();
    void readFileIntoEditor();
    bool writeToDisk();

    QString programFolder() const;
    // The compiler Compile runs; empty when there is none.
    QString compilerPath() const;
    // Compile and run of the saved file, through the jobs.
    void startBuild(bool thenRun, const QStringList &extraOptions = {});
    void compileEnded(int result);
    // Shows what a compile that ran to its end left.
    void showCompileOutcome(const CompileJob &job, int result);
    // After a failed compile: the first error's place, in whichever page.
    void showFirstError();
    void startProgram();
    void runEnded();
    void setStatusText(const QString &text);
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

    PageFactory *m_factory;
    PageHost *m_host;
    PageTools *m_tools;
    QString m_fileName;
    QString m_fileDir;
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
    RunEndReporter *m_runEnd = nullptr;
    QPointer<PageWindow> m_messageSource;
    QStringList m_savedForCompile; // "Saved x.pas" lines of the compile
    MessageNavigator *m_navigator = nullptr;
    QMenu *m_editorMenu = nullptr;
    std::unique_ptr<PageSearcher> m_searcher;
    std::unique_ptr<PageRecovery> m_recovery;
    PageDiskWatch *m_diskWatch = nullptr;
    bool m_removalTold = false;   // the user knows the file was removed
    bool m_bannerUnsaved = false; // the banner was put on top at load
    bool m_reviewing = false;
    // The outside change the user last answered (asked again only when the
    // file changes once more).
    FileIdentity m_changeAnswered;
    bool m_closing = false;
    bool m_destroyed = false;
    bool m_folderErrorShown = false;
    std::unique_ptr<CompileJob> m_compileJob;
    std::unique_ptr<RunJob> m_runJob;
    std::unique_ptr<UserInputBlocker> m_inputHold; // while building
    bool m_building = false;
    bool m_runAfterCompile = false;
};
