// Search and replace of the page: the document's queries and the window's
// commands, carried out by the page's searcher.
#include "pages/PageDocument.h"
#include "pages/PageTools.h"
#include "pages/PageWindow.h"

void PageWindow::showSearchDialog(bool replace)
{
    if (m_searcher)
        m_searcher->showDialog(replace);
}

void PageWindow::applySearch(bool replace, bool backwards)
{
    if (m_searcher)
        m_searcher->findAgain(replace, backwards);
}

bool PageDocument::findAllowed() { return m_window && !m_isEmpty; }
bool PageDocument::findNextAllowed()
{
    return findAllowed() && m_window->tools() && m_window->tools()->hasSearchText();
}
bool PageDocument::findPrevAllowed() { return findNextAllowed(); }
bool PageDocument::replaceAllowed() { return m_window && !m_isReadOnly && !m_isEmpty; }
