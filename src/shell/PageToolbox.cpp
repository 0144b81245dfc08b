/*
 * Gives a page its search object and prints its text, taking the search text and the highlighter
 * from globals.
 */
#include "shell/PageToolbox.h"

#include "pages/CommandModule.h"
#include "print/PagePrint.h"
#include "search/PageSearch.h"
#include "search/SearchState.h"

std::unique_ptr<PageSearcher> PageToolbox::createSearcher(QWidget *pageWindow, EditorControl *editor)
{
    return std::make_unique<PageSearch>(pageWindow, editor);
}

bool PageToolbox::hasSearchText() const { return !gSearchText.isEmpty(); }

void PageToolbox::print(QWidget *parentWindow, EditorControl *editor, const QString &fileName)
{
    // Without the command module there is no highlighter, so nothing is printed.
    if (gCommandModule)
        printPage(parentWindow, editor, fileName, &gCommandModule->pascalHighlighter());
}
