#pragma once

#include "editor/BufferCoord.h"

#include <QString>

// The interfaces through which the shell and the commands reach a page. The
// page window implements them; the page manager names the page the commands
// address (PageManager::currentPage).

class IEditActions {
public:
    virtual ~IEditActions() = default;
    virtual bool copyAllowed() = 0;
    virtual bool cutAllowed() = 0;
    virtual bool deleteAllowed() = 0;
    virtual bool pasteAllowed() = 0;
    virtual bool redoAllowed() = 0;
    virtual bool selectAllAllowed() = 0;
    virtual bool undoAllowed() = 0;
    virtual void copyExecute() = 0;
    virtual void cutExecute() = 0;
    virtual void deleteExecute() = 0;
    virtual void pasteExecute() = 0;
    virtual void redoExecute() = 0;
    virtual void selectAllExecute() = 0;
    virtual void undoExecute() = 0;
};

class IFileActions {
public:
    virtual ~IFileActions() = default;
    virtual bool closeAllowed() = 0;
    virtual bool printAllowed() = 0;
    virtual bool saveAllowed() = 0;
    virtual bool saveAsAllowed() = 0;
    virtual void closeExecute() = 0;
    virtual void printExecute() = 0;
    virtual void saveExecute() = 0;
    virtual void saveAsExecute() = 0;
    // Compile and Run start the work and return at once; the page tells
    // the end (PageWindow::compileFinished and runFinished): Compile's
    // result is 0 on success, 2 when a step failed or the user stopped it,
    // 3 when the compiler is missing, else the compiler's exit code; Run's
    // is the compile's when that is not 0, else 1 once the program's start
    // was tried and reported in the status text.
    virtual void compileExecute() = 0;
    virtual void runExecute() = 0;
    // Next and Previous Message: the places a compile's messages name.
    virtual bool messageStepAllowed() = 0;
    virtual void nextMessageExecute() = 0;
    virtual void prevMessageExecute() = 0;
};

class ISearchActions {
public:
    virtual ~ISearchActions() = default;
    virtual bool findAllowed() = 0;
    virtual bool findNextAllowed() = 0;
    virtual bool findPrevAllowed() = 0;
    virtual bool replaceAllowed() = 0;
    virtual void findExecute() = 0;
    virtual void findNextExecute() = 0;
    virtual void findPrevExecute() = 0;
    virtual void replaceExecute() = 0;
};

// Moving about the page's text: to a line, to the word or bracket that
// matches the one at the caret, to one of the page's routines.
class INavigateActions {
public:
    virtual ~INavigateActions() = default;
    virtual bool goToLineAllowed() = 0;
    virtual bool matchingWordAllowed() = 0;
    virtual bool goToRoutineAllowed() = 0;
    virtual void goToLineExecute() = 0;
    virtual void matchingWordExecute() = 0;
    virtual void goToRoutineExecute() = 0;
};

// One open page: the document operations and every page command.
class IEditorPage : public IEditActions, public IFileActions, public ISearchActions, public INavigateActions {
public:
    // Selects the page's tab and gives its editor the focus.
    virtual void activate() = 0;
    // The save-changes question: true when the page may close.
    virtual bool queryClose() = 0;
    // Records the file among the recent ones, gives an untitled number back
    // and asks the page to close (its save-changes question may refuse).
    virtual void closePage() = 0;
    virtual BufferCoord caretPosition() = 0;
    // The message window under the editor: shown or hidden.
    virtual void setConsoleView(bool value) = 0;
    virtual bool consoleView() = 0;
    virtual void setMousePosition(BufferCoord pos) = 0;
    virtual void mousePosition(BufferCoord &pos) = 0;
    // "Read Only", "Insert" or "Overwrite".
    virtual QString editMode() = 0;
    // The full file name; empty for an untitled page.
    virtual QString fileName() = 0;
    // The file name without its folder, or "Untitled" and the page's number.
    virtual QString title() = 0;
    virtual bool isModified() = 0;
    // Names the page and loads the file (an empty or missing name gives an
    // empty text).
    virtual void loadFile(const QString &fileName) = 0;
};
