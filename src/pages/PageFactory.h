#pragma once

#include "pages/PageInterfaces.h"

#include <QList>

class PageHost;
class PageTools;

// The one object that creates pages and keeps the list of all of them.
class PageFactory final : public IEditorPageFactory {
public:
    PageFactory() = default;
    ~PageFactory() override = default;

    bool canCloseAll() override;
    void closeAll() override;
    IEditorPagePtr createBorderless(QWidget *owner) override;
    IEditorPagePtr createTabSheet(QTabWidget *pageControl) override;
    int pageCount() override;
    IEditorPagePtr page(int index) override;
    void removePage(const IEditorPagePtr &page) override;
    QTabWidget *pageControl() override;

    // The window that holds the pages and the tools they use; both may be
    // left unset (pages then work on their own).
    void setHost(PageHost *host) { m_host = host; }
    void setTools(PageTools *tools) { m_tools = tools; }

private:
    void pagesChanged();

    QList<IEditorPagePtr> m_editors;
    QTabWidget *m_pageControl = nullptr;
    PageHost *m_host = nullptr;
    PageTools *m_tools = nullptr;
};

// Start of the program: the factory is created before any window.
PageFactory *createPageFactory();
// End of the program.
void destroyPageFactory();
