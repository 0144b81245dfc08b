#pragma once

#include "pages/PageTools.h"

// The search and print tools every page gets.
class PageToolbox final : public PageTools {
public:
    std::unique_ptr<PageSearcher> createSearcher(QWidget *pageWindow, EditorControl *editor) override;
    bool hasSearchText() const override;
    // With line numbers and the Pascal colouring, whatever colouring the
    // page itself shows.
    void print(QWidget *parentWindow, EditorControl *editor, const QString &fileName) override;
};
