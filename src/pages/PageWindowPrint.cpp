// Printing of the page, by the print tool the program hands to the pages.
#include "pages/PageTools.h"
#include "pages/PageWindow.h"

void PageWindow::printExecute()
{
    if (m_tools)
        m_tools->print(window(), m_editor, fileName());
}
