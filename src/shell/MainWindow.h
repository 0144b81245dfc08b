#pragma once

#include "pages/PageInterfaces.h"
#include "platform/Action.h"

#include <QMainWindow>
#include <array>

class QLabel;
class QMenu;
class CommandModule;
class WindowPlacement;

// The general main window of the editor: menus, the standard actions, the
// four-panel status bar, opening files and the settings file.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // Runs the creation handler; separate from the constructor so that the
    // derived window's own parts exist when it runs.
    virtual void FormCreate();

    void OpenFileInPage(const QString &AFileName);
    bool OpenCommandLineFiles(bool AllowMany);
    void ActivateSelectedTabPage();
    virtual IEditorPagePtr CreatePage(const QString &AFileName);

    // Settings file (window placement, status bar, recent files).
    void LoadSettings();
    void SaveSettings();
    QString SettingsFileName() const;

    // The status bar panel texts (index 0 to 3).
    QString PanelText(int index) const;
    void SetPanelText(int index, const QString &text);

    QStatusBar *StatusBar = nullptr;
    QMenuBar *mnuMain = nullptr;
    QList<Action *> actlStandard;
    Action *actFileNew = nullptr;
    Action *actFileOpen = nullptr;
    Action *actFileCloseAll = nullptr;
    Action *actFileExit = nullptr;
    Action *actViewStatusbar = nullptr;
    Action *actUpdateStatusBarPanels = nullptr;
    Action *actMessageWindow = nullptr;

    QMenu *mFile = nullptr;
    QMenu *mRecentFiles = nullptr;
    QMenu *mEdit = nullptr;
    QMenu *mView = nullptr;
    QMenu *mProgram = nullptr;
    std::array<QAction *, 5> miFileMRU{};

    // The command line's file arguments (the program name excluded).
    QStringList CommandLineArguments;

protected:
    void closeEvent(QCloseEvent *event) override;
    virtual void FormCloseQuery(bool &CanClose);
    void FormDestroy();

    void mFileClick();
    void mRecentFilesClick();
    void OnOpenMRUFile(QAction *Sender);

    void actFileNewExecute(Action *Sender);
    void actFileOpenExecute(Action *Sender);
    void actFileNewOrOpenUpdate(Action *Sender);
    void actFileCloseAllExecute(Action *Sender);
    void actFileCloseAllUpdate(Action *Sender);
    void actFileExitExecute(Action *Sender);
    void actViewStatusbarExecute(Action *Sender);
    void actViewStatusbarUpdate(Action *Sender);
    void actUpdateStatusBarPanelsUpdate(Action *Sender);
    virtual void acMessageWindowExecute(Action *Sender);
    virtual void actMessageWindowUpdate(Action *Sender);

    std::array<QAction *, 5> fMRUItems{};
    std::array<QLabel *, 4> fPanels{};
    bool fDestroyed = false;
    WindowPlacement *fPlacement = nullptr; // created by LoadSettings

private:
    void buildMenus();
};

// Set to true while the main window tears down, so that pages close without
// asking their save-changes question again.
extern bool gApplicationClosing;
