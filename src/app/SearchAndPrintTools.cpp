/*
 * Gives every searcher the address of one search state, which hasSearchText() reads too, and
 * prints with a colouring held here, not taken from the page.
 */
#include "app/SearchAndPrintTools.h"

#include "print/PagePrint.h"
#include "search/PageSearch.h"

std::unique_ptr<PageSearcher> SearchAndPrintTools::createSearcher(QWidget *pageWindow, EditorControl *editor)
{
    return std::make_unique<PageSearch>(pageWindow, editor, &m_searchState);
}

bool SearchAndPrintTools::hasSearchText() const { return !m_searchState.searchText.isEmpty(); }

void SearchAndPrintTools::print(QWidget *parentWindow, EditorControl *editor, const QString &fileName)
{
    printPage(parentWindow, editor, fileName, &m_printColouring);
}
