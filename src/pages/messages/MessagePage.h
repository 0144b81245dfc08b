#pragma once

#include "build/ProgramParameters.h"

#include <QString>

class BuildContext;
class EditorControl;
class ExplanationCatalogue;
class MessageList;
class MessageNavigator;
class MessagePages;
class QWidget;

// A page as its message window's helpers know it (the navigator, the run's
// end, the build): the page implements it, and these helpers never include
// the page itself.
class MessagePage {
public:
    virtual ~MessagePage() = default;
    // The page as a widget (the parent of its boxes).
    virtual QWidget *pageWidget() = 0;
    // Named apart from the page's own accessors, which stay plain calls
    // (they are reached while a page is destroyed).
    virtual EditorControl *textEditor() const = 0;
    virtual MessageList *messages() const = 0;
    virtual MessageNavigator *navigator() const = 0;
    // The full file name; empty for an untitled page.
    virtual QString fileName() = 0;
    // The file's folder, where its compile runs.
    virtual const QString &folder() const = 0;
    virtual void setFolder(const QString &folder) = 0;
    // The banner lines above the file's first line until the next save.
    virtual int bannerLinesAbove() const = 0;
    // Selects the page and gives its editor the focus.
    virtual void activate() = 0;
    // The message window under the editor: shown or hidden.
    virtual void setConsoleView(bool value) = 0;
    // Marks an error's line and puts the caret at it (byte column, 0: the
    // line's start).
    virtual void showErrorLine(int line, int byteColumn) = 0;
    // Shows another page's messages in this page's message window (they led
    // here), or its own (source null or this page).
    virtual void showMessagesOf(MessagePage *source) = 0;
    // The other pages, and what they share.
    virtual MessagePages *pages() const = 0;
    // What Run starts the page's program with.
    virtual const ProgramParameters &programParameters() const = 0;
};

// Every open page and what the pages share, as the message window's helpers
// know them: the page manager implements it.
class MessagePages {
public:
    virtual ~MessagePages() = default;
    virtual int pageCount() const = 0;
    virtual MessagePage *messagePage(int index) const = 0;
    // Opens a file in a page of its own, or selects its page, as File Open
    // does; null when none shows the file.
    virtual MessagePage *openMessagePage(const QString &path) = 0;
    // The status bar's message panel.
    virtual void showStatus(const QString &text) = 0;
    // The program's own folder (the compiler is looked for below it).
    virtual QString programFolder() const = 0;
    // What compiler messages mean (null: nothing is explained).
    virtual ExplanationCatalogue *explanations() const = 0;
    // The message navigator of the last compile that left positioned
    // messages (null: none).
    virtual MessageNavigator *latestNavigator() const = 0;
    virtual void setLatestNavigator(MessageNavigator *navigator) = 0;
    // How every compile is set up (null: with the compiler's defaults).
    virtual BuildContext *buildContext() const { return nullptr; }
};
