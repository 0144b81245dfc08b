#pragma once

#include "pages/PageInterfaces.h"

#include <QPoint>
#include <QString>
#include <memory>

class PageWindow;

// The document of one editor page. It implements the four page interfaces;
// every operation copes with a document whose window is gone.
class PageDocument final : public IEditorPage,
                      public IEditActions,
                      public IFileActions,
                      public ISearchActions,
                      public std::enable_shared_from_this<PageDocument> {
public:
    static std::shared_ptr<PageDocument> Create(PageWindow *AForm);
    explicit PageDocument(PageWindow *AForm);

    // IEditorPage
    void Activate() override;
    bool QueryClose() override;
    bool HasWindow() override;
    void Close() override;
    BufferCoord GetCaretPosition() override;
    void SetConsoleView(bool Value) override;
    bool GetConsoleView() override;
    void SetMousePosition(BufferCoord Pos) override;
    void GetMousePosition(BufferCoord &Pos) override;
    QString GetEditMode() override;
    QString GetFileName() override;
    QString GetTitle() override;
    bool IsModified() override;
    void LoadFile(const QString &AFileName) override;

    // IEditActions
    bool CopyAllowed() override;
    bool CutAllowed() override;
    bool DeleteAllowed() override;
    bool PasteAllowed() override;
    bool RedoAllowed() override;
    bool SelectAllAllowed() override;
    bool UndoAllowed() override;
    void CopyExecute() override;
    void CutExecute() override;
    void DeleteExecute() override;
    void PasteExecute() override;
    void RedoExecute() override;
    void SelectAllExecute() override;
    void UndoExecute() override;

    // IFileActions
    bool CloseAllowed() override;
    bool PrintAllowed() override;
    bool SaveAllowed() override;
    bool SaveAsAllowed() override;
    void CloseExecute() override;
    void PrintExecute() override;
    void SaveExecute() override;
    void SaveAsExecute() override;
    int CompileExecute() override;
    int RunExecute() override;

    // ISearchActions
    bool FindAllowed() override;
    bool FindNextAllowed() override;
    bool FindPrevAllowed() override;
    bool ReplaceAllowed() override;
    void FindExecute() override;
    void FindNextExecute() override;
    void FindPrevExecute() override;
    void ReplaceExecute() override;

    void SetFileName(const QString &AFileName);
    // Moves the caret to a line and selects it in red (the compile's error line).
    void ShowErrorLine(int ALine);
    // Stops running copies of the page's program and starts it (Run).
    bool StartProgram(const QString &AFileName);

    // The document seen through each interface (one shared count).
    IEditorPagePtr AsPage() { return shared_from_this(); }
    std::shared_ptr<IEditActions> AsEditActions() { return shared_from_this(); }
    std::shared_ptr<IFileActions> AsFileActions() { return shared_from_this(); }
    std::shared_ptr<ISearchActions> AsSearchActions() { return shared_from_this(); }

    QString fFileName;
    QString fFileDir;
    QString fExeName;
    bool fHasSelection = false;
    bool fIsEmpty = false;
    bool fIsReadOnly = false;
    bool fModified = false;
    int fUntitledNumber = -1;
    bool fConsoleView = true;
    QPoint fMousePosition{0, 0};
    PageWindow *fForm = nullptr;

    // The banner rule's texts for a file name (comment syntax of its language).
    static QString BannerMark();
    static QString BannerLine(const QString &AFileName);
    static QString SeparatorLine(const QString &AFileName);
};
