#include "pages/PageFactory.h"

#include "pages/PageDocument.h"
#include "pages/PageHost.h"
#include "pages/PageTab.h"
#include "pages/PageWindow.h"

#include <QTabWidget>

void PageFactory::pagesChanged()
{
    if (m_host)
        m_host->pagesChanged();
}

bool PageFactory::canCloseAll()
{
    for (int i = int(m_editors.size()) - 1; i >= 0; --i) {
        IEditorPagePtr page = m_editors.at(i);
        if (!page->queryClose())
            return false;
    }
    return true;
}

void PageFactory::closeAll()
{
    for (int i = int(m_editors.size()) - 1; i >= 0; --i) {
        if (i >= m_editors.size())
            continue;
        IEditorPagePtr page = m_editors.at(i);
        page->close();
    }
}

IEditorPagePtr PageFactory::createBorderless(QWidget *owner)
{
    auto *form = new PageWindow(owner, m_host, m_tools);
    auto doc = PageDocument::create(form);
    form->setDocument(doc.get());
    IEditorPagePtr result = doc;
    form->setKind(PageKind::Borderless);
    form->setGeometry(owner->rect());
    owner->installEventFilter(form); // follows the owner's size
    form->setVisible(true);
    m_editors.append(result);
    return result;
}

IEditorPagePtr PageFactory::createTabSheet(QTabWidget *pageControl)
{
    IEditorPagePtr result;
    auto *sheet = new PageTab(pageControl);
    try {
        m_pageControl = pageControl;
        pageControl->addTab(sheet, QString());
        auto *form = new PageWindow(sheet, m_host, m_tools);
        auto doc = PageDocument::create(form);
        form->setDocument(doc.get());
        result = doc;
        form->setKind(PageKind::InTabSheet);
        form->setGeometry(sheet->rect());
        form->setVisible(true);
        pageControl->setCurrentWidget(sheet);
        if (form->editor()->focusPolicy() != Qt::NoFocus)
            form->editor()->setFocus(Qt::OtherFocusReason);
        m_editors.append(result);
    } catch (...) {
        // A page that could not be built is dropped without a message.
        delete sheet;
    }
    pagesChanged();
    if (m_host)
        m_host->setStatusText(QString());
    return result;
}

int PageFactory::pageCount() { return int(m_editors.size()); }

IEditorPagePtr PageFactory::page(int index) { return m_editors.at(index); }

void PageFactory::removePage(const IEditorPagePtr &page)
{
    IEditorPagePtr hold = page;
    const int i = int(m_editors.indexOf(hold));
    if (i >= 0)
        m_editors.removeAt(i);
    pagesChanged();
}

QTabWidget *PageFactory::pageControl() { return m_pageControl; }

PageFactory *createPageFactory()
{
    auto factory = std::make_shared<PageFactory>();
    gPageFactory = factory;
    return factory.get();
}

void destroyPageFactory() { gPageFactory.reset(); }
