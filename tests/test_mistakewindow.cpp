// Mistakes explained in the real window with the real compiler: the rows
// of tests/fixtures/mistakes.txt marked "window" after F9 (the caret at
// the mistake, which may be elsewhere than the compiler's place, and its
// explanation beside the message), and what a learner must see of the
// first error on screen: the error row and a six-line explanation in view
// at the window's size, the caret's column scrolled into view, marks only
// on the lines of messages (not on a summary line) and unlike
// breakpoints, names with letters beyond ASCII as written, files of units
// and includes in subfolders found, and the build's warnings still there
// once the program runs.
#include "MistakeTable.h"
#include "ProgramFixture.h"
#include "TestSupport.h"

#include "app/MainWindow.h"
#include "build/BuildContext.h"
#include "editor/EditorControl.h"
#include "editor/EditorMarkers.h"
#include "editor/EditorMessageMarks.h"
#include "editor/EditorView.h"
#include "pages/PageWindow.h"
#include "pages/messages/MessageModel.h"
#include "pages/messages/MessageList.h"

#include <Qsci/qsciscintilla.h>

#include <QDir>
#include <QFileInfo>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

#include <csignal>
#include <memory>

namespace {
using Mark = EditorMessageMarks::Kind;

QStringList messages(PageWindow *page) { return page->messageList()->messageLines()->lines().texts(); }

int lineCount(const QByteArray &bytes) { return int(bytes.count('\n')); }

// Whether a row lies wholly inside the list's viewport, top to bottom.
bool wholeInView(const QRect &rect, const QWidget *viewport)
{
    return rect.top() >= 0 && rect.bottom() <= viewport->rect().bottom();
}
} // namespace

class TestMistakeWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_compilerFolder = compilerFolder(m_shared.filePath(QStringLiteral("program")));
        if (m_compilerFolder.isEmpty())
            QSKIP("no Free Pascal compiler");
        m_rows = readMistakeTable(sourceDir() + QStringLiteral("/tests/fixtures/mistakes.txt"));
        QVERIFY(!m_rows.isEmpty());
    }
    void init()
    {
        m_work = std::make_unique<QTemporaryDir>();
        QDir::setCurrent(m_work->path());
        m = m_program.start();
        m->setProgramFolder(m_compilerFolder);
        // The table's kinds are the compiler's own, without the IDE's
        // run-time checks (with range checks on, a constant out of range is
        // an error, not the warning the table's first warning row is about).
        CompilerSettings plain;
        plain.rangeChecks = plain.overflowChecks = plain.stackChecks = plain.ioChecks = false;
        m->buildContext()->setCompilerSettings(plain);
    }
    void cleanup()
    {
        for (qint64 helper : m_helpers)
            ::kill(pid_t(helper), SIGTERM); // its terminal closes with it
        m_helpers.clear();
        m_program.stop();
        QDir::setCurrent(m_shared.path());
        m_work.reset();
    }

    // The rows marked "window": F9 (or, for a warning, a build that
    // works) leads to the mistake, and the pane explains it.
    void explainedInTheWindow_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < m_rows.size(); ++i)
            if (m_rows.at(i).window)
                QTest::newRow(qPrintable(m_rows.at(i).name)) << i;
    }
    void explainedInTheWindow()
    {
        QFETCH(int, row);
        const MistakeRow &r = m_rows.at(row);
        const QString folder = m_work->filePath(QStringLiteral("row"));
        QVERIFY(r.writeTo(folder));
        const QString program = folder + QStringLiteral("/p.pas");
        const int before = lineCount(readFileBytes(program));
        PageWindow *page = open(program);
        const int result = compile(page);
        QCOMPARE(result == 0, r.kind == MistakeRow::Kind::Warning);
        // The page's save may have put a banner on top of the program; a
        // page opened for another file shows one above it until saved.
        PageWindow *shown = ProgramFixture::activePageWindow();
        const int above = r.file == QLatin1String("p.pas") ? lineCount(readFileBytes(program)) - before
                                                           : shown->unsavedBannerLines();
        QCOMPARE(QFileInfo(shown->fileName()).fileName(), r.file);
        const BufferCoord caret = shown->editor()->caretPosition();
        QCOMPARE(caret.line, r.line + above);
        if (r.firstColumn > 0)
            QVERIFY2(caret.column >= r.firstColumn && caret.column <= r.lastColumn,
                     qPrintable(QString::number(caret.column)));
        QTRY_VERIFY2(shown->explanationPane()->toPlainText().contains(r.word, Qt::CaseInsensitive),
                     qPrintable(shown->explanationPane()->toPlainText() + "\n" + messages(shown).join('\n')));
        // The status bar tells where the caret is.
        QCOMPARE(m->panelText(0), QString::asprintf(" Ln: %.3d  Col:%.2d", caret.line, caret.column));
        if (r.kind == MistakeRow::Kind::Warning)
            QVERIFY2(m->panelText(3).contains(QLatin1String("built")), qPrintable(m->panelText(3)));
    }

    // Where the mistake lies elsewhere, the compiler's own place is one
    // click away: the link under the explanation.
    void compilerPlaceOneClickAway()
    {
        const QString path = m_work->filePath(QStringLiteral("cases.pas"));
        QVERIFY(writeFileBytes(path, "program cases;\nvar n: integer;\nbegin\n  case n of\n    1: writeln('one');\n"
                                     "  writeln('done');\nend.\n"));
        PageWindow *page = open(path);
        const int before = lineCount(readFileBytes(path));
        QVERIFY(compile(page) != 0);
        const int above = lineCount(readFileBytes(path)) - before;
        QCOMPARE(page->editor()->caretPosition(), (BufferCoord{3, 4 + above}));
        QTextBrowser *pane = page->explanationPane();
        QVERIFY2(pane->toPlainText().endsWith(QStringLiteral("The compiler's message points at line %1, column 18.")
                                                  .arg(6 + above)),
                 qPrintable(pane->toPlainText()));
        const QString link = QStringLiteral("compiler:%1").arg(page->messageList()->currentIndex().row());
        QVERIFY(pane->toHtml().contains(link));
        emit pane->anchorClicked(QUrl(link));
        settle();
        QCOMPARE(page->editor()->caretPosition(), (BufferCoord{18, 6 + above}));
    }

    // Line numbers in an explanation count as the page shows them: a unit
    // opened for its mistake shows a banner above its first line.
    void linesCountedAsThePageShowsThem()
    {
        const QString folder = m_work->filePath(QStringLiteral("header"));
        QVERIFY(writeFileBytes(folder + "/p.pas", "program p;\nuses u;\nbegin\nend.\n"));
        QVERIFY(writeFileBytes(folder + "/u.pas", "unit u;\ninterface\nprocedure Show(n: integer);\nimplementation\n"
                                                  "procedure Show(n: longint; m: integer);\nbegin\nend;\nend.\n"));
        PageWindow *page = open(folder + "/p.pas");
        QVERIFY(compile(page) != 0);
        PageWindow *unit = ProgramFixture::activePageWindow();
        QCOMPARE(QFileInfo(unit->fileName()).fileName(), QString("u.pas"));
        const int above = unit->unsavedBannerLines();
        QCOMPARE(unit->editor()->caretPosition().line, 5 + above);
        const QString shown = unit->explanationPane()->toPlainText();
        QVERIFY2(shown.contains(QStringLiteral("interface gives on line %1").arg(3 + above))
                     && shown.contains(QStringLiteral("points at line %1, column 11").arg(3 + above)),
                 qPrintable(shown));
    }

    // With units, the compiler's first lines do not push the error out of
    // the message window, and a six-line explanation fits beside it, at
    // the window's own size.
    void firstErrorAndExplanationInView()
    {
        const QString folder = m_work->filePath(QStringLiteral("units"));
        QByteArray uses = "program p;\nuses ";
        for (int i = 1; i <= 4; ++i) {
            const QByteArray name = "u" + QByteArray::number(i);
            QVERIFY(writeFileBytes(folder + "/" + name + ".pas", "unit " + name + ";\ninterface\nimplementation\nend.\n"));
            uses += name + (i < 4 ? ", " : ";\n");
        }
        QVERIFY(writeFileBytes(folder + "/p.pas", uses + "var x: integer;\nbegin\n  if x := 1 then\n    writeln(x);\nend.\n"));
        PageWindow *page = open(folder + "/p.pas");
        QVERIFY(compile(page) != 0);
        MessageList *list = page->messageList();
        QVERIFY(list->currentIndex().isValid());
        const QRect row = list->visualRect(list->currentIndex());
        QVERIFY2(wholeInView(row, list->viewport()),
                 qPrintable(QStringLiteral("row %1,%2 %3x%4 in %5x%6\n")
                                .arg(row.x())
                                .arg(row.y())
                                .arg(row.width())
                                .arg(row.height())
                                .arg(list->viewport()->width())
                                .arg(list->viewport()->height())
                            + messages(page).join('\n')));
        // Six lines fit the pane without a scroll bar.
        QTextBrowser *pane = page->explanationPane();
        pane->setPlainText(QStringLiteral("1\n2\n3\n4\n5\n6"));
        QTRY_COMPARE(pane->verticalScrollBar()->maximum(), 0);
    }

    // A mark for each message's line, none for the summary line the
    // compiler adds at the end ("There were 1 errors compiling module").
    void noMarkOnTheSummaryLine()
    {
        const QString path = m_work->filePath(QStringLiteral("one.pas"));
        QVERIFY(writeFileBytes(path, "program one;\nbegin\n  x := 1;\nend.\n"));
        PageWindow *page = open(path);
        const int before = lineCount(readFileBytes(path));
        QVERIFY(compile(page) != 0);
        const int above = lineCount(readFileBytes(path)) - before;
        QCOMPARE(page->editor()->messageMarks()->linesMarked(Mark::Error), QList<int>{3 + above});
    }

    // The error marks' margin keeps its width: the text does not move
    // sideways when F9 finds an error, nor when the next F9 compiles cleanly.
    void textStaysPutAsMarksComeAndGo()
    {
        const QString path = m_work->filePath(QStringLiteral("three.pas"));
        QVERIFY(writeFileBytes(path, "program three;\nbegin\n  x := 1;\nend.\n"));
        PageWindow *page = open(path);
        QsciScintilla *view = page->editor()->view();
        const auto textX = [view] { return view->SendScintilla(QsciScintilla::SCI_POINTXFROMPOSITION, 0UL, 0L); };
        const long x = textX();
        QVERIFY(compile(page) != 0);
        QVERIFY(!page->editor()->messageMarks()->linesMarked(Mark::Error).isEmpty());
        QCOMPARE(textX(), x);
        view->setText(QStringLiteral("program three;\nbegin\nend.\n"));
        QCOMPARE(compile(page), 0);
        QVERIFY(page->editor()->messageMarks()->linesMarked(Mark::Error).isEmpty());
        QCOMPARE(textX(), x);
    }

    // At the window's own size the compile's last line ("Compilation
    // failed: 1") is whole in view beside the first error, not cut in half.
    void lastLineWholeInView()
    {
        const QString path = m_work->filePath(QStringLiteral("four.pas"));
        QVERIFY(writeFileBytes(path, "program four;\nvar\n  x: Integer;\nbegin\n  x := 1\n  writeln(x);\nend.\n"));
        PageWindow *page = open(path);
        QVERIFY(compile(page) != 0);
        MessageList *list = page->messageList();
        const int rows = list->model()->rowCount();
        const int rowHeight = list->visualRect(list->model()->index(0, 0)).height();
        QVERIFY2(rows * rowHeight > list->viewport()->height(), qPrintable(messages(page).join('\n')));
        QVERIFY(wholeInView(list->visualRect(list->currentIndex()), list->viewport()));
        const QModelIndex last = list->model()->index(rows - 1, 0);
        QVERIFY2(wholeInView(list->visualRect(last), list->viewport()),
                 qPrintable(QStringLiteral("%1 rows of %2 pixels in %3, from row %4")
                                .arg(rows)
                                .arg(rowHeight)
                                .arg(list->viewport()->height())
                                .arg(list->verticalScrollBar()->value())));
    }

    // An error's mark is not drawn as a breakpoint is.
    void errorMarksUnlikeBreakpoints()
    {
        const QString path = m_work->filePath(QStringLiteral("two.pas"));
        QVERIFY(writeFileBytes(path, "program two;\nbegin\n  x := 1;\nend.\n"));
        PageWindow *page = open(path);
        QsciScintilla *view = page->editor()->view();
        const long error = view->SendScintilla(QsciScintilla::SCI_MARKERSYMBOLDEFINED, EditorMarker::Error);
        const long breakpoint = view->SendScintilla(QsciScintilla::SCI_MARKERSYMBOLDEFINED, EditorMarker::Breakpoint);
        QVERIFY(error != breakpoint);
    }

    // An error far to the right of a long line: the caret's column is
    // scrolled into view.
    void caretColumnScrolledIntoView()
    {
        const QString path = m_work->filePath(QStringLiteral("long.pas"));
        const QByteArray pad(150, ' ');
        QVERIFY(writeFileBytes(path, "program long;\nbegin\n" + pad + "x := 1;\nend.\n"));
        PageWindow *page = open(path);
        QVERIFY(compile(page) != 0);
        QsciScintilla *view = page->editor()->view();
        QCOMPARE(page->editor()->caretPosition().column, 151);
        const long caret = view->SendScintilla(QsciScintilla::SCI_GETCURRENTPOS);
        const long x = view->SendScintilla(QsciScintilla::SCI_POINTXFROMPOSITION, 0, caret);
        QVERIFY2(x > 0 && x < view->viewport()->width(),
                 qPrintable(QStringLiteral("x %1 of %2, offset %3, scroll width %4")
                                .arg(x)
                                .arg(view->viewport()->width())
                                .arg(view->SendScintilla(QsciScintilla::SCI_GETXOFFSET))
                                .arg(view->SendScintilla(QsciScintilla::SCI_GETSCROLLWIDTH))));
    }

    // The compiler writes a name's letters as the source's bytes; the
    // message shows them as the learner wrote them.
    void nonAsciiNameAsWritten()
    {
        const QString path = m_work->filePath(QStringLiteral("letters.pas"));
        QVERIFY(writeFileBytes(path, QStringLiteral("program letters;\nvar grösse: integer;\nbegin\nend.\n").toUtf8()));
        PageWindow *page = open(path);
        QVERIFY(compile(page) != 0);
        MessageList *list = page->messageList();
        const QString shown = list->messageLines()->shownText(list->currentIndex().row());
        QVERIFY2(shown.contains(QStringLiteral("ö")) && !shown.contains(QChar(0xfffd)), qPrintable(shown));
    }

    // Files the compiler names by their bare name: a unit found through
    // {$UNITPATH}, an include file in a subfolder.
    void filesInSubfoldersFound_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("line");
        QTest::newRow("unit") << "units/geometry.pas" << 7;
        QTest::newRow("include") << "inc/interest.inc" << 2;
    }
    void filesInSubfoldersFound()
    {
        QFETCH(QString, file);
        QFETCH(int, line);
        const QString folder = m_work->filePath(QStringLiteral("sub"));
        const bool unit = file.startsWith(QLatin1String("units"));
        QVERIFY(writeFileBytes(folder + "/p.pas", "program p;\n{$UNITPATH units}\nuses geometry;\nvar r: real;\nbegin\n"
                                                  "{$I inc/interest.inc}\n  writeln(Area(2));\nend.\n"));
        QVERIFY(writeFileBytes(folder + "/units/geometry.pas",
                               QByteArray("unit geometry;\ninterface\nfunction Area(r: real): real;\nimplementation\n"
                                          "function Area(r: real): real;\nbegin\n  Area := r * r * ")
                                   + (unit ? "pie" : "pi") + ";\nend;\nend.\n"));
        QVERIFY(writeFileBytes(folder + "/inc/interest.inc", QByteArray("r := 1;\nr := r * ") + (unit ? "2" : "ratee") + ";\n"));
        PageWindow *page = open(folder + "/p.pas");
        QVERIFY(compile(page) != 0);
        PageWindow *shown = ProgramFixture::activePageWindow();
        QCOMPARE(QDir::cleanPath(shown->fileName()), QDir::cleanPath(folder + "/" + file));
        QCOMPARE(shown->editor()->caretPosition().line, line + shown->unsavedBannerLines());
    }

private:
    PageWindow *open(const QString &path)
    {
        m->openFileInPage(path);
        settle();
        PageWindow *page = ProgramFixture::activePageWindow();
        if (!page || page->fileName() != path)
            qFatal("page for %s not opened", qPrintable(path));
        return page;
    }
    int compile(PageWindow *page)
    {
        const int result = compileAndWait(page, [page] { pressKey(page->editor()->textArea(), Qt::Key_F9); });
        settle();
        return result;
    }

    QTemporaryDir m_shared;
    std::unique_ptr<QTemporaryDir> m_work;
    QString m_compilerFolder;
    QList<MistakeRow> m_rows;
    QList<qint64> m_helpers;
    ProgramFixture m_program;
    MainWindow *m = nullptr;
};

QTEST_MAIN(TestMistakeWindow)
#include "test_mistakewindow.moc"
