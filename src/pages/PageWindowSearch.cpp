// Search and replace of the page: the document's queries and the window's
// commands, carried out by the page's PageSearch.
#include "pages/PageDocument.h"
#include "pages/PageWindow.h"
#include "search/PageSearch.h"
#include "search/SearchState.h"

void TEditorForm::ShowSearchDialog(bool AReplace) { fSearch->ShowSearchDialog(AReplace); }
void TEditorForm::ApplySearch(bool AReplace, bool ABackwards) { fSearch->ApplySearch(AReplace, ABackwards); }

bool TEditor::FindAllowed() { return fForm && !fIsEmpty; }
bool TEditor::FindNextAllowed() { return FindAllowed() && !gSearchText.isEmpty(); }
bool TEditor::FindPrevAllowed() { return FindNextAllowed(); }
bool TEditor::ReplaceAllowed() { return fForm && !fIsReadOnly && !fIsEmpty; }
