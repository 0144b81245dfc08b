// Search and replace of the page: the commands' queries, and the commands,
// carried out by the page's searcher.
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

bool PageWindow::findAllowed() { return !m_editor->isTextEmpty(); }
bool PageWindow::findNextAllowed() { return findAllowed() && m_tools && m_tools->hasSearchText(); }
bool PageWindow::findPrevAllowed() { return findNextAllowed(); }
bool PageWindow::replaceAllowed() { return !m_editor->isReadOnly() && !m_editor->isTextEmpty(); }
void PageWindow::findExecute() { showSearchDialog(false); }
void PageWindow::findNextExecute() { applySearch(false, false); }
void PageWindow::findPrevExecute() { applySearch(false, true); }
void PageWindow::replaceExecute() { showSearchDialog(true); }
