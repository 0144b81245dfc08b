#pragma once

#include "pages/PageInterfaces.h"

#include <QList>

// The one object that creates pages and keeps the list of all of them.
class PageFactory final : public IEditorPageFactory {
public:
    PageFactory() = default;
    ~PageFactory() override = default;

    bool CanCloseAll() override;
    void CloseAll() override;
    IEditorPagePtr CreateBorderless(QWidget *AOwner) override;
    IEditorPagePtr CreateTabSheet(QTabWidget *APageControl) override;
    int GetPageCount() override;
    IEditorPagePtr GetPage(int Index) override;
    void RemovePage(const IEditorPagePtr &APage) override;
    QTabWidget *GetPageControl() override;

    QTabWidget *glPageControl = nullptr;

private:
    QList<IEditorPagePtr> fEditors;
};

// Start of the program: the factory is created before any window.
void InitializeEditorUnit();
// End of the program: the factory and the remembered search texts go.
void FinalizeEditorUnit();
