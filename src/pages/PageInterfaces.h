#pragma once

#include "platform/BufferCoord.h"

#include <QString>
#include <memory>

class QTabWidget;
class QWidget;

// The interfaces through which the shell and the commands reach pages.
// Reference counted: a page document lives while any reference to one of
// its interfaces exists (std::shared_ptr sharing one count per document).

class IEditorPage {
public:
    virtual ~IEditorPage() = default;
    virtual void activate() = 0;
    virtual bool queryClose() = 0;
    virtual bool hasWindow() = 0;
    virtual void close() = 0;
    virtual BufferCoord caretPosition() = 0;
    virtual void setConsoleView(bool value) = 0;
    virtual bool consoleView() = 0;
    virtual void setMousePosition(BufferCoord pos) = 0;
    virtual void mousePosition(BufferCoord &pos) = 0;
    virtual QString editMode() = 0;
    virtual QString fileName() = 0;
    virtual QString title() = 0;
    virtual bool isModified() = 0;
    virtual void loadFile(const QString &fileName) = 0;
};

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
    virtual int compileExecute() = 0;
    virtual int runExecute() = 0;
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

using IEditorPagePtr = std::shared_ptr<IEditorPage>;

class IEditorPageFactory {
public:
    virtual ~IEditorPageFactory() = default;
    virtual bool canCloseAll() = 0;
    virtual void closeAll() = 0;
    virtual IEditorPagePtr createBorderless(QWidget *owner) = 0;
    virtual IEditorPagePtr createTabSheet(QTabWidget *pageControl) = 0;
    virtual int pageCount() = 0;
    virtual IEditorPagePtr page(int index) = 0;
    virtual void removePage(const IEditorPagePtr &page) = 0;
    virtual QTabWidget *pageControl() = 0;
};

extern std::shared_ptr<IEditorPageFactory> gPageFactory;
extern std::shared_ptr<IEditorPage> gActivePage;
extern std::shared_ptr<IEditActions> gEditActions;
extern std::shared_ptr<IFileActions> gFileActions;
extern std::shared_ptr<ISearchActions> gSearchActions;

// End of the program: all five globals are cleared.
void clearPageGlobals();
