// Printing a page: the print dialog answered as a user would (PDF printer,
// a file name, OK), the PDF read back with the poppler tools.
#include "ModalAnswerer.h"
#include "TestSupport.h"

#include "editor/EditorControl.h"
#include "print/EditorPrinter.h"
#include "editor/EditorView.h"
#include "editor/Highlighter.h"
#include "print/PagePrint.h"

#include <Qsci/qscilexer.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QImage>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "ProgramFixture.h"
#include "pages/PageCommands.h"
#include "app/MainWindow.h"

namespace {
// Standard output of a finished program. A program that does not start, runs past 60 seconds or
// exits with a code other than 0 gives an empty string, so callers see a failure as missing text.
QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString pdfText(const QString &pdf)
{
    // "-" sends the text to standard output, where run() collects it. -layout keeps a line number
    // and its text on one line, which the tests' patterns depend on.
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

// Value of one "Key:   value" line of pdfinfo. The result is empty when the tool fails, the key is
// absent or its value is blank. The key goes into the pattern unescaped, so it must hold no regex
// characters.
QString pdfInfo(const QString &pdf, const QString &key)
{
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    // [ \t]* rather than \s* keeps a blank value from running over the line break and capturing
    // the next line instead.
    const QRegularExpression re(QStringLiteral("^%1:[ \\t]*(.*)$").arg(key), QRegularExpression::MultilineOption);
    const auto m = re.match(info);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

// Answers the next print dialog: the PDF printer, the given file, then OK (or
// Cancel). Records the dialog's name.
struct DialogAnswer {
    explicit DialogAnswer(const QString &pdf, bool ok = true) : pdfPath(pdf), accept(ok) {}

    QString pdfPath;
    bool accept;
    bool seen = false;
    QString dialogName;

    // Call this before the code that opens the dialog, which blocks until it is answered. The
    // lambda holds this, so the object must live until then.
    void arm()
    {
        whenModal([this](QWidget *w) { answer(w); });
    }

    // A failing QVERIFY returns from this function only, not from the test that armed it; the
    // tests therefore check seen themselves.
    void answer(QWidget *w)
    {
        auto *dialog = qobject_cast<QPrintDialog *>(w);
        QVERIFY(dialog);
        seen = true;
        dialogName = dialog->objectName();
        if (!accept) {
            dialog->reject();
            return;
        }
        // The widgets are looked up by the object names inside Qt's own dialog; either lookup
        // yields null if no such child exists.
        auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
        auto *file = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
        QVERIFY(printers && file);
        // Relies on the PDF entry being the last one in the list.
        printers->setCurrentIndex(printers->count() - 1); // "Print to File (PDF)"
        file->setText(pdfPath);
        dialog->accept();
    }
};

QString numberedText(int lines)
{
    QStringList text;
    for (int i = 1; i <= lines; ++i)
        text << QStringLiteral("line %1 of the text").arg(i);
    // There is no break after the last line, so numberedText(120) is exactly 120 lines in the
    // editor.
    return text.join(QLatin1Char('\n'));
}

// Pixels of a rendered page close to a pure colour.
int pixelsNear(const QImage &image, QColor target)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Each channel may be off by at most 39, which allows for smoothed glyph edges. For
            // the green (0, 128, 0) that means red and blue up to 39 and green from 89 to 167.
            if (qAbs(c.red() - target.red()) < 40 && qAbs(c.green() - target.green()) < 40
                && qAbs(c.blue() - target.blue()) < 40)
                ++n;
        }
    return n;
}

// Renders page 1 at 100 dpi and loads it. -singlefile stops pdftoppm from adding a page number, so
// the name is known to be page.png. A second call with the same directory writes to the same name,
// but an image returned earlier is already in memory.
QImage firstPage(const QString &pdf, const QString &dir)
{
    const QString stem = dir + QStringLiteral("/page");
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
         QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), pdf, stem});
    return QImage(stem + QStringLiteral(".png"));
}
} // namespace

// QtTest runs initTestCase() first and feeds each test from the _data slot of the same name, where
// there is one. The highlighters are members because editors and printers get their addresses;
// they outlive the local objects in the tests.
class TestEditorPrint : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void printsEveryLineWithItsNumber_data();
    void printsEveryLineWithItsNumber();
    void cancelledDialogPrintsNothing();
    void printsInPascalColouringWhateverThePageUses();
    void marginsAndFontsAsDesigned();
    void printCommandPrintsTheActivePage();

private:
    // Holds the PDFs, the rendered page and the opened source; the directory is removed with the
    // test object.
    QTemporaryDir m_dir;
    Highlighter m_pascal{Highlighter::Language::Pascal};
    Highlighter m_cpp{Highlighter::Language::Cpp};
};

// A skip here skips the whole test class. pdftotext stands for the poppler-utils package, which
// also brings pdfinfo and pdftoppm.
void TestEditorPrint::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QVERIFY(m_dir.isValid());
}

void TestEditorPrint::printsEveryLineWithItsNumber_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("withSelection");
    QTest::newRow("titled") << QStringLiteral("/home/learner/demo.pas") << false;
    QTest::newRow("untitled") << QString() << false;
    QTest::newRow("selection does not restrict") << QStringLiteral("/tmp/sel.pas") << true;
}

void TestEditorPrint::printsEveryLineWithItsNumber()
{
    QFETCH(QString, title);
    QFETCH(bool, withSelection);
    EditorControl editor;
    editor.setText(numberedText(120));
    editor.setHighlighter(&m_pascal);
    if (withSelection)
        editor.setCaretAndSelection({1, 12}, {3, 10}, {1, 12});
    QCOMPARE(editor.hasSelection(), withSelection);

    // The row name becomes the file name, so rows do not overwrite each other: "selection does not
    // restrict" gives selection_does_not_restrict.pdf.
    const QString pdf = m_dir.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()).replace(' ', '_'));
    DialogAnswer answer(pdf);
    answer.arm();
    QVERIFY(printPage(nullptr, &editor, title, &m_pascal));
    QVERIFY(answer.seen);
    QCOMPARE(answer.dialogName, QStringLiteral("printDialog"));

    const QString text = pdfText(pdf);
    QVERIFY2(!text.isEmpty(), "no text in the printout");
    for (int i = 1; i <= 120; ++i) {
        const QRegularExpression line(QStringLiteral("^\\s*%1\\s+line %1 of the text\\s*$").arg(i),
                                      QRegularExpression::MultilineOption);
        QVERIFY2(line.match(text).hasMatch(), qPrintable(QStringLiteral("line %1 missing or unnumbered").arg(i)));
    }
    // More than one page proves that the numbering runs on across a page break.
    QVERIFY(pdfInfo(pdf, QStringLiteral("Pages")).toInt() >= 2);
    // In the untitled row the title is a null string, which compares equal to the empty one
    // pdfInfo() returns.
    QCOMPARE(pdfInfo(pdf, QStringLiteral("Title")), title);
    // The page keeps its selection.
    QCOMPARE(editor.hasSelection(), withSelection);
}

void TestEditorPrint::cancelledDialogPrintsNothing()
{
    EditorControl editor;
    editor.setText(numberedText(3));
    const QString pdf = m_dir.filePath(QStringLiteral("cancelled.pdf"));
    DialogAnswer answer(pdf, false);
    answer.arm();
    // A rejected dialog must come back as false from printPage(), with no file left behind.
    QVERIFY(!printPage(nullptr, &editor, QStringLiteral("x.pas"), &m_pascal));
    QVERIFY(answer.seen);
    QVERIFY(!QFile::exists(pdf));
}

void TestEditorPrint::printsInPascalColouringWhateverThePageUses()
{
    // Pascal colours keywords blue and a {...} comment green; the C++
    // colouring does neither for this text.
    const QString source = QStringLiteral("program demo;\n{ a remark in braces }\nbegin\nend.\n");
    EditorControl editor;
    editor.setText(source);
    // The page is coloured as C++ while printPage() below is handed the Pascal highlighter; the
    // two must differ for the test to show which one is used.
    editor.setHighlighter(&m_cpp);
    QFont font(QStringLiteral("Liberation Mono"));
    font.setPointSize(14);
    editor.setEditorFont(font);

    const QString pdf = m_dir.filePath(QStringLiteral("colour.pdf"));
    DialogAnswer answer(pdf);
    answer.arm();
    QVERIFY(printPage(nullptr, &editor, QStringLiteral("demo.cpp"), &m_pascal));
    // The image is loaded before the second print, whose rendering goes to the same page.png.
    const QImage pascalPage = firstPage(pdf, m_dir.path());
    QVERIFY(!pascalPage.isNull());
    QVERIFY(pixelsNear(pascalPage, QColor(0, 128, 0)) > 50);
    QVERIFY(pixelsNear(pascalPage, QColor(0, 0, 255)) > 50);

    // The same text printed in the page's own colouring shows neither, so the
    // observation above tells the colourings apart.
    EditorPrinter cppPrinter;
    const QString cppPdf = m_dir.filePath(QStringLiteral("colour-cpp.pdf"));
    // Setting the output on the printer directly needs no dialog, so no answer is armed here.
    cppPrinter.printer().setOutputFormat(QPrinter::PdfFormat);
    cppPrinter.printer().setOutputFileName(cppPdf);
    cppPrinter.syntaxColouring = &m_cpp;
    QVERIFY(cppPrinter.print(editor));
    const QImage cppPage = firstPage(cppPdf, m_dir.path());
    QCOMPARE(pixelsNear(cppPage, QColor(0, 128, 0)), 0);
    QCOMPARE(pixelsNear(cppPage, QColor(0, 0, 255)), 0);

    // The page itself keeps its colouring.
    QCOMPARE(editor.highlighter(), &m_cpp);
    // The highlighter pointer alone would not show a lexer left switched in the view, so the
    // lexer's language is checked as well.
    QCOMPARE(QString::fromLatin1(editor.view()->lexer()->language()), QStringLiteral("C++"));
}

void TestEditorPrint::marginsAndFontsAsDesigned()
{
    EditorPrinter printer;
    // QMarginsF takes left, top, right, bottom: only the right margin is 15 mm.
    QCOMPARE(printer.marginsMm, QMarginsF(25, 25, 15, 25));
    QCOMPARE(printer.headerFont.pixelSize(), 13);
    QCOMPARE(printer.headerFont.family(), QStringLiteral("Arial"));
    QCOMPARE(printer.footerFont, printer.headerFont);
    QCOMPARE(printer.headerFooterColor, QColor(Qt::black));

    // The printed text starts at the left margin: 25 mm from the paper edge.
    EditorControl editor;
    editor.setText(QStringLiteral("x"));
    const QString pdf = m_dir.filePath(QStringLiteral("margins.pdf"));
    printer.printer().setOutputFormat(QPrinter::PdfFormat);
    printer.printer().setOutputFileName(pdf);
    QVERIFY(printer.print(editor));
    // The layout is read after print(), so it is the one the page was printed with. Right and
    // bottom are measured back from the paper's far edges; on a 210 mm wide sheet the paint area
    // would end at 195.
    const QRectF paint = printer.printer().pageLayout().paintRect(QPageLayout::Millimeter);
    QCOMPARE(paint.left(), 25.0);
    QCOMPARE(paint.top(), 25.0);
    const QRectF full = printer.printer().pageLayout().fullRect(QPageLayout::Millimeter);
    QCOMPARE(full.right() - paint.right(), 15.0);
    QCOMPARE(full.bottom() - paint.bottom(), 25.0);
}

// The moc output must come after the class definition. The test slot defined below it still
// belongs to the same translation unit, so it links.
QTEST_MAIN(TestEditorPrint)
#include "test_editorprint.moc"

// File > Print on a page of the real window: the whole C++ page, numbered,
// under its full file name.
void TestEditorPrint::printCommandPrintsTheActivePage()
{
    ProgramFixture program;
    MainWindow *m = program.start();
    const QString source = m_dir.filePath(QStringLiteral("shown.cpp"));
    QFile f(source);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(numberedText(30).toUtf8());
    // Closing flushes the text to disk before the window reads the file.
    f.close();
    m->openFileInPage(source);
    settle();
    // trigger() does nothing on a disabled action; without this check the failure would only show
    // up as a dialog that never came.
    QVERIFY(m->commands()->actFilePrint->isEnabled());
    const QString pdf = m_dir.filePath(QStringLiteral("command.pdf"));
    DialogAnswer answer(pdf);
    answer.arm();
    m->commands()->actFilePrint->trigger();
    QVERIFY(answer.seen);
    const QString text = pdfText(pdf);
    QVERIFY(
        QRegularExpression(QStringLiteral("^\\s*32\\s+line 30 of the text\\s*$"), QRegularExpression::MultilineOption)
            .match(text)
            .hasMatch());
    QCOMPARE(pdfInfo(pdf, QStringLiteral("Title")), source);
    program.stop();
}
