#include "print/EditorPrinter.h"

#include "editor/EditorControl.h"
#include "editor/EditorView.h"
#include "editor/Highlighter.h"

#include <Qsci/qscilexer.h>
#include <Qsci/qsciprinter.h>
#include <Qsci/qsciscintilla.h>

#include <QPageLayout>
#include <QPainter>

using SB = QsciScintillaBase;

class EditorPrinter::Device : public QsciPrinter {
public:
    Device() : QsciPrinter(QPrinter::HighResolution) {}
};

namespace {
QFont headerFooterFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    return font;
}

// A hidden editor holding a copy of the text. The colouring of a text lives
// in its document, so printing from the page's own document in another
// colouring would recolour the page on screen; a copy leaves it alone. The
// copy also carries no selection.
void copyText(const EditorView &from, QsciScintilla &to)
{
    to.setUtf8(from.isUtf8());
    const long length = from.send(SB::SCI_GETLENGTH);
    const char *bytes = from.characters();
    // By length, so that NUL bytes in the text survive.
    to.SendScintilla(SB::SCI_APPENDTEXT, static_cast<unsigned long>(length), bytes);
}
} // namespace

EditorPrinter::EditorPrinter()
    : headerFont(headerFooterFont()), footerFont(headerFooterFont()), m_device(std::make_unique<Device>())
{}

EditorPrinter::~EditorPrinter() = default;

QPrinter &EditorPrinter::printer() { return *m_device; }

bool EditorPrinter::print(const EditorControl &editor)
{
    QsciScintilla copy;
    copyText(*editor.view(), copy);

    const QFont font = editor.editorFont();
    if (syntaxColouring)
        copy.setLexer(syntaxColouring->createLexer(&copy, font));
    else
        copy.setFont(font);
    copy.setTabWidth(editor.tabWidth());
    copy.setMarginsFont(font);
    // The component prints a number margin (in a width of its own) and drops
    // every other margin.
    copy.setMarginType(0, QsciScintilla::NumberMargin);
    copy.setMarginLineNumbers(0, lineNumbers);
    if (lineNumbers)
        copy.setMarginWidth(0, QStringLiteral("99999"));
    else
        copy.setMarginWidth(0, 0);
    copy.setMarginWidth(1, 0);
    copy.SendScintilla(SB::SCI_SETPRINTCOLOURMODE, colors ? SB::SC_PRINT_COLOURONWHITE : SB::SC_PRINT_BLACKONWHITE);
    copy.SendScintilla(SB::SCI_COLOURISE, 0UL, -1L);

    m_device->setDocName(title);
    m_device->setFullPage(false);
    m_device->setPageMargins(marginsMm, QPageLayout::Millimeter);

    QPainter painter;
    if (!painter.begin(m_device.get()))
        return false;
    m_device->printRange(&copy, painter);
    return painter.end();
}
