#pragma once

#include "pages/PageHost.h"
#include "app/MainWindow.h"

#include <memory>

class CheckController;
class DebugController;
class DebugPanel;
class QDockWidget;
class ExplanationCatalogue;
class QLabel;
class QTabWidget;
class RecoveryStore;
class UnitIndex;

// The application title, also the workbench window's caption.
inline constexpr char kApplicationTitle[] = "Korvane  (IDE ver. 1.0)";

// The workbench: the main window with the page control that holds one tab
// per open file, the start screen shown while none is open, and Help.
class Workbench : public MainWindow, public PageHost {
    Q_OBJECT
public:
    explicit Workbench(QWidget *parent = nullptr);
    ~Workbench() override;

    void initialize() override;
    PageWindow *createPage(const QString &fileName) override;

    // Lays out the start screen for the current size and page count.
    void layOut();

    // PageHost
    void setStatusText(const QString &text) override { setPanelText(3, text); }
    QString programFolder() const override { return m_programFolder; }
    void setProgramFolder(const QString &folder) { m_programFolder = folder; }
    bool isClosing() const override { return MainWindow::isClosing(); }
    PageWindow *openFile(const QString &path) override;
    RecoveryStore *recoveryStore() const override { return m_recovery.get(); }
    CommandModule *commands() const override { return MainWindow::commands(); }
    RecentFiles *recentFiles() const override { return MainWindow::recentFiles(); }
    FileDialogs *fileDialogs() const override { return MainWindow::fileDialogs(); }
    const Colourings *colourings() const override { return MainWindow::colourings(); }
    ExplanationCatalogue *explanations() const override { return m_explanations; }

    // Once the window shows at start: completes the saves that programs
    // killed midway left journals of (and says so), then offers the unsaved
    // pages of programs that ended without their shutdown; damaged copies
    // and those too large are named (in the dialog, or in a box of their
    // own) and left alone.
    void offerRecovery();

    // The names of the installed units that completion offers in every page
    // (one index for the program, made at start).
    UnitIndex *unitIndex() const { return m_unitIndex.get(); }

    QTabWidget *pageControl() const { return m_pageControl; }
    QLabel *cornerNote() const { return m_cornerNote; }
    QLabel *startTitle() const { return m_startTitle; }
    QLabel *startNote() const { return m_startNote; }
    QMenu *helpMenu() const { return m_helpMenu; }
    QMenu *debugMenu() const { return m_debugMenu; }
    // Steps through programs; its panel shows in a dock while a session runs.
    DebugController *debugger() const { return m_debugger; }
    QDockWidget *debugDock() const { return m_debugDock; }
    // Checks programs against exercises; its panel shows in a dock.
    CheckController *checker() const { return m_checker; }
    QDockWidget *checkDock() const { return m_checkDock; }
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

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeQuery(bool &canClose) override;
    void actMessageWindowExecute(Action *sender) override;
    void actMessageWindowUpdate(Action *sender) override;

private:
    void publishCurrentPage();
    void buildCheckPanel();

    QString m_programFolder;
    std::unique_ptr<RecoveryStore> m_recovery; // outlives the pages that use it
    std::unique_ptr<UnitIndex> m_unitIndex;
    ExplanationCatalogue *m_explanations = nullptr;
    bool m_publishQueued = false;
    bool m_closeAfterBuild = false;
    QWidget *m_client = nullptr;
    QTabWidget *m_pageControl = nullptr;
    QLabel *m_cornerNote = nullptr;
    QLabel *m_startTitle = nullptr;
    QLabel *m_startNote = nullptr;
    QMenu *m_helpMenu = nullptr;
    QMenu *m_debugMenu = nullptr;
    QDockWidget *m_debugDock = nullptr;
    DebugController *m_debugger = nullptr;
    QDockWidget *m_checkDock = nullptr;
    CheckController *m_checker = nullptr;
    QAction *m_licenseItem = nullptr;
    QAction *m_aboutItem = nullptr;
    QWidget *m_licenceWindow = nullptr;
    QWidget *m_aboutWindow = nullptr;
};
