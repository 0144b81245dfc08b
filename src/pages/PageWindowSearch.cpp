// Search and replace of the page: the document's queries and the window's
// commands, carried out by the page's PageSearch.
#include "pages/PageDocument.h"
#include "pages/PageWindow.h"
#include "search/PageSearch.h"
#include "search/SearchState.h"

void PageWindow::ShowSearchDialog(bool AReplace) { fSearch->ShowSearchDialog(AReplace); }
void PageWindow::ApplySearch(bool AReplace, bool ABackwards) { fSearch->ApplySearch(AReplace, ABackwards); }

bool PageDocument::FindAllowed() { return fForm && !fIsEmpty; }
bool PageDocument::FindNextAllowed() { return FindAllowed() && !gSearchText.isEmpty(); }
bool PageDocument::FindPrevAllowed() { return FindNextAllowed(); }
bool PageDocument::ReplaceAllowed() { return fForm && !fIsReadOnly && !fIsEmpty; }
