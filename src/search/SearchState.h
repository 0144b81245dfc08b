#pragma once

#include <QString>

#include <functional>

// What the search dialogs remember between uses: one set for the whole
// program, shared by every page, kept for one run only.
extern QString gSearchText;
extern QString gSearchTextHistory;
extern QString gReplaceText;
extern QString gReplaceTextHistory;
extern bool gSearchBackwards;
extern bool gSearchCaseSensitive;
extern bool gSearchWholeWords;
extern bool gSearchFromCaret;
extern bool gSearchSelectionOnly;
extern bool gSearchRegularExpression;

// Back to the start-up state (every flag false, every text empty).
void clearSearchState();

// The "nothing found" signal of a search pass.
void informationBeep();
// Replaces the beep (tests count it); an empty hook restores the beep.
void setInformationBeepHook(std::function<void()> hook);
