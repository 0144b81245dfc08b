#pragma once

#include <QString>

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
};
