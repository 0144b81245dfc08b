#pragma once

#include "pages/PageInterfaces.h"

#include <QString>

class RecoveryStore;

// What pages need from the window that holds them. The page factory is
// handed one at start; pages reach the main window through nothing else.
class PageHost {
public:
    virtual ~PageHost() = default;
    // The status bar's message panel.
    virtual void setStatusText(const QString &text) = 0;
    // A page was added or removed (the start screen follows the count).
    virtual void pagesChanged() = 0;
    // The program's own folder, without a trailing separator.
    virtual QString programFolder() const = 0;
    // True while the program shuts down: pages then close without asking.
    virtual bool isClosing() const = 0;
    // Opens a file in a page of its own, or selects its page when it is
    // open already, with the usual load rules (errors are raised as on
    // File Open). Answers that page (null when none shows the file).
    virtual IEditorPagePtr openFile(const QString &path) = 0;
    // Where pages keep their unsaved text for recovery (null: nowhere).
    virtual RecoveryStore *recoveryStore() const { return nullptr; }
};
