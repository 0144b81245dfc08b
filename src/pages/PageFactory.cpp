/*
 * Creates the editor pages in tabs and keeps the list from which questions about them are
 * answered: which page shows a file, whether a build is running, whether all may close. A page
 * joins m_pages in createTabSheet() only after it was built without failure, and removePage()
 * takes it out again and drops the current page and latest navigator if they belong to it.
 */
#include "pages/PageFactory.h"

#include "files/FileWatchHub.h"
#include "pages/MessageNavigator.h"
#include "pages/PageHost.h"
#include "pages/PageTab.h"
#include "pages/PageWindow.h"
#include "desktop/Errors.h"
#include "files/FileIdentity.h"
#include "files/FileNames.h"

#include <QTabWidget>

#include <algorithm>
#include <utility>

PageFactory::PageFactory(QObject *parent) : QObject(parent), m_fileWatch(new FileWatchHub(this))
{
    setObjectName(QStringLiteral("PageFactory"));
}

PageFactory::~PageFactory() = default;

bool PageFactory::canCloseAll()
{
    for (int i = pageCount() - 1; i >= 0; --i)
        if (!m_pages.at(i)->queryClose())
            return false;
    return true;
}

void PageFactory::closeAll()
{
    // A page leaves the list when its tab frees it, from the event loop; a
    // page's question runs one, so pages closed before may be gone by then.
    for (int i = pageCount() - 1; i >= 0; --i)
        if (i < pageCount())
            m_pages.at(i)->closePage();
}

PageWindow *PageFactory::createTabSheet(QTabWidget *pageControl)
{
    auto *sheet = new PageTab(pageControl);
    PageWindow *page = nullptr;
    bool built = false;
    // A failure is shown in the error box with its reason, and the
    // half-built tab goes with whatever was made inside it.
    runGuarded([&] {
        m_pageControl = pageControl;
        pageControl->addTab(sheet, QString());
        page = new PageWindow(sheet, this);
        page->setGeometry(sheet->rect());
        page->setVisible(true);
        pageControl->setCurrentWidget(sheet);
        if (page->editor()->focusPolicy() != Qt::NoFocus)
            page->editor()->setFocus(Qt::OtherFocusReason);
        // Last step of the guarded block: a throw anywhere above leaves built false, and the tab
        // is deleted below.
        built = true;
    });
    if (!built) {
        delete sheet;
        return nullptr;
    }
    m_pages.append(page);
    connect(page, &PageWindow::compileFinished, this, &PageFactory::buildEnded);
    connect(page, &PageWindow::runFinished, this, &PageFactory::buildEnded);
    emit pageCreated(page);
    if (m_host)
        m_host->setStatusText(QString());
    return page;
}

PageWindow *PageFactory::pageForFile(const QString &fileName) const
{
    if (fileName.isEmpty())
        return nullptr;
    // Names are compared first. Only when none matches are file identities read, which finds a
    // page that reached the same file by another name.
    for (int i = pageCount() - 1; i >= 0; --i)
        if (sameFileName(m_pages.at(i)->fileName(), fileName))
            return m_pages.at(i);
    const FileIdentity wanted = FileIdentity::read(fileName);
    if (!wanted.exists())
        return nullptr;
    for (int i = pageCount() - 1; i >= 0; --i)
        if (wanted.sameFile(FileIdentity::read(m_pages.at(i)->fileName())))
            return m_pages.at(i);
    return nullptr;
}

void PageFactory::setCurrentPage(IEditorPage *page)
{
    if (page == m_current)
        return;
    m_current = page;
    emit currentPageChanged(page);
}

bool PageFactory::isBuilding() const
{
    return std::any_of(m_pages.begin(), m_pages.end(), [](const PageWindow *page) { return page->isBuilding(); });
}

void PageFactory::stopBuilding()
{
    for (PageWindow *page : std::as_const(m_pages))
        page->stopBuilding();
}

void PageFactory::buildEnded()
{
    // With two pages building, the end of the first signals nothing while the second is still at
    // work.
    if (!isBuilding())
        emit buildingEnded();
}

MessageNavigator *PageFactory::latestNavigator() const { return m_latestNavigator; }

void PageFactory::setLatestNavigator(MessageNavigator *navigator) { m_latestNavigator = navigator; }

void PageFactory::removePage(PageWindow *page)
{
    // The current page is let go before the list changes, so listeners to currentPageChanged()
    // still find the page in the list; pageClosed() comes after it has left.
    if (m_current == page)
        setCurrentPage(nullptr);
    // A navigator's parent is the page window it was made for.
    if (m_latestNavigator && m_latestNavigator->parent() == page)
        m_latestNavigator = nullptr;
    m_pages.removeOne(page);
    emit pageClosed();
}
