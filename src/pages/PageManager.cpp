/*
 * Builds each page inside a tab of its own, lists the pages in order of creation, and passes what
 * they ask of the window on to the host, with a fallback while none is set. The tabs own the
 * pages, so the list holds plain pointers: a page enters it at the end of createTabSheet and has
 * to leave it through removePage as it is destroyed. The ends of compiles and runs come together
 * in buildEnded, which looks at the whole list before it reports.
 */
#include "pages/PageManager.h"

#include "files/FileWatchHub.h"
#include "pages/messages/MessageNavigator.h"
#include "pages/PageHost.h"
#include "pages/PageTab.h"
#include "pages/PageWindow.h"
#include "desktop/Errors.h"
#include "files/FileIdentity.h"
#include "files/FileNames.h"

#include <QCoreApplication>
#include <QTabWidget>

#include <algorithm>
#include <utility>

PageManager::PageManager(QObject *parent) : QObject(parent), m_fileWatch(new FileWatchHub(this))
{
    setObjectName(QStringLiteral("PageManager"));
}

int PageManager::messageHeight(int lineSpacing) const
{
    // Until the user drags the splitter: room for six lines of an
    // explanation beside the messages, the link to the compiler's place
    // under them, the frame and the splitter.
    if (m_messageHeight > 0)
        return m_messageHeight;
    // With a line spacing of 16 this gives 16 * 7 + 20 = 132; with 10 it would give 90, so the
    // minimum of 100 holds.
    return std::max(100, lineSpacing * 7 + 20);
}

PageManager::~PageManager() = default;

bool PageManager::canCloseAll()
{
    for (int i = pageCount() - 1; i >= 0; --i)
        if (!m_pages.at(i)->queryClose())
            return false;
    return true;
}

// Counting down keeps the indexes still to come valid when pages drop out. A page that refuses
// stays open, and the loop goes on with the next.
void PageManager::closeAll()
{
    // A page leaves the list when its tab frees it, from the event loop; a
    // page's question runs one, so pages closed before may be gone by then.
    for (int i = pageCount() - 1; i >= 0; --i)
        if (i < pageCount())
            m_pages.at(i)->closePage();
}

PageWindow *PageManager::createTabSheet(QTabWidget *pageControl)
{
    auto *sheet = new PageTab(pageControl);
    PageWindow *page = nullptr;
    // Set as the last step, since page is already non-null when a later step throws.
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
        built = true;
    });
    if (!built) {
        delete sheet;
        return nullptr;
    }
    // Listed before pageCreated is sent, so a listener already finds the page here.
    m_pages.append(page);
    connect(page, &PageWindow::compileFinished, this, &PageManager::buildEnded);
    connect(page, &PageWindow::runFinished, this, &PageManager::buildEnded);
    emit pageCreated(page);
    if (m_host)
        m_host->setStatusText(QString());
    return page;
}

PageWindow *PageManager::pageForFile(const QString &fileName) const
{
    if (fileName.isEmpty())
        return nullptr;
    // Names are compared first, which can settle the matter before any file identity is read.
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

void PageManager::setCurrentPage(IEditorPage *page)
{
    if (page == m_current)
        return;
    m_current = page;
    emit currentPageChanged(page);
}

bool PageManager::isBuilding() const
{
    return std::any_of(m_pages.begin(), m_pages.end(), [](const PageWindow *page) { return page->isBuilding(); });
}

void PageManager::stopBuilding()
{
    for (PageWindow *page : std::as_const(m_pages))
        page->stopBuilding();
}

// With two pages compiling, the first to end finds the other still building and sends nothing. A
// page must therefore no longer count as building when it reports its end.
void PageManager::buildEnded()
{
    if (!isBuilding())
        emit buildingEnded();
}

MessageNavigator *PageManager::latestNavigator() const { return m_latestNavigator; }

void PageManager::setLatestNavigator(MessageNavigator *navigator) { m_latestNavigator = navigator; }

// The index must lie between 0 and pageCount() - 1.
MessagePage *PageManager::messagePage(int index) const { return m_pages.at(index); }

MessagePage *PageManager::openMessagePage(const QString &path) { return m_host ? m_host->openFile(path) : nullptr; }

BuildContext *PageManager::buildContext() const { return m_host ? m_host->buildContext() : nullptr; }

void PageManager::showStatus(const QString &text)
{
    if (m_host)
        m_host->setStatusText(text);
}

QString PageManager::programFolder() const
{
    return m_host ? m_host->programFolder() : QCoreApplication::applicationDirPath();
}

ExplanationCatalogue *PageManager::explanations() const { return m_host ? m_host->explanations() : nullptr; }

void PageManager::removePage(PageWindow *page)
{
    // Listeners hear of the change to null while the page is still in the list.
    if (m_current == page)
        setCurrentPage(nullptr);
    // The navigator is a child of the page and may outlive this call, so the QPointer has not
    // cleared itself yet.
    if (m_latestNavigator && m_latestNavigator->parent() == page)
        m_latestNavigator = nullptr;
    m_pages.removeOne(page);
    emit pageClosed();
}
