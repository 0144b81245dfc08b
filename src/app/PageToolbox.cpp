/*
 * Makes searchers that are all given the same search state, which hasSearchText() reads too, and
 * prints pages with the toolbox's own colouring.
 */
#include "app/PageToolbox.h"

#include "print/PagePrint.h"
#include "search/PageSearch.h"

std::unique_ptr<PageSearcher> PageToolbox::createSearcher(QWidget *pageWindow, EditorControl *editor)
{
    return std::make_unique<PageSearch>(pageWindow, editor, &m_searchState);
}

bool PageToolbox::hasSearchText() const { return !m_searchState.searchText.isEmpty(); }

void PageToolbox::print(QWidget *parentWindow, EditorControl *editor, const QString &fileName)
{
    printPage(parentWindow, editor, fileName, &m_printColouring);
}
