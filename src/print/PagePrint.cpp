#include "print/PagePrint.h"

#include "platform/EditorPrinter.h"
#include "platform/Errors.h"

#include <QPrintDialog>
#include <QPrinter>

bool PrintPage(QWidget *parentWindow, EditorControl *editor, const QString &fileName,
               const Highlighter *pascal)
{
    if (!editor)
        return false;
    EditorPrinter printer;
    QPrintDialog dialog(&printer.Printer(), parentWindow);
    dialog.setObjectName(QStringLiteral("PrintDialog1"));
    // The whole text is printed: neither a page range nor the selection.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    if (dialog.exec() != QDialog::Accepted)
        return false;

    printer.Title = fileName;
    printer.LineNumbers = true;
    printer.SyntaxColouring = pascal;
    printer.Colors = true;
    printer.Printer().setPrintRange(QPrinter::AllPages);
    // A failure reaches the application's error box.
    if (!printer.Print(*editor))
        throw KorvaneError(QStringLiteral("The page could not be printed."));
    return true;
}
