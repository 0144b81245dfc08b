// Check through the real window with the real compiler, as a learner uses
// it: the example exercise checked with right and wrong programs (each
// case's row, the sentence, the first differing line marked in both
// outputs, the caret at a compile or runtime error's line, the status bar's
// count), the comparison an exercise.ini asks for, an endless loop ended
// at the time limit and Esc during a check (nothing left running), an
// exercise chosen for a file outside any, and Make Expected Output.
#include "ExerciseFixture.h"
#include "ModalAnswerer.h"
#include "ProgramFixture.h"
#include "TestSupport.h"

#include "app/MainWindow.h"
#include "app/Translations.h"
#include "editor/EditorControl.h"
#include "pages/EditorPreferences.h"
#include "exercises/CheckJob.h"
#include "exercises/ui/CheckController.h"
#include "exercises/ui/CheckPanel.h"
#include "explain/ExplanationCatalogue.h"
#include "pages/PageManager.h"
#include "pages/PageWindow.h"

#include <QDockWidget>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QtTest>

// Each test, and each data row, gets its own exercise, temporary folder and window from init(),
// and cleanup() takes them down again; the compiler folder is found once for the whole class. The
// usual path is checkProgram(), which writes a source into the exercise, opens it and runs
// checkPage() to the end, after which the test reads the panel and the status bar. Rows are
// counted from 0 but named after their cases, 1, 2, 3, 4 and 10, so row 3 is case 4 and row 4 is
// case 10.
class TestCheckWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void rightProgramPassesEveryCase();
    void wrongOnOneCaseShowsTheLine();
    void trailingSpacesPassLinesNotExact();
    void numbersCompareByValue();
    void runtimeErrorTakesTheCaret();
    void toldInTheWindowsLanguage_data();
    void toldInTheWindowsLanguage();
    void endlessLoopMeetsTheTimeLimit();
    void compileErrorOnEveryRow();
    void compileErrorInTheWindowsLanguage();
    void escStopsTheCheck();
    void exerciseChosenForAFileOutside();
    void unusableExerciseIsNamed();
    void hugeInputFloodAndIniWarningsShown();
    void makeExpectedOutputAsksBeforeOverwriting();

private:
    // Ends the whole test program when the page does not open, so callers need not test the result
    // for null.
    PageWindow *open(const QString &path);
    // Presses the key of Check (or runs Make Expected Output) on the page
    // and waits for the end.
    bool checkPage(PageWindow *page, bool makeExpected = false);
    // Null when the source could not be written or the check did not end in time. The default name
    // turns up in the expected titles and messages.
    PageWindow *checkProgram(const QByteArray &source, const QString &name = QStringLiteral("p.pas"));
    CheckPanel *panel() const { return m->checker()->panel(); }
    // Column 1 holds the verdict and column 0 the case's name. The index must be that of an
    // existing row, as the item is not tested for null.
    QString row(int index) const { return panel()->caseList()->topLevelItem(index)->text(1); }
    QStringList rows() const;

    // Lives as long as the test object, unlike m_work. It may hold the link to the compiler, and
    // it is where the current folder goes before m_work is deleted.
    QTemporaryDir m_shared;
    QString m_compilerFolder;
    ProgramFixture m_program;
    // Set afresh by each start of m_program, so a pointer kept from before a stop must not be
    // used.
    MainWindow *m = nullptr;
    std::unique_ptr<QTemporaryDir> m_work;
    std::unique_ptr<ExerciseFixture> m_exercise;
    // While this object lives TMPDIR points at m_tmpFolder; resetting it puts the old value back.
    std::unique_ptr<EnvironmentOverride> m_tmp;
    QString m_tmpFolder;
};

// A skip here skips every test of the class, since each of them needs to compile.
void TestCheckWindow::initTestCase()
{
    QVERIFY(m_shared.isValid());
    m_compilerFolder = compilerFolder(m_shared.filePath(QStringLiteral("program")));
    if (m_compilerFolder.isEmpty())
        QSKIP("no Free Pascal compiler");
}

// The order matters: the exercise is built inside m_work, and TMPDIR is changed before the window
// starts, so that whatever a check creates lands in a folder that cleanup() can inspect. m_work
// itself is made while TMPDIR still has its old value.
void TestCheckWindow::init()
{
    m_work = std::make_unique<QTemporaryDir>();
    QVERIFY(m_work->isValid());
    m_exercise = std::make_unique<ExerciseFixture>(m_work->path());
    QVERIFY(m_exercise->isValid());
    // The check's folders go here, where the test sees what runs from them.
    m_tmpFolder = m_work->filePath(QStringLiteral("tmp"));
    QVERIFY(QDir().mkpath(m_tmpFolder));
    m_tmp = std::make_unique<EnvironmentOverride>("TMPDIR", m_tmpFolder.toLocal8Bit());
    m = m_program.start();
    // Points the window at the folder with lib/rtl/fpc that initTestCase() found; a test that
    // starts a new window has to do this again.
    m->setProgramFolder(m_compilerFolder);
}

// The window is stopped first, so that the two checks after it see what is left once it has gone.
// The folder is deleted last, when neither TMPDIR nor the current folder points into it any more.
void TestCheckWindow::cleanup()
{
    m_program.stop();
    // Nothing a check started runs on, and its folders went with it.
    QVERIFY(processesRunningFrom(m_tmpFolder).isEmpty());
    QVERIFY(QDir(m_tmpFolder).isEmpty());
    m_tmp.reset();
    // The current folder may lie inside m_work, and the process should not be left standing in a
    // deleted one.
    QDir::setCurrent(m_shared.path());
    m_work.reset();
}

PageWindow *TestCheckWindow::open(const QString &path)
{
    m->openFileInPage(path);
    settle();
    PageWindow *page = ProgramFixture::activePageWindow();
    // QVERIFY returns without a value and so cannot be used in a function that returns a page;
    // qFatal stops the run instead. The name is compared because another page could still be the
    // active one.
    if (!page || page->fileName() != path)
        qFatal("page for %s not opened", qPrintable(path));
    return page;
}

// True when the check has ended within a minute and the controller no longer counts as running.
// With makeExpected a question may come up inside trigger(), so the caller must have prepared its
// answer beforehand.
bool TestCheckWindow::checkPage(PageWindow *page, bool makeExpected)
{
    // Made before the check starts, or a check that ends at once would go unnoticed.
    QSignalSpy finished(m->checker(), &CheckController::finished);
    if (makeExpected)
        m->checker()->actMakeExpected->trigger();
    else
        pressKey(page->editor()->textArea(), Qt::Key_F9, Qt::ShiftModifier);
    // The signal may have come while the key or the action was still being handled. wait() looks
    // for a new one, so the spy's list is asked first.
    return (!finished.isEmpty() || finished.wait(60000)) && !m->checker()->isRunning();
}

PageWindow *TestCheckWindow::checkProgram(const QByteArray &source, const QString &name)
{
    // In the exercise's folder, as a learner keeps it.
    const QString path = QDir(m_exercise->folder()).filePath(name);
    if (!writeFileBytes(path, source))
        return nullptr;
    PageWindow *page = open(path);
    return checkPage(page) ? page : nullptr;
}

// Joins name and verdict, as in "10 passed", so that one comparison covers the number of cases,
// their order and their results.
QStringList TestCheckWindow::rows() const
{
    QStringList texts;
    for (int i = 0; i < panel()->caseList()->topLevelItemCount(); ++i)
        texts << panel()->caseList()->topLevelItem(i)->text(0) + QLatin1Char(' ') + row(i);
    return texts;
}

void TestCheckWindow::rightProgramPassesEveryCase()
{
    QVERIFY(checkProgram(ExerciseFixture::rightProgram()));
    QVERIFY(m->checkDock()->isVisible());
    QCOMPARE(panel()->titleLabel()->text(), QStringLiteral("Shopping total — checking p.pas"));
    QVERIFY(panel()->statementView()->toPlainText().startsWith(QStringLiteral("Shopping total\n\nA shopping list")));
    // Case 10 comes after 4, so the order goes by number; as text it would stand between 1 and 2.
    QCOMPARE(rows(), (QStringList{QStringLiteral("1 passed"), QStringLiteral("2 passed"), QStringLiteral("3 passed"),
                                  QStringLiteral("4 passed"), QStringLiteral("10 passed")}));
    QCOMPARE(m->panelText(3), QStringLiteral("5 of 5 cases passed"));
    QCOMPARE(panel()->statusLabel()->text(), QStringLiteral("5 of 5 cases passed"));
    // The outputs zoom with the text.
    const qreal size = panel()->actualView()->font().pointSizeF();
    // One step of zoom is one point, and it must reach the panel's view as well as the editor.
    m->editorPreferences()->zoomIn();
    QCOMPARE(panel()->actualView()->font().pointSizeF(), size + 1);
    m->editorPreferences()->resetZoom();
}

void TestCheckWindow::wrongOnOneCaseShowsTheLine()
{
    QVERIFY(checkProgram(ExerciseFixture::wrongOnCase4()));
    QCOMPARE(rows(), (QStringList{QStringLiteral("1 passed"), QStringLiteral("2 passed"), QStringLiteral("3 passed"),
                                  QStringLiteral("4 wrong"), QStringLiteral("10 passed")}));
    QCOMPARE(m->panelText(3), QStringLiteral("4 of 5 cases passed"));
    // The failed case is shown: its input and both outputs, line 2 marked.
    QCOMPARE(panel()->selectedCase(), 3);
    QCOMPARE(panel()->sentenceLabel()->text(), QStringLiteral("line 2: expected `Total: 207`, your program wrote `Total:207`"));
    // The first number says how many prices follow: 99 + 5 + 100 + 3 = 207. The sum is therefore
    // right, and what differs is the missing space before it.
    QCOMPARE(panel()->inputView()->toPlainText(), QStringLiteral("4\n99\n5\n100\n3\n"));
    QCOMPARE(panel()->expectedView()->toPlainText(), QStringLiteral("Items: 4\nTotal: 207\nMost expensive: 100\n"));
    QCOMPARE(panel()->actualView()->toPlainText(), QStringLiteral("Items: 4\nTotal:207\nMost expensive: 100\n"));
    QCOMPARE(panel()->markedExpectedLine(), 2);
    QCOMPARE(panel()->markedActualLine(), 2);
    QCOMPARE(panel()->actualView()->extraSelections().size(), 1);
    // Looks at the marked text itself, since a correct line number alone would not show that the
    // mark sits on that line.
    QCOMPARE(panel()->actualView()->extraSelections().first().cursor.block().text(), QStringLiteral("Total:207"));
    // A passed case shows no mark (none left from the case before).
    panel()->selectCase(0);
    // Lines count from 1, so 0 stands for no mark.
    QCOMPARE(panel()->markedActualLine(), 0);
    QVERIFY(panel()->expectedView()->extraSelections().isEmpty());
    QVERIFY(panel()->actualView()->extraSelections().isEmpty());
    QCOMPARE(panel()->sentenceLabel()->text(), QStringLiteral("Your program wrote the expected output."));
}

void TestCheckWindow::trailingSpacesPassLinesNotExact()
{
    PageWindow *page = checkProgram(ExerciseFixture::trailingSpaces());
    QVERIFY(page);
    QCOMPARE(m->panelText(3), QStringLiteral("5 of 5 cases passed"));
    // The page stays open and its source unchanged; a different verdict thus shows that the next
    // check reads the ini file again.
    QVERIFY(m_exercise->writeIni("[Check]\nCompare=exact\n"));
    QVERIFY(checkPage(page));
    QCOMPARE(m->panelText(3), QStringLiteral("0 of 5 cases passed"));
    // With every case failed, the first is the one shown.
    QCOMPARE(panel()->selectedCase(), 0);
    QCOMPARE(panel()->sentenceLabel()->text(),
             QStringLiteral("line 2: expected `Total: 16`, your program wrote `Total: 16   `: the spaces at the end "
                            "differ, and this exercise compares the output exactly."));
}

void TestCheckWindow::numbersCompareByValue()
{
    // An exercise of its own: one case, an average.
    const QString folder = m_work->filePath(QStringLiteral("average"));
    QVERIFY(writeFileBytes(folder + QStringLiteral("/exercise.txt"), "Average\n"));
    QVERIFY(writeFileBytes(folder + QStringLiteral("/1.in"), "3 4\n"));
    QVERIFY(writeFileBytes(folder + QStringLiteral("/1.out"), "Average: 3.50\n"));
    QVERIFY(writeFileBytes(folder + QStringLiteral("/exercise.ini"), "[Check]\nCompare=numbers\n"));
    const QString source = folder + QStringLiteral("/avg.pas");
    // (3 + 4) / 2 with one decimal prints 3.5, where the expected file has 3.50. The two are equal
    // as numbers but differ as text.
    QVERIFY(writeFileBytes(source, "var a, b: Integer;\nbegin\n  ReadLn(a, b);\n  WriteLn('Average: ', (a + b) / 2 : 0 : 1);\nend.\n"));
    PageWindow *page = open(source);
    QVERIFY(checkPage(page));
    QCOMPARE(rows(), QStringList{QStringLiteral("1 passed")});
    // The same program and the same output, now compared as text: the missing zero makes the case
    // wrong.
    QVERIFY(writeFileBytes(folder + QStringLiteral("/exercise.ini"), "[Check]\nCompare=lines\n"));
    QVERIFY(checkPage(page));
    QCOMPARE(rows(), QStringList{QStringLiteral("1 wrong")});
    QCOMPARE(panel()->sentenceLabel()->text(), QStringLiteral("line 1: expected `Average: 3.50`, your program wrote `Average: 3.5`"));
}

void TestCheckWindow::runtimeErrorTakesTheCaret()
{
    PageWindow *page = checkProgram(ExerciseFixture::divisionByZeroOnCase3());
    QVERIFY(page);
    QCOMPARE(rows(), (QStringList{QStringLiteral("1 passed"), QStringLiteral("2 passed"), QStringLiteral("3 runtime error"),
                                  QStringLiteral("4 passed"), QStringLiteral("10 passed")}));
    // Index 2 is case 3, the one whose input leads to the division by zero. The cases after it
    // still run and pass.
    QCOMPARE(panel()->selectedCase(), 2);
    // The page's two banner lines put the division at line 11.
    QCOMPARE(panel()->sentenceLabel()->text(), QStringLiteral("Runtime error 200 (Division by zero) at line 11 of p.pas."));
    QCOMPARE(page->editor()->caretPosition().line, 11);
    // The count stays in the status bar after the caret went there.
    settle();
    QCOMPARE(m->panelText(3), QStringLiteral("4 of 5 cases passed"));
    QVERIFY(panel()->actualView()->toPlainText().contains(QStringLiteral("Runtime error 200")));
}

// With the window in German or Russian: the verdicts, the sentence with
// the runtime error's name, and the count (with its plural form).
void TestCheckWindow::toldInTheWindowsLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("count");
    // Each row names a language and then the three texts to expect: the verdict in the list, the
    // sentence below it and the count.
    QTest::newRow("de") << "de" << "Laufzeitfehler" << "Laufzeitfehler 200 (Division durch null) in Zeile 11 von p.pas."
                        << "4 von 5 Testfällen bestanden";
    QTest::newRow("ru") << "ru" << "ошибка выполнения"
                        << "Ошибка выполнения 200 (Деление на ноль) в строке 11 файла p.pas."
                        << "Пройдено тестов: 4 из 5";
}

void TestCheckWindow::toldInTheWindowsLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, verdict);
    QFETCH(QString, sentence);
    QFETCH(QString, count);
    Translations translations;
    // The window is already open, as init() started it, so the texts compared below have to be
    // translated when the check reports them.
    QVERIFY(translations.install(language));
    // Puts the default locale back even when a QVERIFY below returns early; otherwise the tests
    // that follow would run in this language.
    const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::system()); });
    QVERIFY(checkProgram(ExerciseFixture::divisionByZeroOnCase3()));
    QCOMPARE(row(2), verdict);
    QCOMPARE(panel()->sentenceLabel()->text(), sentence);
    QCOMPARE(panel()->statusLabel()->text(), count);
}

void TestCheckWindow::endlessLoopMeetsTheTimeLimit()
{
    // Short, so the test need not wait long for case 2, yet enough for the other four cases, which
    // have to pass for the count of 4 below.
    QVERIFY(m_exercise->writeIni("[Check]\nTimeLimit=0.5\n"));
    QVERIFY(checkProgram(ExerciseFixture::endlessOnCase2()));
    QCOMPARE(row(1), QStringLiteral("time limit"));
    QCOMPARE(panel()->selectedCase(), 1);
    QCOMPARE(panel()->sentenceLabel()->text(), QStringLiteral("took longer than 0.5 s: an endless loop?"));
    QCOMPARE(m->panelText(3), QStringLiteral("4 of 5 cases passed"));
    // Gone while the IDE runs on.
    QVERIFY(processesRunningFrom(m_tmpFolder).isEmpty());
}

void TestCheckWindow::compileErrorOnEveryRow()
{
    PageWindow *page = checkProgram(ExerciseFixture::compileError());
    QVERIFY(page);
    // A program that does not compile has no case to run, yet each row is filled in, so that no
    // verdict from an earlier check could be taken for a current one.
    QCOMPARE(rows(), (QStringList{QStringLiteral("1 compile error"), QStringLiteral("2 compile error"),
                                  QStringLiteral("3 compile error"), QStringLiteral("4 compile error"),
                                  QStringLiteral("10 compile error")}));
    settle();
    QCOMPARE(m->panelText(3), QStringLiteral("The program does not compile"));
    QCOMPARE(panel()->sentenceLabel()->text(),
             QStringLiteral("Your program does not compile: line 5: Identifier not found \"totl\""));
    QCOMPARE(page->editor()->caretPosition().line, 5);
    // The view that otherwise holds the program's output shows the compiler's message with line
    // and column; the sentence above names the line without the column.
    QVERIFY(panel()->actualView()->toPlainText().contains(QStringLiteral("p.pas(5,11) Error: Identifier not found \"totl\"")));
    // The title over that view changes along with its content, so the messages are not taken for
    // the program's output.
    QCOMPARE(panel()->findChild<QLabel *>(QStringLiteral("checkActualTitle"))->text(), QStringLiteral("The compiler's messages"));
}

// The check compiles as F9 does, in the window's language; the error still
// leads to its line.
void TestCheckWindow::compileErrorInTheWindowsLanguage()
{
    // init() has already started a window in the system's language. It has to be replaced, because
    // this test needs one that starts with German as the default locale.
    m_program.stop();
    QLocale::setDefault(QLocale(QStringLiteral("de"))); // as main() sets it for German
    m = m_program.start();
    m->setProgramFolder(m_compilerFolder);
    // The catalogue is still searching for a while after the start. The check waits until that is
    // over, so the result does not depend on which of the two is faster.
    QTRY_VERIFY(!m->pageManager()->explanations()->searching());
    PageWindow *page = checkProgram(ExerciseFixture::compileError());
    // Put back before the first QVERIFY after the check, as a failing one returns and would leave
    // German set for later tests.
    QLocale::setDefault(QLocale::system());
    QVERIFY(page);
    settle();
    // Compares the end alone, where the line and the compiler's own German message stand. A
    // failure prints the whole sentence.
    QVERIFY2(panel()->sentenceLabel()->text().endsWith(QStringLiteral("line 5: Bezeichner \"totl\" nicht gefunden")),
             qPrintable(panel()->sentenceLabel()->text()));
    QCOMPARE(page->editor()->caretPosition().line, 5);
}

void TestCheckWindow::escStopsTheCheck()
{
    // Longer than the 30 seconds waited below, so it is Esc and not the time limit that ends case
    // 2.
    QVERIFY(m_exercise->writeIni("[Check]\nTimeLimit=60\n"));
    const QString path = QDir(m_exercise->folder()).filePath(QStringLiteral("p.pas"));
    QVERIFY(writeFileBytes(path, ExerciseFixture::endlessOnCase2()));
    PageWindow *page = open(path);
    QSignalSpy finished(m->checker(), &CheckController::finished);
    // Pressed directly instead of through checkPage(), which would wait for an end that does not
    // come by itself.
    pressKey(page->editor()->textArea(), Qt::Key_F9, Qt::ShiftModifier);
    QVERIFY(m->checker()->isRunning());
    // Case 2 runs on and on: the window still answers, and Esc ends it.
    // (The other cases end first, unless they run one at a time.)
    const CheckJob *job = m->checker()->job();
    // With several runs at once, cases 1, 3, 4 and 10 finish beside the endless one, which makes
    // 4. One at a time, only case 1 is done when case 2 blocks the rest.
    const int others = job->parallelRuns() > 1 ? 4 : 1;
    // Both conditions are needed: the endless program must be running, and the others must be
    // done, for the count in the status bar to be predictable.
    QTRY_VERIFY_WITH_TIMEOUT(!processesRunningFrom(m_tmpFolder).isEmpty() && job->doneCount() == others, 30000);
    pressKey(page->editor()->textArea(), Qt::Key_Escape);
    // The check may end while the key is still being handled, so a signal that has already arrived
    // counts too.
    QVERIFY(finished.size() == 1 || finished.wait(5000));
    QVERIFY(job->stopped());
    QCOMPARE(m->panelText(3), QStringLiteral("Check stopped after %1 of 5 cases").arg(others));
    // A case cut off by Esc gets no verdict on the program; it reads the same as one that had not
    // started.
    QCOMPARE(row(1), QStringLiteral("not run"));
    QVERIFY(processesRunningFrom(m_tmpFolder).isEmpty());
    QVERIFY(!page->editor()->isModified()); // Esc reached the check, not the text
}

void TestCheckWindow::exerciseChosenForAFileOutside()
{
    const QString path = m_exercise->writeProgram(QStringLiteral("elsewhere.pas"), ExerciseFixture::rightProgram());
    PageWindow *page = open(path);
    // Prepared before the check starts, since the dialog opens while checkPage() is still handling
    // the key. `chosen` turns true once the dialog was answered, which shows that the question
    // really came.
    const auto chosen = answerFileDialog(m_exercise->folder());
    QVERIFY(checkPage(page));
    QVERIFY(*chosen);
    QCOMPARE(m->checker()->chosenExercise(), m_exercise->folder());
    QCOMPARE(m->panelText(3), QStringLiteral("5 of 5 cases passed"));
    // Kept for the next check: no question again.
    QVERIFY(checkPage(page));
    QCOMPARE(m->panelText(3), QStringLiteral("5 of 5 cases passed"));
}

void TestCheckWindow::unusableExerciseIsNamed()
{
    // An input without its expected output makes the whole exercise unusable, not just that one
    // case.
    QVERIFY(QFile::remove(QDir(m_exercise->folder()).filePath(QStringLiteral("tests/3.out"))));
    const QString path = QDir(m_exercise->folder()).filePath(QStringLiteral("p.pas"));
    QVERIFY(writeFileBytes(path, ExerciseFixture::rightProgram()));
    PageWindow *page = open(path);
    // No check starts here, so the key is pressed directly and the state is read at once;
    // checkPage() is for checks that run.
    pressKey(page->editor()->textArea(), Qt::Key_F9, Qt::ShiftModifier);
    QVERIFY(!m->checker()->isRunning());
    QVERIFY(m->checkDock()->isVisible());
    QCOMPARE(m->panelText(3), QStringLiteral("The exercise cannot be used"));
    QVERIFY2(panel()->sentenceLabel()->text().contains(QStringLiteral("3.in has no 3.out beside it")),
             qPrintable(panel()->sentenceLabel()->text()));
    // The reason is told in the sentence and no case is listed, so nothing looks as if it had been
    // run.
    QCOMPARE(panel()->caseList()->topLevelItemCount(), 0);
}

void TestCheckWindow::hugeInputFloodAndIniWarningsShown()
{
    // A 3 MB input the panel shows only the start of, a program that prints
    // without end, and an ini key the check does not know.
    QVERIFY(writeFileBytes(QDir(m_exercise->folder()).filePath(QStringLiteral("tests/2.in")),
                           "1\n7\n" + QByteArray(3 * 1024 * 1024, 'x')));
    // The misspelt key is reported but not applied, so the check goes on without a limit from this
    // file.
    QVERIFY(m_exercise->writeIni("[Check]\nTimeLimt=1\n"));
    QVERIFY(checkProgram("begin\n  while True do WriteLn('Items: 3');\nend.\n"));
    // The program is stopped for the amount it prints, and that counts as wrong and not as a time
    // limit.
    QCOMPARE(row(1), QStringLiteral("wrong"));
    // Case 2 is chosen by hand because it is the one with the large input.
    panel()->selectCase(1);
    QCOMPARE(panel()->sentenceLabel()->text(),
             QStringLiteral("Your program printed more than 1 MB and was stopped there: an endless loop that prints?"));
    QVERIFY(panel()->inputView()->toPlainText().startsWith(QStringLiteral("1\n7\nxxx")));
    // The size told is that of the whole file: the 4 bytes of "1\n7\n" and 3 * 1024 * 1024 of
    // filler, 3145732 together.
    QVERIFY(panel()->inputView()->toPlainText().endsWith(
        QStringLiteral("… (%1 bytes in all; only the start is shown)").arg(4 + 3 * 1024 * 1024)));
    // The output is plain ASCII, so the characters in the view can be counted as bytes: exactly 1
    // MB was kept.
    QCOMPARE(panel()->actualView()->toPlainText().size(), 1024 * 1024);
    const auto *warnings = panel()->findChild<QLabel *>(QStringLiteral("checkWarnings"));
    QVERIFY(warnings && warnings->isVisible());
    QCOMPARE(warnings->text(), QStringLiteral("exercise.ini: the key TimeLimt is unknown and not used (the keys are "
                                              "TimeLimit, Compare and Tolerance)"));
}

void TestCheckWindow::makeExpectedOutputAsksBeforeOverwriting()
{
    const QString tests = QDir(m_exercise->folder()).filePath(QStringLiteral("tests"));
    // Kept from before the file is changed, to work out below what the solution should write.
    const QByteArray before = readFileBytes(tests + QStringLiteral("/4.out"));
    // With one file missing and four present, the question has to count and name just those that
    // would be overwritten.
    QVERIFY(QFile::remove(tests + QStringLiteral("/1.out")));
    // A text that no solution prints, so it shows whether the file was written to.
    QVERIFY(writeFileBytes(tests + QStringLiteral("/4.out"), "old\n"));
    // A teacher's solution that writes a different last line.
    const QString path = QDir(m_exercise->folder()).filePath(QStringLiteral("solution.pas"));
    QByteArray solution = ExerciseFixture::rightProgram();
    // The new wording makes the solution's output differ from the files that are there, so a file
    // that was not rewritten would be noticed.
    solution.replace("Most expensive: ", "Dearest: ");
    QVERIFY(writeFileBytes(path, solution));
    PageWindow *page = open(path);

    // No: nothing is written, nothing starts.
    const auto no = answerMessageBox(QMessageBox::No);
    m->checker()->actMakeExpected->trigger();
    QVERIFY(no->seen);
    QVERIFY(!m->checker()->isRunning());
    QCOMPARE(no->text, QStringLiteral("4 of the 5 expected outputs exist already (2.out, 3.out, 4.out, 10.out). "
                                      "Overwrite them with what solution.pas prints?"));
    QCOMPARE(readFileBytes(tests + QStringLiteral("/4.out")), QByteArray("old\n"));
    // No holds for the missing file as well: 1.out is not made, although nothing would have been
    // overwritten.
    QVERIFY(!QFile::exists(tests + QStringLiteral("/1.out")));

    const auto yes = answerMessageBox(QMessageBox::Yes);
    QVERIFY(checkPage(page, true));
    QVERIFY(yes->seen);
    QCOMPARE(m->panelText(3), QStringLiteral("5 expected outputs written"));
    QCOMPARE(readFileBytes(tests + QStringLiteral("/1.out")), QByteArray("Items: 3\nTotal: 16\nDearest: 10\n"));
    // The old file held what the right program prints, so the same replacement as in the solution
    // gives the new content.
    QByteArray now = before;
    now.replace("Most expensive: ", "Dearest: ");
    QCOMPARE(readFileBytes(tests + QStringLiteral("/4.out")), now);
    QCOMPARE(rows(), (QStringList{QStringLiteral("1 written"), QStringLiteral("2 written"), QStringLiteral("3 written"),
                                  QStringLiteral("4 written"), QStringLiteral("10 written")}));
    // The solution now passes its own exercise.
    QVERIFY(checkPage(page));
    QCOMPARE(m->panelText(3), QStringLiteral("5 of 5 cases passed"));
}

// Supplies main() with the application object that the widgets need. The moc output is included
// below because the class with Q_OBJECT is declared in a source file, not in a header.
QTEST_MAIN(TestCheckWindow)
#include "test_checkwindow.moc"
