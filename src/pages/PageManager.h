#pragma once

#include "pages/PageInterfaces.h"
#include "pages/messages/MessagePage.h"
#include "pages/UntitledNumbers.h"

#include <QList>
#include <QObject>
#include <QPointer>

class FileWatchHub;
class MessageNavigator;
class PageHost;
class PageTools;
class PageWindow;
class QTabWidget;

// Creates the pages, each in a tab of its own, and keeps the list of all of
// them (the tabs own the pages); names the page the commands address.
class PageManager : public QObject, public MessagePages {
    Q_OBJECT
public:
    explicit PageManager(QObject *parent = nullptr);
    ~PageManager() override;

    // The window that holds the pages and the tools they use; both may be
    // left unset (pages then work on their own).
    void setHost(PageHost *host) { m_host = host; }
    PageHost *host() const { return m_host; }
    void setTools(PageTools *tools) { m_tools = tools; }
    PageTools *tools() const { return m_tools; }

    // Asks every page, last first, whether it may close: false at the first
    // refusal, the pages before it unasked.
    bool canCloseAll();
    // Closes every page, last first.
    void closeAll();
    // A new page in a new tab of pageControl, selected and focused. Null
    // when it could not be built; the reason is shown in an error box.
    PageWindow *createTabSheet(QTabWidget *pageControl);
    int pageCount() const override { return int(m_pages.size()); }
    // In order of creation, from 0.
    PageWindow *page(int index) const { return m_pages.at(index); }
    // The page that shows a file: under the same name, or under another
    // name for the same file (a link, a hard link, a folder reached another
    // way). Null when none does.
    PageWindow *pageForFile(const QString &fileName) const;
    // The watch the pages keep on their files.
    FileWatchHub *fileWatch() const { return m_fileWatch; }
    // The page control of the latest createTabSheet (null before the first).
    QTabWidget *pageControl() const { return m_pageControl; }

    // The page the commands and the status bar address: the one whose
    // editor got the focus or whose window was activated last, until it
    // goes away (null: none).
    IEditorPage *currentPage() const { return m_current; }
    void setCurrentPage(IEditorPage *page);

    // Called by a page as it is destroyed: drops it from the list, and from
    // being current.
    void removePage(PageWindow *page);

    // True while a page compiles or starts its program.
    bool isBuilding() const;
    // Stops what the pages build; buildingEnded() follows once the last of
    // them is over.
    void stopBuilding();

    // The numbers of the untitled pages.
    UntitledNumbers &untitledNumbers() { return m_untitledNumbers; }
    // The message window's height the user gave it by dragging a page's
    // splitter; every page lays itself out with it.
    // The message window's height; `lineSpacing`: of the explanation's font.
    int messageHeight(int lineSpacing) const;
    void setMessageHeight(int height) { m_messageHeight = height; }
    // The message navigator of the last compile that left positioned
    // messages (null: none).
    MessageNavigator *latestNavigator() const override;
    void setLatestNavigator(MessageNavigator *navigator) override;

    // MessagePages, through the host (none: the program's folder, nothing
    // opened, explained or told).
    MessagePage *messagePage(int index) const override;
    MessagePage *openMessagePage(const QString &path) override;
    BuildContext *buildContext() const override;
    void showStatus(const QString &text) override;
    QString programFolder() const override;
    ExplanationCatalogue *explanations() const override;

signals:
    void pageCreated(PageWindow *page);
    // A page went away; pageCount() no longer counts it.
    void pageClosed();
    void currentPageChanged(IEditorPage *page);
    // No page builds any more (sent as the last compile or run ends).
    void buildingEnded();

private:
    void buildEnded();

    QList<PageWindow *> m_pages;
    FileWatchHub *m_fileWatch;
    int m_messageHeight = 0; // 0: as tall as messageHeight() finds fitting
    IEditorPage *m_current = nullptr;
    QTabWidget *m_pageControl = nullptr;
    PageHost *m_host = nullptr;
    PageTools *m_tools = nullptr;
    UntitledNumbers m_untitledNumbers;
    QPointer<MessageNavigator> m_latestNavigator;
};
