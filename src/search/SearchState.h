#pragma once

#include <QString>

// What the search dialogs remember between uses: one set for the whole
// program, shared by every page, kept for one run only. The tool box that
// makes the pages' searchers owns it.
struct SearchState {
    QString searchText;
    QString searchTextHistory; // the search texts' list, one a line
    QString replaceText;
    QString replaceTextHistory;
    bool backwards = false;
    bool caseSensitive = false;
    bool wholeWords = false;
    bool fromCaret = false;
    bool selectionOnly = false;
    bool regularExpression = false;
};
