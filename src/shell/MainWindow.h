#pragma once

#include "pages/PageInterfaces.h"
#include "platform/Action.h"

#include <QMainWindow>
#include <array>

class QLabel;
class QMenu;
class TCommandsDataModule;
class TWindowPlacement;

// The general main window of the editor: menus, the standard actions, the
// four-panel status bar, opening files and the settings file.
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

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
    QList<TAction *> actlStandard;
    TAction *actFileNew = nullptr;
    TAction *actFileOpen = nullptr;
    TAction *actFileCloseAll = nullptr;
    TAction *actFileExit = nullptr;
    TAction *actViewStatusbar = nullptr;
    TAction *actUpdateStatusBarPanels = nullptr;
    TAction *actMessageWindow = nullptr;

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

    void actFileNewExecute(TAction *Sender);
    void actFileOpenExecute(TAction *Sender);
    void actFileNewOrOpenUpdate(TAction *Sender);
    void actFileCloseAllExecute(TAction *Sender);
    void actFileCloseAllUpdate(TAction *Sender);
    void actFileExitExecute(TAction *Sender);
    void actViewStatusbarExecute(TAction *Sender);
    void actViewStatusbarUpdate(TAction *Sender);
    void actUpdateStatusBarPanelsUpdate(TAction *Sender);
    virtual void acMessageWindowExecute(TAction *Sender);
    virtual void actMessageWindowUpdate(TAction *Sender);

    std::array<QAction *, 5> fMRUItems{};
    std::array<QLabel *, 4> fPanels{};
    bool fDestroyed = false;
    TWindowPlacement *fPlacement = nullptr; // created by LoadSettings

private:
    void buildMenus();
};

// Set to true while the main window tears down, so that pages close without
// asking their save-changes question again.
extern bool gApplicationClosing;
