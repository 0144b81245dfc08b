#include "pages/PageDocument.h"
#include "pages/PageTools.h"
#include "pages/PageWindow.h"

void PageWindow::printPage()
{
    if (m_document && m_tools)
        m_tools->print(window(), m_editor, m_document->fileName());
}
