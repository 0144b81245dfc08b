// From a compiler message to its place, through the real main window, page
// window and Free Pascal compiler: a double-click or Enter on a message,
// the Next and Previous Message commands, and the marks in the margin.
// After F9 the first error is shown where it is, in whichever file (the
// unit's page is opened or selected, the caret stands at the error's line
// and column with nothing selected, the line is marked), every open page a
// message names gets its marks, modified pages are saved first, the
// messages stay in view on the way, and the explanation of the selected
// message shows beside it.
#include "editor/EditorMessageMarks.h"
#include "ProgramFixture.h"
#include "TestSupport.h"
#include "WrongPrograms.h"

#include "pages/PageCommands.h"
#include "pages/messages/MessageExplainer.h"
#include "pages/messages/MessageLines.h"
#include "pages/messages/MessageList.h"
#include "pages/messages/MessageNavigator.h"
#include "pages/PageManager.h"
#include "pages/PageSplitter.h"
#include "pages/PageWindow.h"
#include "editor/EditorControl.h"
#include "editor/EditorErrorLine.h"
#include "build/CompilerMessage.h"
#include "explain/ExplanationCatalogue.h"
#include "app/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolTip>
#include <QtTest>

#include <memory>

namespace {
using Mark = EditorMessageMarks::Kind;

// A program and a unit in one folder; the unit's line 7, column 3 holds an
// error, and the unit lacks the banner (it was not written in the IDE).
const QByteArray kProgram("program prog;\nuses unit1;\nbegin\n  p;\nend.\n");
const QByteArray kUnit("unit unit1;\ninterface\nprocedure p;\nimplementation\nprocedure p;\nbegin\n"
                       "  x := 1;\nend;\nend.\n");
// Two errors (page lines 4 and 5, the banner above them), a fatal message on
// line 6.
const QByteArray kTwoErrors("begin\n  x := 1;\n  y := 2;\nend.\n");
// A warning on page line 8 and a note on page line 6.
const QByteArray kWarns("program marks;\nvar\n  a: integer;\n  b: integer;\nbegin\n  writeln(a);\nend.\n");

QStringList messages(PageWindow *form) { return form->messageList()->messageLines()->lines().texts(); }

int rowOf(PageWindow *form, const QString &start)
{
    // As the message window shows it: without a message's number.
    const QStringList lines = messages(form);
    for (int i = 0; i < lines.size(); ++i)
        if (withoutMessageNumber(lines.at(i)).startsWith(start))
            return i;
    return -1;
}

// Scrolls the message into view and double-clicks it. Checked before the
// next idle status refresh empties the status text, as it does for Compile's.
void doubleClickRow(PageWindow *form, int row)
{
    MessageList *list = form->messageList();
    const QModelIndex index = list->model()->index(row, 0);
    list->scrollTo(index);
    // A real double-click: press and release, then the double-click event.
    const QPoint at = list->visualRect(index).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

const QByteArray kBanner("// Korvane IDE ver. 1.0\n// ---\n");
// A program and two units; the program carries the banner, the units (not
// written in the IDE) do not. textu, compiled first, leaves a variable
// unused (a note on its line 7); mathu's line 8, column 20 names an unknown
// identifier.
const QByteArray kMain(kBanner
                       + "program main;\nuses textu, mathu;\nbegin\n  writeln(Twice(2));\n  Shout('x');\nend.\n");
const QByteArray kMathu("unit mathu;\ninterface\nfunction Twice(n: integer): integer;\nimplementation\n"
                        "function Twice(n: integer): integer;\nbegin\n  Twice := n * 2;\n  Twice := Twice + zz;\n"
                        "end;\nend.\n");
const QByteArray kTextu("unit textu;\ninterface\nprocedure Shout(const s: string);\nimplementation\n"
                        "procedure Shout(const s: string);\nvar\n  unused: integer;\nbegin\n  writeln(upcase(s));\n"
                        "end;\nend.\n");
// What the units' pages show: the banner's two lines above the file's.
constexpr int kBannerLines = 2;

// The tool tip shown when hovering a row of the message window.
QString toolTipOfRow(PageWindow *form, int row)
{
    MessageList *list = form->messageList();
    list->scrollTo(list->model()->index(row, 0));
    const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
    QHelpEvent hover(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &hover);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// Drags the page's splitter by dy pixels as the mouse does.
void dragSplitter(PageWindow *form, int dy)
{
    QWidget *bar = form->splitter();
    const QPoint from(bar->width() / 2, bar->height() / 2);
    const QPoint to = from + QPoint(0, dy);
    QMouseEvent press(QEvent::MouseButtonPress, from, bar->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(bar, &press);
    QMouseEvent move(QEvent::MouseMove, to, bar->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, to, bar->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(bar, &release);
}
} // namespace

class TestMessages : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_shared.isValid());
        m_compilerFolder = compilerFolder(m_shared.filePath(QStringLiteral("program")));
        if (m_compilerFolder.isEmpty())
            QSKIP("no Free Pascal compiler");
    }

    void init()
    {
        m_work = std::make_unique<QTemporaryDir>();
        QVERIFY(m_work->isValid());
        QDir::setCurrent(m_work->path());
        m = m_program.start();
        m->setProgramFolder(m_compilerFolder);
        m->resize(1000, 700);
    }
    void cleanup()
    {
        m_program.stop();
        QDir::setCurrent(m_shared.path());
        m_work.reset();
    }

    void messageOfAUnitOpensTheUnitAtItsLine()
    {
        const QString folder = m_work->filePath("two files");
        writeFileBytes(folder + "/prog.pas", kProgram);
        writeFileBytes(folder + "/unit1.pas", kUnit);
        PageWindow *form = open(folder + "/prog.pas");
        QCOMPARE(compileAndWait(form), 1);
        const int row = rowOf(form, "unit1.pas(7,3) Error: ");
        QVERIFY2(row >= 0, qPrintable(messages(form).join('\n')));
        const int compiling = rowOf(form, "Compiling ");
        QVERIFY(compiling >= 0);
        // F9 follows the first error to its file, as the message does.
        QCOMPARE(m->pageManager()->pageCount(), 2);
        QVERIFY(ProgramFixture::activePageWindow() != form);
        QVERIFY(form->editor()->messageMarks()->linesMarked(Mark::Error).isEmpty());
        form->activate();
        settle();

        doubleClickRow(form, row);
        settle();

        QCOMPARE(m->pageManager()->pageCount(), 2);
        PageWindow *unit = ProgramFixture::activePageWindow();
        QVERIFY(unit && unit != form);
        QCOMPARE(unit->fileName(), folder + "/unit1.pas");
        EditorControl *ed = unit->editor();
        // Opened for the message, the page shows the file as the compiler
        // read it: its line 7, at the message's column, marked and not
        // selected.
        QCOMPARE(ed->caretPosition(), (BufferCoord{3, 7}));
        QVERIFY(!ed->hasSelection());
        QCOMPARE(ed->errorLine()->line(), 7);
        QVERIFY(ed->textArea()->hasFocus());
        QCOMPARE(form->messageList()->currentIndex().row(), row);
        QVERIFY(!unit->editor()->isModified());

        // No next message from the unit's page (the unit's fatal summary
        // names no place of a mistake); then Enter on the message in the
        // program's page selects the open page again rather than opening a
        // second one.
        settle();
        QTest::keyClick(ed->textArea(), Qt::Key_F6);
        QCOMPARE(m->panelText(3), QString("No further message"));
        QCOMPARE(ed->caretPosition().line, 7); // opened for the message: the compiler's lines
        form->activate();
        settle();
        QCOMPARE(ProgramFixture::activePageWindow(), form);
        ed->setCaretPosition(BufferCoord{1, 1});
        form->messageList()->setFocus();
        form->messageList()->setCurrentIndex(form->messageList()->model()->index(row, 0));
        pressKey(form->messageList(), Qt::Key_Return);
        QCOMPARE(m->pageManager()->pageCount(), 2);
        QCOMPARE(ProgramFixture::activePageWindow(), unit);
        QCOMPARE(ed->caretPosition(), (BufferCoord{3, 7}));

        // A line without a place does nothing.
        form->activate();
        settle();
        const BufferCoord caret = form->editor()->caretPosition();
        const QString selected = form->editor()->selectedText();
        doubleClickRow(form, compiling);
        settle();
        QVERIFY(form->isVisible() && !unit->isVisible()); // its tab stays in front
        QCOMPARE(form->editor()->caretPosition(), caret);
        QCOMPARE(form->editor()->selectedText(), selected);
    }

    void missingFileGivesAStatusText()
    {
        // A compiler that names a file that is not there.
        const QString fake = m_work->filePath("fake");
        QVERIFY(writeFileBytes(fake + "/lib/rtl/fpc", "#!/bin/sh\necho 'gone.pas(3,1) Error: no such'\nexit 1\n"));
        QFile::setPermissions(fake + "/lib/rtl/fpc", QFile::permissions(fake + "/lib/rtl/fpc") | QFile::ExeOwner);
        m->setProgramFolder(fake);
        const QString source = m_work->filePath("p.pas");
        writeFileBytes(source, kTwoErrors);
        PageWindow *form = open(source);
        QCOMPARE(compileAndWait(form), 1);
        ModalAnswerer boxes(ModalAnswerer::clicking(QMessageBox::Ok));

        doubleClickRow(form, rowOf(form, "gone.pas(3,1)"));

        QCOMPARE(m->panelText(3), "File \"" + m_work->filePath("gone.pas") + "\" does not exist.");
        QVERIFY2(boxes.names.isEmpty(), qPrintable(boxes.texts.join('\n')));
        QCOMPARE(m->pageManager()->pageCount(), 1);
    }

    void nextAndPreviousStepThroughTheMessages()
    {
        const QString source = m_work->filePath("two.pas");
        writeFileBytes(source, kTwoErrors);
        PageWindow *form = open(source);
        QWidget *area = form->editor()->textArea();
        idleUpdate();
        QVERIFY(!m->commands()->actMessageNext->isEnabled()); // nothing compiled yet

        QCOMPARE(compileAndWait(form, [&] { pressKey(area, Qt::Key_F9); }), 1);
        idleUpdate();
        QVERIFY(m->commands()->actMessageNext->isEnabled());
        QCOMPARE(form->messageNavigator()->placeCount(), 2); // the fatal summary is no place
        EditorControl *ed = form->editor();
        const QList<int> errors{rowOf(form, "two.pas(4,3) Error: "), rowOf(form, "two.pas(5,3) Error: ")};
        QVERIFY2(errors.at(0) >= 0 && errors.at(1) > errors.at(0), qPrintable(messages(form).join('\n')));

        const struct {
            bool backwards;
            int line;
            int row;
        } steps[] = {{false, 5, errors.at(1)}, {true, 4, errors.at(0)}};
        // F9 showed the first error; the steps go on from there.
        QCOMPARE(ed->caretPosition(), (BufferCoord{3, 4}));
        QCOMPARE(form->messageList()->currentIndex().row(), errors.at(0));
        for (const auto &step : steps) {
            pressKey(area, Qt::Key_F6, step.backwards ? Qt::ShiftModifier : Qt::NoModifier);
            QCOMPARE(ed->caretPosition(), (BufferCoord{3, step.line}));
            QVERIFY(!ed->hasSelection());
            QCOMPARE(ed->errorLine()->line(), step.line);
            QCOMPARE(form->messageList()->currentIndex().row(), step.row);
        }
        // Before the first message there is none.
        settle();
        QTest::keyClick(area, Qt::Key_F6, Qt::ShiftModifier);
        QCOMPARE(m->panelText(3), QString("No earlier message"));
        QCOMPARE(ed->caretPosition().line, 4);

        // The menu holds both commands.
        QVERIFY(m->programMenu()->actions().contains(m->commands()->actMessageNext));
        QVERIFY(m->programMenu()->actions().contains(m->commands()->actMessagePrev));
    }

    void marksSitOnTheirLinesAndMoveWithThem()
    {
        const QString source = m_work->filePath("marks.pas");
        writeFileBytes(source, kWarns);
        PageWindow *form = open(source);
        EditorControl *ed = form->editor();
        QCOMPARE(compileAndWait(form), 0);
        QCOMPARE(ed->messageMarks()->linesMarked(Mark::Warning), QList<int>{8});
        QCOMPARE(ed->messageMarks()->linesMarked(Mark::Hint), QList<int>{6}); // a note
        QVERIFY(ed->messageMarks()->linesMarked(Mark::Error).isEmpty());
        QCOMPARE(ed->messageMarks()->toolTip(8), QString("Warning: Variable \"a\" does not seem to be initialized"));
        QCOMPARE(ed->messageMarks()->toolTip(6), QString("Note: Local variable \"b\" not used"));
        QCOMPARE(ed->messageMarks()->toolTip(7), QString());

        // A line typed above them.
        ed->setCaretPosition(BufferCoord{1, 3});
        QTest::keyClicks(ed->textArea(), "{ added }");
        QTest::keyClick(ed->textArea(), Qt::Key_Return);
        settle();
        QCOMPARE(ed->line(2), QString("{ added }"));
        QCOMPARE(ed->messageMarks()->linesMarked(Mark::Warning), QList<int>{9});
        QCOMPARE(ed->messageMarks()->linesMarked(Mark::Hint), QList<int>{7});
        QCOMPARE(ed->messageMarks()->toolTip(9), QString("Warning: Variable \"a\" does not seem to be initialized"));
        QCOMPARE(ed->messageMarks()->toolTip(8), QString());
        // Hovering the margin beside line 9 shows the message.
        const QPoint margin(2, ed->lineHeight() * 8 + ed->lineHeight() / 2);
        QHelpEvent hover(QEvent::ToolTip, margin, ed->textArea()->mapToGlobal(margin));
        QApplication::sendEvent(ed->textArea(), &hover);
        QCOMPARE(QToolTip::text(), QString("Warning: Variable \"a\" does not seem to be initialized"));

        // The next compile's marks replace them: an error, nothing else.
        ed->setText(ed->text().replace("writeln(a);", "writeln(z);"));
        QCOMPARE(compileAndWait(form), 1);
        QVERIFY(ed->messageMarks()->linesMarked(Mark::Warning).isEmpty());
        QCOMPARE(ed->messageMarks()->linesMarked(Mark::Error), QList<int>{9}); // not the fatal "stopping" at the end
        QVERIFY(ed->messageMarks()->toolTip(9).startsWith("Error: Identifier not found \"z\""));
    }

    // F9 in the program's page, the unit with the error not open: its page
    // opens at the error, the messages come along, the explanation shows.
    void firstErrorInAUnitThatIsNotOpen()
    {
        const QString folder = m_work->filePath("prog");
        writeSources(folder);
        PageWindow *main = open(folder + "/main.pas");
        dragSplitter(main, -60); // the user wants more room for messages
        const int messageHeight = main->height() - main->editorPanel()->height();

        QCOMPARE(compile(main), 1);

        PageWindow *unit = ProgramFixture::activePageWindow();
        QVERIFY(unit && unit != main);
        QCOMPARE(unit->fileName(), folder + "/mathu.pas");
        EditorControl *ed = unit->editor();
        // Opened for the message: no banner, the compiler's lines.
        QCOMPARE(ed->caretPosition(), (BufferCoord{20, 8}));
        QVERIFY(!ed->hasSelection());
        QCOMPARE(ed->errorLine()->line(), 8);
        QCOMPARE(ed->messageMarks()->linesMarked(Mark::Error).value(0), 8);
        // Nothing marked in the innocent program.
        QCOMPARE(main->editor()->errorLine()->line(), 0);
        QVERIFY(main->editor()->messageMarks()->linesMarked(Mark::Error).isEmpty());

        // The unit's page shows the same messages, the error selected and in
        // view, at the height the user gave the message window.
        const int row = rowOf(main, "mathu.pas(8,20) Error: ");
        QVERIFY2(row >= 0, qPrintable(messages(main).join('\n')));
        QCOMPARE(unit->messageList()->messageLines(), main->messageList()->messageLines());
        QCOMPARE(unit->messageList()->currentIndex().row(), row);
        QVERIFY(unit->messageList()->viewport()->rect().intersects(
            unit->messageList()->visualRect(unit->messageList()->currentIndex())));
        QVERIFY(unit->messagePanel()->isVisible());
        QCOMPARE(unit->height() - unit->editorPanel()->height(), messageHeight);
        // Shown without its number; explained beside the list and in the tool tip.
        QCOMPARE(unit->messageList()->messageLines()->shownText(row).indexOf("(5000)"), -1);
        QTRY_VERIFY(unit->explanationPane()->toPlainText().contains("not declared"));
        QCOMPARE(toolTipOfRow(unit, row).isEmpty(), false);

        // A line that is no message has no explanation.
        QVERIFY(rowOf(main, "Executing ") == 0);
        unit->messageList()->setCurrentIndex(unit->messageList()->model()->index(0, 0));
        QCOMPARE(unit->explanationPane()->toPlainText(), QString());
    }

    // All three pages open: marks in each page a message names; a unit fixed
    // in its page but not saved is saved by F9, and its marks go.
    void marksInEveryPageAndUnsavedUnitsSaved()
    {
        const QString folder = m_work->filePath("prog");
        writeSources(folder);
        PageWindow *mathu = open(folder + "/mathu.pas");
        PageWindow *textu = open(folder + "/textu.pas");
        PageWindow *main = open(folder + "/main.pas");

        QCOMPARE(compile(main), 1);
        QCOMPARE(ProgramFixture::activePageWindow(), mathu);
        QCOMPARE(m->pageManager()->pageCount(), 3);
        QCOMPARE(mathu->editor()->errorLine()->line(), 8 + kBannerLines);
        QCOMPARE(mathu->editor()->caretPosition(), (BufferCoord{20, 8 + kBannerLines}));
        QCOMPARE(textu->editor()->messageMarks()->linesMarked(Mark::Hint), QList<int>{7 + kBannerLines});

        // Fixed in the page, not saved.
        EditorControl *ed = mathu->editor();
        ed->setText(ed->text().replace("Twice + zz;", "Twice + 1;"));
        QVERIFY(ed->isModified());
        QCOMPARE(mathu->editor()->errorLine()->line(), 0); // the line was edited
        main->activate();
        QCOMPARE(compile(main), 0);
        QVERIFY(!ed->isModified());
        QVERIFY(readFileBytes(folder + "/mathu.pas").contains("Twice + 1;"));
        QVERIFY2(rowOf(main, "Saved mathu.pas") >= 0, qPrintable(messages(main).join('\n')));
        QCOMPARE(rowOf(main, "Saved textu.pas"), -1); // not modified
        QVERIFY(ed->messageMarks()->linesMarked(Mark::Error).isEmpty());
        // textu was compiled before and is not again: its note went with
        // the last compile.
        QVERIFY(textu->editor()->messageMarks()->linesMarked(Mark::Hint).isEmpty());
    }

    // F9 in a unit's own page, and a file name with brackets and a blank.
    void errorInTheCompiledPage_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::newRow("unit") << "mathu.pas" << kMathu << 8 + kBannerLines << 20;
        QTest::newRow("brackets in the name")
            << "test (2).pas" << kBanner + "program t;\nvar x: integer;\nbegin\n  x := 1;\n  x := x + y;\nend.\n"
            << 7 << 12;
    }
    void errorInTheCompiledPage()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, source);
        QFETCH(int, line);
        QFETCH(int, column);
        const QString path = m_work->filePath(name);
        QVERIFY(writeFileBytes(path, source));
        PageWindow *form = open(path);
        QVERIFY(compile(form) != 0);
        QCOMPARE(ProgramFixture::activePageWindow(), form);
        QCOMPARE(form->editor()->caretPosition(), (BufferCoord{column, line}));
        QVERIFY(!form->editor()->hasSelection());
        QCOMPARE(form->editor()->errorLine()->line(), line);
        // Typing goes where the caret is; the line's mark goes.
        QTest::keyClicks(form->editor()->textArea(), "q");
        QCOMPARE(form->editor()->line(line - 1).mid(column - 1, 1), QString("q"));
        QCOMPARE(form->editor()->errorLine()->line(), 0);
    }

    // Real wrong programs: the number of the first error and the
    // explanation shown for it after F9.
    void firstErrorExplained_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("phrase");
        for (const WrongProgram &p : wrongPrograms())
            QTest::newRow(p.name) << kBanner + p.source() << p.number << QString::fromUtf8(p.phrase);
    }
    void firstErrorExplained()
    {
        QFETCH(QByteArray, source);
        QFETCH(int, number);
        QFETCH(QString, phrase);
        const QString path = m_work->filePath("p.pas");
        QVERIFY(writeFileBytes(path, source));
        PageWindow *form = open(path);
        QVERIFY(compile(form) != 0);
        const int row = form->messageList()->currentIndex().row();
        QVERIFY(row >= 0);
        const QString line = form->messageList()->messageLines()->lineText(row);
        QVERIFY2(line.contains(QStringLiteral("Error: (%1) ").arg(number))
                     || line.contains(QStringLiteral("Fatal: (%1) ").arg(number)),
                 qPrintable(messages(form).join('\n')));
        QVERIFY(!form->messageList()->messageLines()->shownText(row).contains(QStringLiteral("(%1)").arg(number)));
        // The mistake found behind the message, where one is, else the
        // message's own explanation.
        const Diagnosis *mistake = form->messageExplainer()->diagnosisOf(row);
        const QString expected = mistake && mistake->found() && !mistake->text.isEmpty() ? mistake->text : phrase;
        QTRY_VERIFY2(form->explanationPane()->toPlainText().contains(expected),
                     qPrintable(form->explanationPane()->toPlainText()));
        QCOMPARE(form->messageExplainer()->textFor(row), form->explanationPane()->toPlainText());
    }

    // A message file that cannot be read costs the compiler's explanations
    // only: no box, no crash, the learners' explanations still show.
    void unreadableMessageFile_data()
    {
        QTest::addColumn<QByteArray>("messageFile"); // empty: none there
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("damaged") << QByteArray("\x7f\x45\x4c\x46\x02\x01 not a message file\n% cut short{");
    }
    void unreadableMessageFile()
    {
        QFETCH(QByteArray, messageFile);
        // A compiler that compiles as the real one but names a binary whose
        // message file is missing or damaged.
        const QString fake = m_work->filePath("fake");
        const QString binary = fake + "/bin/ppcx64";
        QVERIFY(writeFileBytes(binary, "#!/bin/sh\n"));
        if (!messageFile.isEmpty())
            QVERIFY(writeFileBytes(fake + "/bin/msg/errore.msg", messageFile));
        const QString script = fake + "/lib/rtl/fpc";
        QVERIFY(writeFileBytes(script, "#!/bin/sh\ncase \"$1\" in\n  -iV) echo 3.2.2;;\n  -PB) echo '" + binary.toUtf8()
                                           + "';;\n  *) exec '" + m_compilerFolder.toUtf8()
                                           + "/lib/rtl/fpc' \"$@\";;\nesac\n"));
        QFile::setPermissions(script, QFile::permissions(script) | QFile::ExeOwner);
        m->setProgramFolder(fake);
        ModalAnswerer boxes(ModalAnswerer::clicking(QMessageBox::Ok));

        const QString path = m_work->filePath("p.pas");
        QVERIFY(writeFileBytes(path, kBanner + "program p;\nbegin\n  y := 2;\n  if true then\n"));
        PageWindow *form = open(path);
        QVERIFY(compile(form) != 0);
        QTRY_VERIFY(!m->explanations()->searching());
        QVERIFY(!m->explanations()->compilerMessages());
        QVERIFY(form->explanationPane()->toPlainText().contains("not declared")); // the learners'
        // The fatal end of file: the mistake found behind it (the begin
        // never ended) explains it, as without a message file.
        const int fatal = rowOf(form, "p.pas(7) Fatal: ");
        QVERIFY2(fatal >= 0, qPrintable(messages(form).join('\n')));
        form->messageList()->setCurrentIndex(form->messageList()->model()->index(fatal, 0));
        QVERIFY(form->explanationPane()->toPlainText().startsWith("This begin on line 4 has no end"));
        QVERIFY2(boxes.names.isEmpty(), qPrintable(boxes.texts.join('\n')));
    }

private:
    void writeSources(const QString &folder)
    {
        QVERIFY(writeFileBytes(folder + "/main.pas", kMain));
        QVERIFY(writeFileBytes(folder + "/mathu.pas", kMathu));
        QVERIFY(writeFileBytes(folder + "/textu.pas", kTextu));
    }

    PageWindow *open(const QString &path)
    {
        m->openFileInPage(path);
        settle();
        PageWindow *form = ProgramFixture::activePageWindow();
        if (!form || form->fileName() != path)
            qFatal("page for %s not opened", qPrintable(path));
        return form;
    }

    // F9 on the page, as the user presses it; answers the compile's result.
    int compile(PageWindow *form)
    {
        const int result = compileAndWait(form, [form] { pressKey(form->editor()->textArea(), Qt::Key_F9); });
        settle();
        return result;
    }

    QTemporaryDir m_shared;
    std::unique_ptr<QTemporaryDir> m_work;
    QString m_compilerFolder;
    ProgramFixture m_program;
    MainWindow *m = nullptr;
};

QTEST_MAIN(TestMessages)
#include "test_messages.moc"
