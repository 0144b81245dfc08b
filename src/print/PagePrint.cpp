/*
 * Shows the print dialog on the same QPrinter that EditorPrinter then prints with, so the settings
 * the user picks there apply to the job.
 */
#include "print/PagePrint.h"

#include "print/EditorPrinter.h"
#include "desktop/Errors.h"

#include <QCoreApplication>
#include <QPrintDialog>
#include <QPrinter>

bool printPage(QWidget *parentWindow, EditorControl *editor, const QString &fileName, const Highlighter *pascal)
{
    // False, here and after a cancelled dialog, means nothing was printed; a print that fails
    // throws instead.
    if (!editor)
        return false;
    EditorPrinter printer;
    QPrintDialog dialog(&printer.printer(), parentWindow);
    dialog.setObjectName(QStringLiteral("printDialog"));
    // The whole text is printed: neither a page range nor the selection.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    if (dialog.exec() != QDialog::Accepted)
        return false;

    printer.title = fileName;
    printer.lineNumbers = true;
    printer.syntaxColouring = pascal;
    printer.colors = true;
    // Set after the dialog, so that it replaces any range the dialog left in the shared printer.
    printer.printer().setPrintRange(QPrinter::AllPages);
    // A failure reaches the application's error box.
    if (!printer.print(*editor))
        throw KorvaneError(QCoreApplication::translate("PagePrint", "The page could not be printed."));
    return true;
}
