// Compile, run, print and search of the page window.
#include "pages/TEditor.h"
#include "pages/frmEditor.h"

int TEditorForm::CompileSource() { return 2; }
bool TEditorForm::RunProgram() { return false; }
void TEditorForm::PrintPage() {}
void TEditorForm::ShowSearchDialog(bool) {}
void TEditorForm::ApplySearch(bool, bool) {}
bool TEditor::StartProgram(const QString &) { return false; }
// Needs a form and a page with text.
bool TEditor::FindAllowed() { return fForm && !fIsEmpty; }
bool TEditor::FindNextAllowed() { return false; }
bool TEditor::FindPrevAllowed() { return false; }
// Replacing changes the text, so a read-only page is refused on top of what FindAllowed() asks
// for.
bool TEditor::ReplaceAllowed() { return fForm && !fIsReadOnly && !fIsEmpty; }
