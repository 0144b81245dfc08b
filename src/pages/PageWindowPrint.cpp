#include "pages/PageDocument.h"
#include "pages/CommandModule.h"
#include "pages/PageWindow.h"
#include "print/PagePrint.h"

// Prints the whole page with line numbers and the Pascal colouring,
// whatever colouring the page itself shows.
void PageWindow::PrintPage()
{
    if (!fEditor || !gCommandModule)
        return;
    ::PrintPage(window(), SynEditor, fEditor->fFileName, &gCommandModule->SynPasSyn1);
}
