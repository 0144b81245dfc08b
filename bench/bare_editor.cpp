// A bare QScintilla editor with the program's Pascal colouring, font and
// margins and nothing else: no page, no window around it, no comforts. The
// typing benchmark types into it beside the program, as the floor of what
// the editing component itself costs per key.
//   korvane_bare_editor FILE
#include "editor/Highlighter.h"

#include <Qsci/qsciscintilla.h>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFile>
#include <QFont>

#include <cstdio>

namespace {
// As the pages set them: Courier New by pixel height, no antialiasing.
QFont pixelFont(int pixels)
{
    QFont f(QStringLiteral("Courier New"));
    f.setPointSizeF(pixels * 72.0 / 96.0);
    f.setStyleHint(QFont::TypeWriter);
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}
// As the pages have it (EditorView::installPlainAccessible): while no
// assistive technology listens, a plain accessible. The component's own one
// turns the caret's byte position into a character offset after each paint
// by walking the text from its start: at the end of a 5,000-line unit that
// is twenty times the rest of a key's cost.
QAccessibleInterface *plainAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("QsciScintilla") && object->isWidgetType() && !QAccessible::isActive())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::EditableText);
    return nullptr;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: korvane_bare_editor FILE\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "korvane_bare_editor: cannot read %s\n", argv[1]);
        return 1;
    }
    const QByteArray text = file.readAll();

    QAccessible::installFactory(plainAccessible);
    QsciScintilla editor;
    editor.setUtf8(true);
    // As in a page, before the colouring and folding add their own: of the
    // component's change notes only those before an edit, as its handling of
    // the others costs time growing with the text on every key (it tells
    // assistive technology, which is not running).
    editor.SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK,
                         QsciScintillaBase::SC_MOD_BEFOREINSERT | QsciScintillaBase::SC_MOD_BEFOREDELETE);
    const QFont font = pixelFont(13);
    editor.setFont(font);
    const Highlighter pascal(Highlighter::Language::Pascal);
    editor.setLexer(pascal.createLexer(&editor, font));
    editor.setMarginsFont(pixelFont(11));
    // Line numbers, the message marks' margin (hidden while there are none),
    // folding and the breakpoints' margin, as in a page.
    editor.setMarginLineNumbers(0, true);
    editor.setMarginType(0, QsciScintilla::NumberMargin);
    int digits = 1;
    for (int n = int(text.count('\n')) + 1; n >= 10; n /= 10)
        ++digits;
    editor.setMarginWidth(0, QString(std::max(digits, 3) + 1, QLatin1Char('9')));
    editor.setMarginWidth(1, 0);
    editor.setFolding(QsciScintilla::BoxedTreeFoldStyle, 2);
    editor.markerDefine(QsciScintilla::Circle, 3);
    editor.setMarginType(3, QsciScintilla::SymbolMargin);
    editor.setMarginMarkerMask(3, 1 << 3);
    editor.setMarginWidth(3, 14);
    editor.SendScintilla(QsciScintillaBase::SCI_SETSCROLLWIDTH, 1);
    editor.SendScintilla(QsciScintillaBase::SCI_SETSCROLLWIDTHTRACKING, 1);
    // Loaded as a page loads a file: no undo step, the buffer sized at once.
    editor.SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0UL);
    editor.SendScintilla(QsciScintillaBase::SCI_ALLOCATE, static_cast<unsigned long>(text.size()) + 4096);
    editor.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, uintptr_t(text.size()), text.constData());
    editor.SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 1UL);
    editor.SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    editor.SendScintilla(QsciScintillaBase::SCI_SETSAVEPOINT);
    editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 0);
    editor.setWindowTitle(QStringLiteral("bare editor"));
    editor.resize(1000, 700);
    editor.show();
    return app.exec();
}
