#pragma once

#include <QString>

class BuildContext;
class Colourings;
class PageCommands;
class ExplanationCatalogue;
class FileDialogs;
class PageWindow;
class RecentFiles;
class RecoveryStore;

// What pages need from the window that holds them. The page manager is
// handed one at start; pages reach the main window through nothing else.
class PageHost {
public:
    virtual ~PageHost() = default;
    // The status bar's message panel.
    virtual void setStatusText(const QString &text) = 0;
    // The program's own folder, without a trailing separator.
    virtual QString programFolder() const = 0;
    // True while the program shuts down: pages then close without asking.
    virtual bool isClosing() const = 0;
    // Opens a file in a page of its own, or selects its page when it is
    // open already, with the usual load rules (errors are raised as on
    // File Open). Answers that page (null when none shows the file).
    virtual PageWindow *openFile(const QString &path) = 0;
    // Where pages keep their unsaved text for recovery (null: nowhere).
    virtual RecoveryStore *recoveryStore() const { return nullptr; }

    // What the pages share, owned by the window.
    // The page commands (a page's context menu offers some of them).
    virtual PageCommands *commands() const = 0;
    // Where a closed page's file goes.
    virtual RecentFiles *recentFiles() const = 0;
    // The Save As dialog.
    virtual FileDialogs *fileDialogs() const = 0;
    virtual const Colourings *colourings() const = 0;
    // What compiler messages and runtime errors mean (null: nothing is
    // explained). Compile tells it which compiler runs.
    virtual ExplanationCatalogue *explanations() const { return nullptr; }
    // How every compile is set up (compiler settings, projects, the main
    // program); null: each page builds alone with the compiler's defaults.
    virtual BuildContext *buildContext() const { return nullptr; }
};
