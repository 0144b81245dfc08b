#pragma once

#include "pages/PageTools.h"
#include "editor/Highlighter.h"
#include "search/SearchState.h"

// The search and print tools every page gets, and the search state their
// searchers share.
class SearchAndPrintTools final : public PageTools {
public:
    std::unique_ptr<PageSearcher> createSearcher(QWidget *pageWindow, EditorControl *editor) override;
    bool hasSearchText() const override;
    // With line numbers and the Pascal colouring, whatever colouring the
    // page itself shows.
    void print(QWidget *parentWindow, EditorControl *editor, const QString &fileName) override;

    SearchState &searchState() { return m_searchState; }

private:
    SearchState m_searchState;
    const Highlighter m_printColouring{Highlighter::Language::Pascal};
};
