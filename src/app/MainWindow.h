#pragma once

#include "pages/Colourings.h"
#include "desktop/Action.h"
#include "editor/BufferCoord.h"

#include <QMainWindow>
#include <array>
#include <memory>

class QLabel;
class QMenu;
class QTimer;
class PageCommands;
class EditorPreferences;
class FileDialogs;
class PageManager;
class PageWindow;
class PreferenceCommands;
class RecentFiles;
class WindowPlacement;

// The general main window of the editor: menus, the standard actions, the
// four-panel status bar, opening files and the settings file. It owns what
// its pages share: their page manager, the page commands, the recent files, the
// file dialogs and the colourings.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // pages: the page manager of the window's pages, owned by the window from
    // then on (null: a window that makes no pages).
    explicit MainWindow(PageManager *pages, QWidget *parent = nullptr);
    ~MainWindow() override;

    PageManager *pageManager() const { return m_pages; }
    // The page commands (null until initialize).
    PageCommands *commands() const { return m_commands; }
    RecentFiles *recentFiles() const { return m_recentFiles.get(); }
    FileDialogs *fileDialogs() const { return m_fileDialogs.get(); }
    const Colourings *colourings() const { return &m_colourings; }
    // What every page's editor shares (zoom, indentation, completion), and
    // the commands that change it.
    EditorPreferences *editorPreferences() const { return m_editorPreferences; }
    PreferenceCommands *preferenceCommands() const { return m_preferenceCommands; }

    // Runs the creation handler; separate from the constructor so that the
    // derived window's own parts exist when it runs.
    virtual void initialize();

    void openFileInPage(const QString &fileName);
    bool openCommandLineFiles(bool allowMany);
    void activateSelectedTabPage();
    virtual PageWindow *createPage(const QString &fileName);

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
    QString settingsFileName() const;

    // The status bar panel texts (index 0 to 3).
    QString panelText(int index) const;
    void setPanelText(int index, const QString &text);

    // The command line's file arguments (the program name excluded), made
    // absolute against the current folder when they are set: opening a file
    // changes that folder.
    const QStringList &commandLineArguments() const { return m_commandLineArguments; }
    void setCommandLineArguments(const QStringList &files);

    // The standard actions, with their command names.
    const QList<Action *> &standardActions() const { return m_standardActions; }
    Action *actFileNew = nullptr;
    Action *actFileOpen = nullptr;
    Action *actFileCloseAll = nullptr;
    Action *actFileExit = nullptr;
    Action *actViewStatusbar = nullptr;
    Action *actUpdateStatusBarPanels = nullptr;
    Action *actMessageWindow = nullptr;

    QMenu *fileMenu() const { return m_fileMenu; }
    QMenu *recentFilesMenu() const { return m_recentFilesMenu; }
    QMenu *editMenu() const { return m_editMenu; }
    QMenu *viewMenu() const { return m_viewMenu; }
    QMenu *programMenu() const { return m_programMenu; }
    const std::array<QAction *, 5> &recentFileItems() const { return m_recentFileItems; }

    // True once the window has begun to shut down: pages close without
    // asking their save-changes question again.
    bool isClosing() const { return m_closing; }

signals:
    // A failed settings write, as the line written to standard error; sent
    // at most once, while the window is destroyed.
    void settingsNotSaved(const QString &message);

protected:
    void closeEvent(QCloseEvent *event) override;
    virtual void closeQuery(bool &canClose);
    void tearDown();

    void onFileMenuShown();
    void onRecentFilesMenuShown();
    void openRecentFile(QAction *sender);

    void actFileNewExecute(Action *sender);
    void actFileOpenExecute(Action *sender);
    void actFileNewOrOpenUpdate(Action *sender);
    void actFileCloseAllExecute(Action *sender);
    void actFileCloseAllUpdate(Action *sender);
    void actFileExitExecute(Action *sender);
    void actViewStatusbarExecute(Action *sender);
    void actViewStatusbarUpdate(Action *sender);
    void actUpdateStatusBarPanelsUpdate(Action *sender);
    virtual void actMessageWindowExecute(Action *sender);
    virtual void actMessageWindowUpdate(Action *sender);

private:
    void buildMenus();
    void reportUnsavedSettings(const QString &fileName, const QString &reason);
    // Writes the settings file; false with the reason when it was not written.
    bool writeSettings(QString &fileName, QString &error);

    PageManager *m_pages;
    PageCommands *m_commands = nullptr;
    std::unique_ptr<RecentFiles> m_recentFiles;
    std::unique_ptr<FileDialogs> m_fileDialogs;
    const Colourings m_colourings;
    EditorPreferences *m_editorPreferences;
    PreferenceCommands *m_preferenceCommands;
    QList<Action *> m_standardActions;
    QMenu *m_fileMenu = nullptr;
    QMenu *m_recentFilesMenu = nullptr;
    QMenu *m_editMenu = nullptr;
    QMenu *m_viewMenu = nullptr;
    QMenu *m_programMenu = nullptr;
    std::array<QAction *, 5> m_recentFileItems{};
    std::array<QLabel *, 4> m_panels{};
    // What the last status refresh showed (the message panel's report gives
    // way only when the user moves on from it).
    const void *m_shownPage = nullptr;
    BufferCoord m_shownCaret;
    bool m_shownModified = false;
    QStringList m_commandLineArguments;
    bool m_closing = false;
    bool m_destroyed = false;
    WindowPlacement *m_placement = nullptr; // created by loadSettings
    QTimer *m_settingsTimer = nullptr;
};
