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
    virtual void Activate() = 0;
    virtual bool QueryClose() = 0;
    virtual bool HasWindow() = 0;
    virtual void Close() = 0;
    virtual BufferCoord GetCaretPosition() = 0;
    virtual void SetConsoleView(bool Value) = 0;
    virtual bool GetConsoleView() = 0;
    virtual void SetMousePosition(BufferCoord Pos) = 0;
    virtual void GetMousePosition(BufferCoord &Pos) = 0;
    virtual QString GetEditMode() = 0;
    virtual QString GetFileName() = 0;
    virtual QString GetTitle() = 0;
    virtual bool IsModified() = 0;
    virtual void LoadFile(const QString &AFileName) = 0;
};

class IEditActions {
public:
    virtual ~IEditActions() = default;
    virtual bool CopyAllowed() = 0;
    virtual bool CutAllowed() = 0;
    virtual bool DeleteAllowed() = 0;
    virtual bool PasteAllowed() = 0;
    virtual bool RedoAllowed() = 0;
    virtual bool SelectAllAllowed() = 0;
    virtual bool UndoAllowed() = 0;
    virtual void CopyExecute() = 0;
    virtual void CutExecute() = 0;
    virtual void DeleteExecute() = 0;
    virtual void PasteExecute() = 0;
    virtual void RedoExecute() = 0;
    virtual void SelectAllExecute() = 0;
    virtual void UndoExecute() = 0;
};

class IFileActions {
public:
    virtual ~IFileActions() = default;
    virtual bool CloseAllowed() = 0;
    virtual bool PrintAllowed() = 0;
    virtual bool SaveAllowed() = 0;
    virtual bool SaveAsAllowed() = 0;
    virtual void CloseExecute() = 0;
    virtual void PrintExecute() = 0;
    virtual void SaveExecute() = 0;
    virtual void SaveAsExecute() = 0;
    virtual int CompileExecute() = 0;
    virtual int RunExecute() = 0;
};

class ISearchActions {
public:
    virtual ~ISearchActions() = default;
    virtual bool FindAllowed() = 0;
    virtual bool FindNextAllowed() = 0;
    virtual bool FindPrevAllowed() = 0;
    virtual bool ReplaceAllowed() = 0;
    virtual void FindExecute() = 0;
    virtual void FindNextExecute() = 0;
    virtual void FindPrevExecute() = 0;
    virtual void ReplaceExecute() = 0;
};

using IEditorPagePtr = std::shared_ptr<IEditorPage>;

class IEditorPageFactory {
public:
    virtual ~IEditorPageFactory() = default;
    virtual bool CanCloseAll() = 0;
    virtual void CloseAll() = 0;
    virtual IEditorPagePtr CreateBorderless(QWidget *AOwner) = 0;
    virtual IEditorPagePtr CreateTabSheet(QTabWidget *APageControl) = 0;
    virtual int GetPageCount() = 0;
    virtual IEditorPagePtr GetPage(int Index) = 0;
    virtual void RemovePage(const IEditorPagePtr &APage) = 0;
    virtual QTabWidget *GetPageControl() = 0;
};

extern std::shared_ptr<IEditorPageFactory> gPageFactory;
extern std::shared_ptr<IEditorPage> gActivePage;
extern std::shared_ptr<IEditActions> gEditActions;
extern std::shared_ptr<IFileActions> gFileActions;
extern std::shared_ptr<ISearchActions> gSearchActions;

// End of the program: all five globals are cleared.
void FinalizeEditAppIntfs();
