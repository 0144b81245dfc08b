#pragma once

#include "pages/Colourings.h"
#include "pages/PageHost.h"
#include "desktop/Action.h"
#include "editor/BufferCoord.h"
#include "files/SaveJournal.h"

#include <QMainWindow>
#include <array>
#include <memory>

class BuildContext;
class CheckController;
class CodeTemplates;
class DebugController;
class EditorPreferences;
class ExplanationCatalogue;
class FileDialogs;
class HelpLibrary;
class HelpPane;
class LearnerUnits;
class PageCommands;
class PageManager;
class PageSwitchCommands;
class PageWindow;
class PreferenceCommands;
class ProgramCommands;
class QDockWidget;
class QLabel;
class QMenu;
class QTabWidget;
class QTimer;
class RecentFiles;
class RecoveryStore;
class UnitIndex;
class WindowPlacement;

// The application title, also the main window's caption.
inline constexpr char kApplicationTitle[] = "Korvane  (IDE ver. 1.0)";

// The program's one window: menus, the standard actions, the four-panel
// status bar, the page control with one tab per open file, the start screen
// shown while none is open, the debugger's dock, the Help pane beside the
// editor, opening files and the settings file. It owns what its pages share (their manager, the page
// commands, the recent files, the file dialogs, the colourings) and is the
// host the pages reach it through.
class MainWindow : public QMainWindow, public PageHost {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // Makes the menus and the parts that need the page manager's tools, and
    // opens the command line's files; separate from the constructor so that
    // the program can hand the page manager its tools first.
    void initialize();

    PageManager *pageManager() const { return m_pages; }
    // The page commands (null until initialize).
    PageCommands *commands() const override { return m_commands; }
    RecentFiles *recentFiles() const override { return m_recentFiles.get(); }
    FileDialogs *fileDialogs() const override { return m_fileDialogs.get(); }
    const Colourings *colourings() const override { return &m_colourings; }
    // What every page's editor shares (zoom, indentation, completion), and
    // the commands that change it.
    EditorPreferences *editorPreferences() const { return m_editorPreferences; }
    PreferenceCommands *preferenceCommands() const { return m_preferenceCommands; }
    // Compiler Settings, Set and Clear Main Program (null until initialize).
    ProgramCommands *programCommands() const { return m_programCommands; }
    PageSwitchCommands *pageSwitchCommands() const { return m_pageSwitch; }

    // PageHost
    // A status text is about the page and caret as they are when it is set:
    // it stays until the user moves on from there.
    void setStatusText(const QString &text) override;
    QString programFolder() const override { return m_programFolder; }
    void setProgramFolder(const QString &folder) { m_programFolder = folder; }
    // True once the window has begun to shut down: pages close without
    // asking their save-changes question again.
    bool isClosing() const override { return m_closing; }
    PageWindow *openFile(const QString &path) override;
    RecoveryStore *recoveryStore() const override { return m_recovery.get(); }
    ExplanationCatalogue *explanations() const override { return m_explanations; }
    BuildContext *buildContext() const override { return m_build.get(); }

    // Opens a file in a page of its own, or selects its page. One the
    // learner opens gets the banner when the setting says so; one opened for
    // a compiler message, the debugger or a project never does. A Lazarus
    // project (.lpi) opens its main source as the main program.
    void openFileInPage(const QString &fileName, bool learnerOpened = true);
    // Opens a Lazarus project: false (and a box says why) when it cannot.
    bool openProject(const QString &lpiFile);
    bool openCommandLineFiles(bool allowMany);
    void activateSelectedTabPage();
    // A new page in a tab of its own (null when it could not be built).
    PageWindow *createPage();

    // Once the window shows at start: completes the saves that programs
    // killed midway left journals of (and says so), then offers the unsaved
    // pages of programs that ended without their shutdown; damaged copies
    // and those too large are named (in the dialog, or in a box of their
    // own) and left alone.
    void offerRecovery();
    // The next close asks nothing about modified pages and leaves their
    // recovery copies for the next start (every one has its copy: a quit
    // by SIGTERM or SIGHUP).
    void quitKeepingCopies();

    // Lays out the start screen for the current size and page count.
    void layOut();

    // Settings file (window placement, status bar, recent files): beside
    // the program while that folder is writable and the program is not an
    // installed copy, else $XDG_CONFIG_HOME/korvane/korvane.cfg. Written at
    // the end, and a moment after the recent files or the window's placement
    // changed (at most once a second). Each write reads the file again under
    // a lock file beside it and keeps what another Korvane stored meanwhile:
    // both programs' recent files and every key this one does not write.
    static constexpr int kSettingsDelayMs = 1000;
    void loadSettings();
    void saveSettings();
    // Writes the settings a moment from now (once for all the changes made
    // until then).
    void scheduleSettingsSave();
    static QString settingsFileName();

    // The status bar panel texts (index 0 to 3).
    QString panelText(int index) const;
    void setPanelText(int index, const QString &text);

    // The command line's file arguments (the program name excluded), made
    // absolute against the current folder when they are set: opening a file
    // changes that folder.
    void setCommandLineArguments(const QStringList &files);

    // The window's own commands.
    Action *actFileNew = nullptr;
    Action *actFileOpen = nullptr;
    Action *actFileCloseAll = nullptr;
    Action *actFileExit = nullptr;
    Action *actViewStatusbar = nullptr;
    Action *actUpdateStatusBarPanels = nullptr;
    Action *actMessageWindow = nullptr;
    // F1: the reference's page for the word at the caret, or for the
    // compiler message chosen in the message window; and the reference to
    // search in.
    Action *actHelpWord = nullptr;
    Action *actHelpReference = nullptr;

    QMenu *fileMenu() const { return m_fileMenu; }
    QMenu *recentFilesMenu() const { return m_recentFilesMenu; }
    QMenu *editMenu() const { return m_editMenu; }
    QMenu *viewMenu() const { return m_viewMenu; }
    QMenu *programMenu() const { return m_programMenu; }
    QMenu *helpMenu() const { return m_helpMenu; }
    QMenu *debugMenu() const { return m_debugMenu; }
    const std::array<QAction *, 5> &recentFileItems() const { return m_recentFileItems; }

    QTabWidget *pageControl() const { return m_pageControl; }
    QLabel *cornerNote() const { return m_cornerNote; }
    QLabel *startTitle() const { return m_startTitle; }
    QLabel *startNote() const { return m_startNote; }
    // Steps through programs; its panel shows in a dock while a session runs.
    DebugController *debugger() const { return m_debugger; }
    QDockWidget *debugDock() const { return m_debugDock; }
    // Checks programs against exercises; its panel shows in a dock.
    CheckController *checker() const { return m_checker; }
    QDockWidget *checkDock() const { return m_checkDock; }
    // The Help pane, in a dock beside the editor (hidden until asked for).
    HelpPane *helpPane() const { return m_helpPane; }
    QDockWidget *helpDock() const { return m_helpDock; }
    HelpLibrary *helpLibrary() const { return m_helpLibrary.get(); }
    // Looks the documentation up in this folder from now on (a test's
    // stand-in, or none).
    void setHelpFolder(const QString &folder);
    // Program > Parameters...: the current page's program arguments and input file.
    Action *actParameters() const { return m_actParameters; }
    void editProgramParameters();
    QAction *licenseItem() const { return m_licenseItem; }
    QAction *aboutItem() const { return m_aboutItem; }

    // The licence and About windows, shown by the Help menu.
    void setHelpWindows(QWidget *licence, QWidget *about);
    QWidget *licenceWindow() const { return m_licenceWindow; }
    QWidget *aboutWindow() const { return m_aboutWindow; }

    void showLicence();
    void showAbout();
    void toggleMessageWindow();
    // Publishes the current tab's page once the event loop turns again, when
    // this window is then the active one.
    void schedulePublish();

signals:
    // A failed settings write, as the line written to standard error; sent
    // at most once, while the window is destroyed.
    void settingsNotSaved(const QString &message);

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // An interrupted save whose file another program has written since:
    // the user decides what stays.
    SaveJournal::Choice askAboutInterruptedSave(const QString &fileName);
    QList<SaveJournal::Outcome> finishInterruptedSaves(const QString &fileName = QString());

    void makeStandardActions();
    void makeStatusBar();
    void makePageControl();
    void makeStartScreen();
    void buildMenus();
    void buildDebugMenu();
    void buildCheckPanel();
    void buildHelpMenu();
    void makeHelpPane();
    // What F1 does where the focus is.
    void helpOnFocus();
    void showHelpPane();
    // The learner's units and the code templates every editor offers.
    void makeCodeHelpers();
    // View > Language (MainWindowLanguage.cpp).
    void buildLanguageMenu(QMenu *viewMenu);
    void chooseLanguage(const QString &language);
    void closeQuery(bool &canClose);
    void tearDown();
    void publishCurrentPage();

    void onFileMenuShown();
    void onRecentFilesMenuShown();
    void openRecentFile(QAction *sender);

    // File Open: each file chosen in a page of its own.
    void openFilesChosen();
    // The status bar's panels for the current page (at idle time).
    void refreshStatusPanels();

    void reportUnsavedSettings(const QString &fileName, const QString &reason);
    // The caption: the program's title, and the main program when one is chosen.
    void refreshTitle();
    // Writes the settings file; false with the reason when it was not written.
    bool writeSettings(QString &fileName, QString &error);

    PageManager *m_pages;
    PageCommands *m_commands = nullptr;
    std::unique_ptr<RecentFiles> m_recentFiles;
    std::unique_ptr<FileDialogs> m_fileDialogs;
    const Colourings m_colourings;
    EditorPreferences *m_editorPreferences;
    PreferenceCommands *m_preferenceCommands;
    std::unique_ptr<BuildContext> m_build;
    ProgramCommands *m_programCommands = nullptr;
    PageSwitchCommands *m_pageSwitch = nullptr;
    bool m_compilerSettingsChanged = false; // written to the settings file then
    QString m_programFolder;
    std::unique_ptr<RecoveryStore> m_recovery; // outlives the pages that use it
    std::unique_ptr<UnitIndex> m_unitIndex;
    ExplanationCatalogue *m_explanations = nullptr;
    QMenu *m_fileMenu = nullptr;
    QMenu *m_recentFilesMenu = nullptr;
    QMenu *m_editMenu = nullptr;
    QMenu *m_viewMenu = nullptr;
    QMenu *m_programMenu = nullptr;
    QMenu *m_helpMenu = nullptr;
    QMenu *m_debugMenu = nullptr;
    std::array<QAction *, 5> m_recentFileItems{};
    std::array<QLabel *, 4> m_panels{};
    QWidget *m_client = nullptr;
    QTabWidget *m_pageControl = nullptr;
    QLabel *m_cornerNote = nullptr;
    QLabel *m_startTitle = nullptr;
    QLabel *m_startNote = nullptr;
    QDockWidget *m_debugDock = nullptr;
    std::unique_ptr<HelpLibrary> m_helpLibrary;
    HelpPane *m_helpPane = nullptr;
    QDockWidget *m_helpDock = nullptr;
    bool m_helpDockPlaced = false;
    std::unique_ptr<CodeTemplates> m_templates;
    std::unique_ptr<LearnerUnits> m_learnerUnits;
    Action *m_actParameters = nullptr;
    DebugController *m_debugger = nullptr;
    QDockWidget *m_checkDock = nullptr;
    CheckController *m_checker = nullptr;
    QAction *m_licenseItem = nullptr;
    QAction *m_aboutItem = nullptr;
    QWidget *m_licenceWindow = nullptr;
    QWidget *m_aboutWindow = nullptr;
    // What the last status refresh showed (the message panel's report gives
    // way only when the user moves on from it).
    const void *m_shownPage = nullptr;
    BufferCoord m_shownCaret;
    bool m_shownModified = false;
    QStringList m_commandLineArguments;
    bool m_closing = false;
    bool m_destroyed = false;
    bool m_publishQueued = false;
    bool m_closeAfterBuild = false;
    bool m_quitKeepingCopies = false; // see quitKeepingCopies()
    WindowPlacement *m_placement = nullptr; // created by loadSettings
    QTimer *m_settingsTimer = nullptr;
};
