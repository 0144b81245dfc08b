#pragma once

#include <QString>
#include <functional>
#include <memory>

class EditorControl;
class QWidget;

// Find, find again and replace for one page window.
class PageSearcher {
public:
    virtual ~PageSearcher() = default;
    // The search dialog (replace false) or the replace dialog, then one pass on OK.
    virtual void showDialog(bool replace) = 0;
    // One pass with the remembered search state.
    virtual void findAgain(bool replace, bool backwards) = 0;
    // Where a pass tells what it did not find, for the status bar.
    using StatusHandler = std::function<void(const QString &text)>;
    virtual void setStatusHandler(StatusHandler handler) = 0;
};

// Searching and printing work on a page's editor but live in layers above
// the pages; the program hands their implementation to the page manager.
class PageTools {
public:
    virtual ~PageTools() = default;
    virtual std::unique_ptr<PageSearcher> createSearcher(QWidget *pageWindow, EditorControl *editor) = 0;
    // True when a search text is remembered, so Find Next has something to find.
    virtual bool hasSearchText() const = 0;
    // Prints the whole text of a page; fileName is the job's name (empty for
    // an untitled page).
    virtual void print(QWidget *parentWindow, EditorControl *editor, const QString &fileName) = 0;
};
