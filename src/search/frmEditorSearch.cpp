/*
 * Decides when searching is allowed: finding needs a form and a non-empty editor, replacing also a
 * writable one.
 */
#include "pages/TEditor.h"
#include "pages/frmEditor.h"

void TEditorForm::ShowSearchDialog(bool) {}
void TEditorForm::ApplySearch(bool, bool) {}
bool TEditor::FindAllowed() { return fForm && !fIsEmpty; }
bool TEditor::FindNextAllowed() { return false; }
bool TEditor::FindPrevAllowed() { return false; }
bool TEditor::ReplaceAllowed() { return fForm && !fIsReadOnly && !fIsEmpty; }
