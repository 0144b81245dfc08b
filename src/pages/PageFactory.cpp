#include "pages/PageFactory.h"

#include "pages/PageDocument.h"
#include "pages/PageTab.h"
#include "pages/PageWindow.h"
#include "search/SearchState.h"
#include "shell/Workbench.h"

#include <QStatusBar>
#include <QTabWidget>

namespace {
// Makes the workbench lay out its start screen for the new page count.
void nudgeMainWindow()
{
    if (gWorkbench)
        gWorkbench->FormResize();
}
} // namespace

bool PageFactory::CanCloseAll()
{
    for (int i = int(fEditors.size()) - 1; i >= 0; --i) {
        IEditorPagePtr page = fEditors.at(i);
        if (!page->QueryClose())
            return false;
    }
    return true;
}

void PageFactory::CloseAll()
{
    for (int i = int(fEditors.size()) - 1; i >= 0; --i) {
        if (i >= fEditors.size())
            continue;
        IEditorPagePtr page = fEditors.at(i);
        page->Close();
    }
}

IEditorPagePtr PageFactory::CreateBorderless(QWidget *AOwner)
{
    auto *form = new PageWindow(AOwner);
    auto doc = PageDocument::Create(form);
    form->fEditor = doc.get();
    IEditorPagePtr result = doc;
    form->fKind = PageKind::ekBorderless;
    form->setGeometry(AOwner->rect());
    AOwner->installEventFilter(form); // follows the owner's size
    form->setVisible(true);
    fEditors.append(result);
    return result;
}

IEditorPagePtr PageFactory::CreateTabSheet(QTabWidget *APageControl)
{
    IEditorPagePtr result;
    auto *sheet = new PageTab(APageControl);
    try {
        glPageControl = APageControl;
        APageControl->addTab(sheet, QString());
        auto *form = new PageWindow(sheet);
        auto doc = PageDocument::Create(form);
        form->fEditor = doc.get();
        result = doc;
        form->fKind = PageKind::ekInTabsheet;
        form->setGeometry(sheet->rect());
        form->setVisible(true);
        APageControl->setCurrentWidget(sheet);
        if (form->SynEditor->focusPolicy() != Qt::NoFocus)
            form->SynEditor->setFocus(Qt::OtherFocusReason);
        fEditors.append(result);
    } catch (...) {
        // A page that could not be built is dropped without a message.
        delete sheet;
    }
    nudgeMainWindow();
    if (gWorkbench)
        gWorkbench->SetPanelText(3, QString());
    return result;
}

int PageFactory::GetPageCount() { return int(fEditors.size()); }

IEditorPagePtr PageFactory::GetPage(int Index) { return fEditors.at(Index); }

void PageFactory::RemovePage(const IEditorPagePtr &APage)
{
    IEditorPagePtr hold = APage;
    const int i = int(fEditors.indexOf(hold));
    if (i >= 0)
        fEditors.removeAt(i);
    nudgeMainWindow();
}

QTabWidget *PageFactory::GetPageControl() { return glPageControl; }

void InitializeEditorUnit()
{
    gPageFactory = std::make_shared<PageFactory>();
}

void FinalizeEditorUnit()
{
    gPageFactory.reset();
    ClearSearchState();
}
