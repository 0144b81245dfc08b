// Stepping through a program from the real window: the keys and the Debug
// menu drive real sessions (the page compiled by the real compiler, run
// under real gdb, in a real terminal on the tests' X display); the current
// line shows in the right page, the panel shows the variables, and nothing
// of a session runs on once it is over.
#include "editor/EditorMessageMarks.h"
#include "ProgramFixture.h"
#include "SessionProcesses.h"
#include "TestSupport.h"

#include "debugger/ui/DebugController.h"
#include "debugger/ui/DebugPanel.h"
#include "pages/messages/MessageExplainer.h"
#include "pages/messages/MessageModel.h"
#include "pages/messages/MessageList.h"
#include "pages/PageManager.h"
#include "pages/PageWindow.h"
#include "editor/EditorControl.h"
#include "editor/EditorDebugMarks.h"
#include "editor/EditorErrorLine.h"
#include "editor/EditorView.h"
#include "pages/EditorPreferences.h"
#include "debugger/DebugSession.h"
#include "process/ProgramLauncher.h"
#include "app/MainWindow.h"
#include "app/Translations.h"

#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QtTest>

#include <csignal>

namespace {
constexpr int kWaitMs = 30000;

int lineOf(const QString &file, const QByteArray &marker) { return lineOfMarker(file, marker); }

QTreeWidgetItem *findItem(QTreeWidget *tree, const QString &name)
{
    const QList<QTreeWidgetItem *> found = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive, 0);
    return found.isEmpty() ? nullptr : found.first();
}

QString messages(PageWindow *page) { return messageText(page); }
} // namespace

class TestDebugWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void breakpointsMoveWithTheTextAndToggleByClick();
    void stepsThroughTheProgramAndItsUnit();
    void aUnitsPageDebugsItsProgram();
    void variablesPanelShowsValuesAndChanges();
    void anEndlessLoopIsPausedAndStopped_data();
    void anEndlessLoopIsPausedAndStopped();
    void aRuntimeErrorStopsAtItsLine();
    void aPauseIsToldInTheWindowsLanguage_data();
    void aPauseIsToldInTheWindowsLanguage();
    void theProgramReadsFromItsTerminal();
    void gdbKilledEndsTheSessionCleanly();
    void closingTheProgramsPageEndsTheSession();
    void editsWhilePausedKeepTheArrowOnItsLine();
    void thePanelLeavesTheEditorRoomAndFollowsTheZoom();
    void withoutGdbOneClearBox();

private:
    QString path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }
    // Opens a fixture in a page of the real window; the page.
    PageWindow *open(const char *name);
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Presses a key and waits until the program is paused with its values
    // shown; false (with the reason logged) when it did not get there.
    bool keyToPause(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // The caret to the page's line that holds a marker comment.
    void moveCaret(PageWindow *page, const QByteArray &marker);
    bool needsSessions();
    // learner.pas opened and started with F8: its page, gdb's and the
    // program's ids (a null page when it did not pause).
    struct Started {
        PageWindow *page = nullptr;
        qint64 gdb = -1;
        qint64 program = -1;
    };
    Started startLearner();
    DebugController *debugger() const { return m_program.mainWindow()->debugger(); }
    // Notes the session's processes for the check after the test.
    void noteProcesses();

    QTemporaryDir m_shared;
    QTemporaryDir m_dir;
    QString m_compilerFolder;
    ProgramFixture m_program;
    SessionProcesses m_processes;
};

void TestDebugWindow::initTestCase()
{
    QVERIFY(m_shared.isValid() && m_dir.isValid());
    m_compilerFolder = compilerFolder(m_shared.filePath(QStringLiteral("program")));
    const QDir fixtures(sourceDir() + QStringLiteral("/tests/fixtures/debug"));
    for (const QString &file : fixtures.entryList({QStringLiteral("*.pas")}))
        QVERIFY(QFile::copy(fixtures.filePath(file), m_dir.filePath(file)));
}

void TestDebugWindow::init()
{
    m_processes.clear();
    MainWindow *m = m_program.start();
    m->setProgramFolder(m_compilerFolder);
}

void TestDebugWindow::cleanup()
{
    noteProcesses();
    m_program.stop();
    // Whatever happened, nothing of the session runs on.
    const qint64 left = m_processes.stillRunning(kWaitMs);
    QVERIFY2(left < 0, qPrintable(QStringLiteral("process %1 still runs").arg(left)));
}

bool TestDebugWindow::needsSessions()
{
    if (DebugSession::debuggerPath().isEmpty() || m_compilerFolder.isEmpty())
        return false;
    return !qEnvironmentVariableIsEmpty("DISPLAY") && !terminalEmulatorPath().isEmpty();
}

#define NEEDS_SESSIONS()                                                                                               \
    if (!needsSessions())                                                                                              \
    QSKIP("needs gdb, fpc, an X display and a terminal emulator")

void TestDebugWindow::noteProcesses() { m_processes.note(debugger()); }

PageWindow *TestDebugWindow::open(const char *name)
{
    m_program.mainWindow()->openFileInPage(path(name));
    settle();
    PageWindow *page = ProgramFixture::activePageWindow();
    return page && page->fileName() == path(name) ? page : nullptr;
}

void TestDebugWindow::key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    PageWindow *page = ProgramFixture::activePageWindow();
    QVERIFY(page);
    pressKey(page->editor()->textArea(), key, modifiers);
    noteProcesses();
}

bool TestDebugWindow::keyToPause(Qt::Key k, Qt::KeyboardModifiers modifiers)
{
    QSignalSpy shown(debugger(), &DebugController::snapshotShown);
    key(k, modifiers);
    const bool ok = QTest::qWaitFor(
        [&] { return !shown.isEmpty() && debugger()->state() == DebugController::State::Paused; }, kWaitMs);
    noteProcesses();
    if (!ok)
        qWarning() << "no pause; state" << debugger()->state() << "status"
                   << debugger()->panel()->statusLabel()->text();
    return ok;
}

TestDebugWindow::Started TestDebugWindow::startLearner()
{
    PageWindow *page = open("learner.pas");
    if (!page || !keyToPause(Qt::Key_F8))
        return {};
    const DebugSession *session = debugger()->session();
    return {page, session->debuggerProcessId(), session->programProcessId()};
}

void TestDebugWindow::moveCaret(PageWindow *page, const QByteArray &marker)
{
    page->activate();
    page->editor()->setCaretPosition(BufferCoord{1, lineOf(page->fileName(), marker) + page->unsavedBannerLines()});
}

// The page's line the program is paused at, counted in the file as saved
// (a banner not yet saved stands above the file's lines in the page).
int currentFileLine(PageWindow *page)
{
    const int line = page->editor()->debugMarks()->currentLine();
    return line == 0 ? 0 : line - page->unsavedBannerLines();
}

// The current line: the page it shows in, and the marker on its line.
#define QCOMPARE_CURRENT(page, marker)                                                                                 \
    do {                                                                                                               \
        QCOMPARE(ProgramFixture::activePageWindow(), page);                                                            \
        QCOMPARE(currentFileLine(page), lineOf((page)->fileName(), marker));                                           \
    } while (false)

void TestDebugWindow::breakpointsMoveWithTheTextAndToggleByClick()
{
    PageWindow *page = open("learner.pas");
    QVERIFY(page);
    EditorControl *editor = page->editor();
    EditorDebugMarks *marks = editor->debugMarks();
    page->editor()->setCaretPosition(BufferCoord{1, 10});
    key(Qt::Key_F5);
    QCOMPARE(marks->breakpointLines(), QList<int>({10}));
    // A click in the debugger's margin (after numbers, messages, folding) beside line 12.
    QWidget *viewport = editor->view()->viewport();
    const QPoint lineTop = viewport->mapFromGlobal(editor->bufferToScreen(BufferCoord{1, 12}));
    int marginX = 0;
    for (int m = 0; m < 3; ++m)
        marginX += editor->view()->marginWidth(m);
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier,
                      QPoint(marginX + 4, lineTop.y() + editor->lineHeight() / 2));
    QCOMPARE(marks->breakpointLines(), QList<int>({10, 12}));
    // Two lines typed above: both move down; the mark of a removed line goes.
    editor->setCaretPosition(BufferCoord{1, 2});
    editor->replaceSelection(QStringLiteral("{ one }\n{ two }\n"));
    QCOMPARE(marks->breakpointLines(), QList<int>({12, 14}));
    editor->setCaretPosition(BufferCoord{1, 12});
    key(Qt::Key_F5);
    QCOMPARE(marks->breakpointLines(), QList<int>({14}));
    // Compiler messages cleared from the page leave the breakpoints alone.
    editor->messageMarks()->clear();
    QCOMPARE(marks->breakpointLines(), QList<int>({14}));
    // A compile's error line is no breakpoint, and its going takes none along.
    editor->errorLine()->show(5, 0);
    QCOMPARE(marks->breakpointLines(), QList<int>({14}));
    editor->errorLine()->show(14, 0);
    editor->errorLine()->clear();
    QCOMPARE(marks->breakpointLines(), QList<int>({14}));
    editor->undo();
    editor->setModified(false);
}

void TestDebugWindow::stepsThroughTheProgramAndItsUnit()
{
    NEEDS_SESSIONS();
    MainWindow *m = m_program.mainWindow();
    PageWindow *learner = open("learner.pas");
    QVERIFY(learner);
    const QByteArray allSet = "{ all values set }";
    const QByteArray calls = "{ calls }";
    moveCaret(learner, allSet);
    key(Qt::Key_F5);

    // F8 with no session: compiled with debug information, paused at the start.
    QVERIFY(keyToPause(Qt::Key_F8));
    QVERIFY(m->debugDock()->isVisible());
    QVERIFY(messages(learner).contains(QLatin1String("Compilation completed successfully")));
    QCOMPARE_CURRENT(learner, "{ first statement of the program }");
    // Continue runs to the breakpoint; F8 steps over a line.
    QVERIFY(keyToPause(Qt::Key_F7, Qt::ControlModifier));
    QCOMPARE_CURRENT(learner, allSet);
    QVERIFY(keyToPause(Qt::Key_F8));
    QCOMPARE_CURRENT(learner, calls);
    // F7 goes into Twice, Shift+F8 back out of it.
    QVERIFY(keyToPause(Qt::Key_F7));
    QCOMPARE_CURRENT(learner, "{ inside Twice }");
    QVERIFY(debugger()->panel()->callStackList()->count() >= 2);
    QVERIFY(keyToPause(Qt::Key_F8, Qt::ShiftModifier));
    QCOMPARE(currentFileLine(learner), lineOf(learner->fileName(), calls));
    // F7 into Area: the unit's page opens and shows the line.
    QVERIFY(keyToPause(Qt::Key_F7));
    PageWindow *shapes = ProgramFixture::activePageWindow();
    QVERIFY(shapes && shapes->fileName() == path("shapes.pas"));
    QCOMPARE_CURRENT(shapes, "{ first line of Area }");
    QCOMPARE(learner->editor()->debugMarks()->currentLine(), 0);
    // F4 runs to the caret's line; a double click on the caller's frame
    // leads to its line.
    moveCaret(shapes, "{ end of Area }");
    QVERIFY(keyToPause(Qt::Key_F4));
    QCOMPARE_CURRENT(shapes, "{ end of Area }");
    QListWidget *stack = debugger()->panel()->callStackList();
    QVERIFY(stack->count() >= 2);
    emit stack->itemActivated(stack->item(1));
    QCOMPARE(ProgramFixture::activePageWindow(), learner);
    QCOMPARE(learner->editor()->caretPosition().line,
             lineOf(learner->fileName(), calls) + learner->unsavedBannerLines());

    // Ctrl+F2 while paused ends the program and gdb; back to editing.
    DebugSession *session = debugger()->session();
    const qint64 gdb = session->debuggerProcessId();
    const qint64 program = session->programProcessId();
    key(Qt::Key_F2, Qt::ControlModifier);
    QCOMPARE(debugger()->state(), DebugController::State::Idle);
    QTRY_VERIFY_WITH_TIMEOUT(!processAlive(gdb) && !processAlive(program), kWaitMs);
    QVERIFY(!m->debugDock()->isVisible());
    QCOMPARE(shapes->editor()->debugMarks()->currentLine(), 0);
    // The breakpoint stays for the next session: Continue runs to it.
    learner->activate();
    QVERIFY(keyToPause(Qt::Key_F7, Qt::ControlModifier));
    QCOMPARE_CURRENT(learner, allSet);
}

// Run to Cursor on a unit's page with no session: the program that uses the
// unit is built (with the compiler settings and the debug options) and
// pauses at the unit's line.
void TestDebugWindow::aUnitsPageDebugsItsProgram()
{
    NEEDS_SESSIONS();
    PageWindow *learner = open("learner.pas");
    PageWindow *shapes = open("shapes.pas");
    QVERIFY(learner && shapes && ProgramFixture::activePageWindow() == shapes);
    moveCaret(shapes, "{ end of Area }");
    QVERIFY(keyToPause(Qt::Key_F4));
    QCOMPARE_CURRENT(shapes, "{ end of Area }");
    QVERIFY2(messages(learner).contains(QLatin1String(" -Cr -Co -Ct -Ci -gw ")), qPrintable(messages(learner)));
    key(Qt::Key_F2, Qt::ControlModifier);
    QCOMPARE(debugger()->state(), DebugController::State::Idle);
}

void TestDebugWindow::variablesPanelShowsValuesAndChanges()
{
    NEEDS_SESSIONS();
    PageWindow *learner = open("learner.pas");
    QVERIFY(learner);
    // F4 with no session runs to the caret's line.
    moveCaret(learner, "{ all values set }");
    QVERIFY(keyToPause(Qt::Key_F4));
    QCOMPARE_CURRENT(learner, "{ all values set }");
    DebugPanel *panel = debugger()->panel();
    QTreeWidget *tree = panel->variablesTree();
    const struct {
        const char *name;
        const char *value;
    } shown[] = {{"Count", "42"}, {"Ratio", "2.5"}, {"Text", "'Hello'"}, {"Colours", "[Red, Blue]"}};
    for (const auto &row : shown) {
        QTreeWidgetItem *item = findItem(tree, QLatin1String(row.name));
        QVERIFY2(item, row.name);
        QCOMPARE(item->text(1), QLatin1String(row.value));
    }
    // An array opens to its elements.
    QTreeWidgetItem *numbers = findItem(tree, QStringLiteral("Numbers"));
    QVERIFY(numbers);
    numbers->setExpanded(true);
    QTRY_COMPARE_WITH_TIMEOUT(numbers->childCount(), 5, kWaitMs);
    QCOMPARE(numbers->child(2)->text(0), QStringLiteral("[3]"));
    QCOMPARE(numbers->child(2)->text(1), QStringLiteral("30"));

    // A watch added while paused is read at once (after the variables).
    panel->watchEdit()->setText(QStringLiteral("Count * 2"));
    QSignalSpy shownAgain(debugger(), &DebugController::snapshotShown);
    QTest::keyClick(panel->watchEdit(), Qt::Key_Return);
    QVERIFY(shownAgain.wait(kWaitMs));
    QTRY_COMPARE_WITH_TIMEOUT(panel->watchesTree()->topLevelItem(0)->text(1), QStringLiteral("84"), kWaitMs);

    // A step highlights what it changed, and only that.
    QVERIFY(keyToPause(Qt::Key_F8));
    QVERIFY(DebugPanel::isHighlighted(findItem(tree, QStringLiteral("Somewhere"))));
    QVERIFY(!DebugPanel::isHighlighted(findItem(tree, QStringLiteral("Count"))));
    // The opened array opened again.
    QTRY_COMPARE_WITH_TIMEOUT(findItem(tree, QStringLiteral("Numbers"))->childCount(), 5, kWaitMs);
    QVERIFY(keyToPause(Qt::Key_F8));
    QTreeWidgetItem *count = findItem(tree, QStringLiteral("Count"));
    QCOMPARE(count->text(1), QStringLiteral("90"));
    QVERIFY(DebugPanel::isHighlighted(count));
    QVERIFY(!DebugPanel::isHighlighted(findItem(tree, QStringLiteral("Somewhere"))));
    QTRY_COMPARE_WITH_TIMEOUT(panel->watchesTree()->topLevelItem(0)->text(1), QStringLiteral("180"), kWaitMs);
    QVERIFY(DebugPanel::isHighlighted(panel->watchesTree()->topLevelItem(0)));
    panel->removeWatch(0);
    QCOMPARE(panel->watchesTree()->topLevelItemCount(), 0);
    QCOMPARE(debugger()->session()->watches(), QStringList());
}

void TestDebugWindow::anEndlessLoopIsPausedAndStopped_data()
{
    QTest::addColumn<int>("pauseKey");
    QTest::addColumn<int>("pauseModifiers");
    QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier);
    QTest::newRow("Ctrl+F2") << int(Qt::Key_F2) << int(Qt::ControlModifier);
}

void TestDebugWindow::anEndlessLoopIsPausedAndStopped()
{
    NEEDS_SESSIONS();
    QFETCH(int, pauseKey);
    QFETCH(int, pauseModifiers);
    PageWindow *spinner = open("spinner.pas");
    QVERIFY(spinner);
    // Continue with no session runs the program freely.
    key(Qt::Key_F7, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(debugger()->session() && debugger()->session()->programProcessId() > 0
                                 && debugger()->session()->state() == DebugSession::State::Running,
                             kWaitMs);
    noteProcesses();
    QCOMPARE(debugger()->state(), DebugController::State::Running);
    QVERIFY(keyToPause(Qt::Key(pauseKey), Qt::KeyboardModifiers(pauseModifiers)));
    // Paused in the loop: at its body or at its while.
    QCOMPARE(ProgramFixture::activePageWindow(), spinner);
    const int loop = lineOf(spinner->fileName(), "{ spinning }");
    QVERIFY2(currentFileLine(spinner) == loop || currentFileLine(spinner) == loop - 1,
             qPrintable(QString::number(currentFileLine(spinner))));
    key(Qt::Key_F2, Qt::ControlModifier);
    QCOMPARE(debugger()->state(), DebugController::State::Idle);
}

void TestDebugWindow::aRuntimeErrorStopsAtItsLine()
{
    NEEDS_SESSIONS();
    PageWindow *faulty = open("faulty.pas");
    QVERIFY(faulty);
    QVERIFY(keyToPause(Qt::Key_F7, Qt::ControlModifier));
    QCOMPARE_CURRENT(faulty, "{ out of range }");
    // As Run shows it: one message at its place, the explanation in its pane.
    const int line = lineOf(faulty->fileName(), "{ out of range }");
    const QString error = MessageExplainer::runtimeErrorLine(QStringLiteral("faulty.pas"), line, 201,
                                                             QStringLiteral("Range check error"));
    const QStringList rows = messages(faulty).split(QLatin1Char('\n'));
    QCOMPARE(rows.filter(QStringLiteral("untime error")), QStringList({error}));
    QCOMPARE(rows.last(), error);
    QTRY_VERIFY(faulty->explanationPane()->toPlainText().contains(QLatin1String("range")));
    const QString status = QStringLiteral("Paused at faulty.pas(%1): runtime error 201 (Range check error)").arg(line);
    QCOMPARE(debugger()->panel()->statusLabel()->text(), status);
    QCOMPARE(m_program.mainWindow()->panelText(3), status);
    // The call stack starts with the learner's frame at the error's line;
    // the run-time library's error handler comes after the learner's frames.
    QListWidget *stack = debugger()->panel()->callStackList();
    QTRY_VERIFY(stack->count() >= 3);
    QCOMPARE(stack->item(0)->text(), QStringLiteral("Store  faulty.pas(%1)").arg(line));
    QCOMPARE(stack->item(1)->text(), QStringLiteral("main  faulty.pas(%1)").arg(lineOf(faulty->fileName(), "Store(Index)")));
    for (int i = 2; i < stack->count(); ++i)
        QVERIFY2(stack->item(i)->text().endsWith(QLatin1String("(no source)")), qPrintable(stack->item(i)->text()));
}

// With the window in German or Russian, the pause, the runtime error's name
// and the panel's groups are told in that language.
void TestDebugWindow::aPauseIsToldInTheWindowsLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("status"); // %1: the line
    QTest::addColumn<QStringList>("groups");
    QTest::newRow("de") << "de" << "Angehalten bei faulty.pas(%1): Laufzeitfehler 201 (Bereichsüberschreitung)"
                        << QStringList{"Lokale Variablen von Store", "Globale Variablen"};
    QTest::newRow("ru") << "ru" << "Пауза в faulty.pas(%1): ошибка выполнения 201 (Выход за границы диапазона)"
                        << QStringList{"Локальные переменные Store", "Глобальные переменные"};
}

void TestDebugWindow::aPauseIsToldInTheWindowsLanguage()
{
    NEEDS_SESSIONS();
    QFETCH(QString, language);
    QFETCH(QString, status);
    QFETCH(QStringList, groups);
    Translations translations;
    QVERIFY(translations.install(language));
    const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::system()); });
    PageWindow *faulty = open("faulty.pas");
    QVERIFY(faulty);
    QVERIFY(keyToPause(Qt::Key_F7, Qt::ControlModifier));
    const int line = lineOf(faulty->fileName(), "{ out of range }");
    QCOMPARE(debugger()->panel()->statusLabel()->text(), status.arg(line));
    QTreeWidget *variables = debugger()->panel()->variablesTree();
    QStringList shown;
    for (int i = 0; i < variables->topLevelItemCount(); ++i)
        shown << variables->topLevelItem(i)->text(0);
    QCOMPARE(shown, groups);
}

void TestDebugWindow::theProgramReadsFromItsTerminal()
{
    NEEDS_SESSIONS();
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("needs xdotool");
    PageWindow *greeter = open("greeter.pas");
    QVERIFY(greeter);
    moveCaret(greeter, "{ greeting }");
    key(Qt::Key_F5);
    QSignalSpy shown(debugger(), &DebugController::snapshotShown);
    key(Qt::Key_F7, Qt::ControlModifier);
    // The program asks in its terminal window; the answer typed there
    // reaches it, and it runs on to the breakpoint.
    QTRY_VERIFY_WITH_TIMEOUT(debugger()->session() && debugger()->session()->programProcessId() > 0
                                 && waitsForInput(debugger()->session()->programProcessId()),
                             kWaitMs);
    noteProcesses();
    const std::optional<QByteArray> found =
        xdotool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                 QStringLiteral("--name"), QStringLiteral("greeter")});
    QVERIFY(found);
    QVERIFY(typeText(QString::fromLatin1(found->trimmed().split('\n').value(0)), QStringLiteral("Ada\n")));
    QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty(), kWaitMs);
    QCOMPARE_CURRENT(greeter, "{ greeting }");
    QTreeWidgetItem *name = findItem(debugger()->panel()->variablesTree(), QStringLiteral("Name"));
    QVERIFY(name);
    QCOMPARE(name->text(1), QStringLiteral("'Ada'"));
}

void TestDebugWindow::gdbKilledEndsTheSessionCleanly()
{
    NEEDS_SESSIONS();
    const Started started = startLearner();
    PageWindow *learner = started.page;
    const qint64 gdb = started.gdb, program = started.program;
    QVERIFY(learner && gdb > 0 && program > 0);
    ::kill(pid_t(gdb), SIGKILL);
    QTRY_COMPARE_WITH_TIMEOUT(debugger()->state(), DebugController::State::Idle, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!processAlive(program), kWaitMs);
    QVERIFY2(messages(learner).contains(QLatin1String("The debugger ended (exit code 137).")),
             qPrintable(messages(learner)));
    QVERIFY(!m_program.mainWindow()->debugDock()->isVisible());
    QCOMPARE(learner->editor()->debugMarks()->currentLine(), 0);
    // The window works on: a new session starts.
    QVERIFY(keyToPause(Qt::Key_F8));
}

void TestDebugWindow::closingTheProgramsPageEndsTheSession()
{
    NEEDS_SESSIONS();
    const Started started = startLearner();
    PageWindow *learner = started.page;
    const qint64 gdb = started.gdb, program = started.program;
    QVERIFY(learner && gdb > 0 && program > 0);
    key(Qt::Key_F4, Qt::ControlModifier);
    settle();
    QCOMPARE(m_program.mainWindow()->pageManager()->pageCount(), 0);
    QCOMPARE(debugger()->state(), DebugController::State::Idle);
    QTRY_VERIFY_WITH_TIMEOUT(!processAlive(gdb) && !processAlive(program), kWaitMs);
}

void TestDebugWindow::editsWhilePausedKeepTheArrowOnItsLine()
{
    NEEDS_SESSIONS();
    const Started started = startLearner();
    PageWindow *learner = started.page;
    QVERIFY(learner);
    EditorControl *editor = learner->editor();
    const int first = editor->debugMarks()->currentLine();
    QCOMPARE(currentFileLine(learner), lineOf(learner->fileName(), "{ first statement of the program }"));
    // Two lines typed above the paused line, one removed below it: the
    // arrow stays on its statement, and the learner is told the program
    // runs the code it started with.
    editor->setCaretPosition(BufferCoord{1, 2});
    editor->replaceSelection(QStringLiteral("{ one }\n{ two }\n"));
    QCOMPARE(editor->debugMarks()->currentLine(), first + 2);
    QVERIFY2(messages(learner).contains(QLatin1String("code as it was when it started")), qPrintable(messages(learner)));
    // The call stack's line follows too, and a double click on it leads there.
    QListWidget *stack = debugger()->panel()->callStackList();
    const int then = lineOf(learner->fileName(), "{ first statement of the program }");
    QTRY_COMPARE(stack->item(0)->text(), QStringLiteral("main  learner.pas(%1)").arg(then + 2));
    editor->setCaretPosition(BufferCoord{1, 1});
    emit stack->itemActivated(stack->item(0));
    QCOMPARE(editor->caretPosition().line, first + 2);
    editor->setCaretPosition(BufferCoord{1, first + 4});
    editor->view()->SendScintilla(QsciScintillaBase::SCI_LINEDELETE);
    // The next step is counted in the code as it was: its line as it is now.
    QVERIFY(keyToPause(Qt::Key_F8));
    QCOMPARE(editor->debugMarks()->currentLine(), first + 3);
    QVERIFY(debugger()->panel()->statusLabel()->text().contains(QLatin1String("as it was at its start")));
    QVERIFY(keyToPause(Qt::Key_F8)); // over the removed line: it shows where it was
    QVERIFY(keyToPause(Qt::Key_F8));
    QCOMPARE(editor->debugMarks()->currentLine(), first + 4);
    // A breakpoint set now, below the edits, stops at its statement; one on
    // a line typed since the start has no code in the program and is passed.
    int hello = 0;
    for (int l = 1; l <= editor->lineCount() && hello == 0; ++l)
        hello = editor->line(l - 1).contains(QLatin1String("Text := 'Hello'")) ? l : 0;
    QVERIFY(hello > 0);
    editor->setCaretPosition(BufferCoord{1, hello});
    key(Qt::Key_F5);
    editor->setCaretPosition(BufferCoord{1, 2});
    key(Qt::Key_F5);
    QVERIFY(keyToPause(Qt::Key_F7, Qt::ControlModifier));
    QCOMPARE(editor->debugMarks()->currentLine(), hello);
    key(Qt::Key_F2, Qt::ControlModifier);
    QCOMPARE(debugger()->state(), DebugController::State::Idle);
    editor->undo();
    editor->undo();
    editor->setModified(false);
}

void TestDebugWindow::thePanelLeavesTheEditorRoomAndFollowsTheZoom()
{
    NEEDS_SESSIONS();
    MainWindow *m = m_program.mainWindow();
    const QSize designed = m->size(); // the window as a first start places it
    const Started started = startLearner();
    QVERIFY(started.page);
    QVERIFY(m->debugDock()->isVisible());
    QCOMPARE(m->size(), designed);
    settle();
    EditorView *view = started.page->editor()->view();
    const long shown = view->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN);
    QVERIFY2(shown >= 20, qPrintable(QString::number(shown)));
    // Its text grows and shrinks with the editor's.
    DebugPanel *panel = debugger()->panel();
    const int normal = QFontInfo(panel->variablesTree()->font()).pixelSize();
    m->editorPreferences()->setZoom(4);
    QVERIFY(QFontInfo(panel->variablesTree()->font()).pixelSize() >= normal + 3);
    QVERIFY(QFontInfo(panel->statusLabel()->font()).pixelSize() >= normal + 3);
    m->editorPreferences()->setZoom(0);
    QCOMPARE(QFontInfo(panel->variablesTree()->font()).pixelSize(), normal);
}

void TestDebugWindow::withoutGdbOneClearBox()
{
    PageWindow *learner = open("learner.pas");
    QVERIFY(learner);
    QTemporaryDir empty;
    const EnvironmentOverride path("PATH", QFile::encodeName(empty.path()));
    const auto box = answerMessageBox(QMessageBox::Ok);
    key(Qt::Key_F8);
    QTRY_VERIFY(box->seen);
    QCOMPARE(box->text, DebugSession::missingDebuggerMessage());
    QVERIFY(box->text.contains(QLatin1String("sudo apt install gdb")));
    QCOMPARE(debugger()->state(), DebugController::State::Idle);
    // Nothing was compiled, nothing else changed.
    QCOMPARE(messages(learner), QString());
}

QTEST_MAIN(TestDebugWindow)
#include "test_debugwindow.moc"
