// The keyboard stays with the learner while a program is debugged: tried on
// a real X display with a window manager (Xvfb and openbox, started by
// `make test`), the keys typed through the X server (xdotool) into whatever
// window has the focus, as a learner's would be.
#include "ProgramFixture.h"
#include "SessionProcesses.h"
#include "TestSupport.h"

#include "debugger/DebugSession.h"
#include "debugger/ui/DebugController.h"
#include "debugger/ui/DebugPanel.h"
#include "editor/EditorControl.h"
#include "editor/EditorDebugMarks.h"
#include "pages/messages/MessageLines.h"
#include "pages/messages/MessageList.h"
#include "pages/PageWindow.h"
#include "process/ProgramLauncher.h"
#include "app/MainWindow.h"

#include <QDockWidget>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QWindow>
#include <QtTest>

namespace {
constexpr int kWaitMs = 30000;

int lineOf(const QString &file, const QByteArray &marker) { return lineOfMarker(file, marker); }

// The window that has the keyboard, as the X server tells it.
QString focusedWindow()
{
    const std::optional<QByteArray> out = xdotool({QStringLiteral("getwindowfocus")});
    return out ? QString::fromLatin1(out->trimmed()) : QString();
}

QString focusedWindowName()
{
    const std::optional<QByteArray> out = xdotool({QStringLiteral("getwindowfocus"), QStringLiteral("getwindowname")});
    return out ? QString::fromUtf8(out->trimmed()) : QString();
}

// A key typed through the X server into the window that has the focus.
bool typeKey(const QString &keys) { return bool(xdotool({QStringLiteral("key"), keys})); }
} // namespace

class TestDebugKeys : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void stepKeysStepWhereverTheFocusIs();
    void compileWhilePausedEndsTheSessionFirst();

private:
    DebugController *debugger() const { return m_program.mainWindow()->debugger(); }
    PageWindow *open(const char *name);
    // Waits for a pause with its values shown after `press` ran.
    bool pauseAfter(const std::function<bool()> &press);
    int currentLine(PageWindow *page) const
    {
        return page->editor()->debugMarks()->currentLine() - page->unsavedBannerLines();
    }
    bool ideHasTheKeyboard() const;
    void noteProcesses();

    QTemporaryDir m_shared;
    QTemporaryDir m_dir;
    QString m_compilerFolder;
    ProgramFixture m_program;
    SessionProcesses m_processes;
};

void TestDebugKeys::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display (make test starts Xvfb)");
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("needs xdotool");
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
    if (!xprop.waitForFinished(5000) || !xprop.readAllStandardOutput().contains("window id"))
        QSKIP("needs a window manager (make test starts openbox)");
    QVERIFY(m_shared.isValid() && m_dir.isValid());
    m_compilerFolder = compilerFolder(m_shared.filePath(QStringLiteral("program")));
    if (DebugSession::debuggerPath().isEmpty() || m_compilerFolder.isEmpty() || terminalEmulatorPath().isEmpty())
        QSKIP("needs gdb, fpc and a terminal emulator");
    const QDir fixtures(sourceDir() + QStringLiteral("/tests/fixtures/debug"));
    for (const QString &file : fixtures.entryList({QStringLiteral("*.pas")}))
        QVERIFY(QFile::copy(fixtures.filePath(file), m_dir.filePath(file)));
}

void TestDebugKeys::init()
{
    m_processes.clear();
    MainWindow *m = m_program.start();
    m->setProgramFolder(m_compilerFolder);
    QTRY_VERIFY_WITH_TIMEOUT(m->isActiveWindow(), 5000);
}

void TestDebugKeys::cleanup()
{
    noteProcesses();
    m_program.stop();
    // Whatever happened, nothing of the session runs on.
    const qint64 left = m_processes.stillRunning(kWaitMs);
    QVERIFY2(left < 0, qPrintable(QStringLiteral("process %1 still runs").arg(left)));
}

void TestDebugKeys::noteProcesses() { m_processes.note(debugger()); }

PageWindow *TestDebugKeys::open(const char *name)
{
    m_program.mainWindow()->openFileInPage(m_dir.filePath(QLatin1String(name)));
    settle();
    PageWindow *page = ProgramFixture::activePageWindow();
    if (page)
        page->editor()->textArea()->setFocus();
    return page;
}

bool TestDebugKeys::pauseAfter(const std::function<bool()> &press)
{
    QSignalSpy shown(debugger(), &DebugController::snapshotShown);
    if (!press())
        return false;
    const bool ok = QTest::qWaitFor(
        [&] { return !shown.isEmpty() && debugger()->state() == DebugController::State::Paused; }, kWaitMs);
    noteProcesses();
    if (!ok)
        qWarning() << "no pause; status" << debugger()->panel()->statusLabel()->text();
    return ok;
}

bool TestDebugKeys::ideHasTheKeyboard() const
{
    // The frame's window or the main window itself, whichever the X server names.
    const QString focused = focusedWindow();
    MainWindow *m = m_program.mainWindow();
    return m->isActiveWindow() && !focused.isEmpty() && focused.toULongLong() != 0
           && QApplication::focusWidget() && QApplication::focusWidget()->window() == m;
}

void TestDebugKeys::stepKeysStepWhereverTheFocusIs()
{
    PageWindow *page = open("keys.pas");
    QVERIFY(page);
    const QString file = page->fileName();
    // F8 with no session starts one; the editor keeps the keyboard, though
    // the program's terminal opened meanwhile.
    QVERIFY(pauseAfter([] { return typeKey(QStringLiteral("F8")); }));
    QCOMPARE(currentLine(page), lineOf(file, "{ first statement }"));
    QTRY_VERIFY_WITH_TIMEOUT(ideHasTheKeyboard(), 5000);
    // Three F8 step three lines.
    for (int i = 0; i < 3; ++i)
        QVERIFY(pauseAfter([] { return typeKey(QStringLiteral("F8")); }));
    QCOMPARE(currentLine(page), lineOf(file, "{ after three steps }"));
    QVERIFY(ideHasTheKeyboard());
    // The status bar says where it paused, as the panel does, once the
    // window has seen the caret go along with the arrow.
    QTest::qWait(100);
    QCOMPARE(m_program.mainWindow()->panelText(3), debugger()->panel()->statusLabel()->text());

    // F8 typed in the program's terminal steps too, and the keyboard comes back.
    const std::optional<QByteArray> found = xdotool({QStringLiteral("search"), QStringLiteral("--sync"),
                                                     QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                                     QStringLiteral("keys \\(debugging\\)")});
    QVERIFY(found);
    const QString window = QString::fromLatin1(found->trimmed().split('\n').value(0));
    QVERIFY(pauseAfter([&] { return pressKeys(window, QStringLiteral("F8")); }));
    QCOMPARE(currentLine(page), lineOf(file, "{ reads a line }"));
    QTRY_VERIFY_WITH_TIMEOUT(ideHasTheKeyboard(), 5000);

    // Over the read: the program waits, and the status says so.
    QVERIFY(typeKey(QStringLiteral("F8")));
    QTRY_VERIFY_WITH_TIMEOUT(debugger()->session()->waitsForInput(), kWaitMs);
    QTRY_VERIFY(debugger()->panel()->statusLabel()->text().contains(QLatin1String("waits for input")));
    // The terminal has the keyboard now: what the learner types goes there.
    QTRY_COMPARE_WITH_TIMEOUT(focusedWindowName(), QStringLiteral("keys (debugging)"), 5000);
    QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), QStringLiteral("Ad")}));
    // A debug key typed there goes nowhere near its input, and the keyboard
    // comes back to the editor; the rest of the line typed in the terminal
    // reaches the program.
    QVERIFY(typeKey(QStringLiteral("F7")));
    QTRY_VERIFY_WITH_TIMEOUT(ideHasTheKeyboard(), 5000);
    QVERIFY(pressKeys(window, QStringLiteral("F8")));
    QVERIFY(pauseAfter([&] { return typeText(window, QStringLiteral("a\n")); }));
    QCOMPARE(currentLine(page), lineOf(file, "{ after the read }"));
    const QList<QTreeWidgetItem *> line =
        debugger()->panel()->variablesTree()->findItems(QStringLiteral("line"), Qt::MatchExactly | Qt::MatchRecursive);
    QVERIFY(!line.isEmpty());
    QCOMPARE(line.first()->text(1), QStringLiteral("'Ada'"));
    QTRY_VERIFY_WITH_TIMEOUT(ideHasTheKeyboard(), 5000);
    QVERIFY(!page->editor()->isModified()); // no key reached the text either
}

void TestDebugKeys::compileWhilePausedEndsTheSessionFirst()
{
    PageWindow *page = open("keys.pas");
    QVERIFY(page);
    QVERIFY(pauseAfter([] { return typeKey(QStringLiteral("F8")); }));
    QVERIFY(pauseAfter([] { return typeKey(QStringLiteral("F8")); }));
    DebugSession *session = debugger()->session();
    const qint64 gdb = session->debuggerProcessId();
    const qint64 program = session->programProcessId();
    QVERIFY(gdb > 0 && program > 0);
    QTRY_VERIFY_WITH_TIMEOUT(ideHasTheKeyboard(), 5000);
    // F9 while paused: the session ends, then the page compiles.
    QSignalSpy compiled(page, &PageWindow::compileFinished);
    QVERIFY(typeKey(QStringLiteral("F9")));
    QVERIFY(compiled.wait(kWaitMs));
    QVERIFY(typeKey(QStringLiteral("ctrl+F2")));
    QTRY_VERIFY_WITH_TIMEOUT(!processAlive(gdb) && !processAlive(program), kWaitMs);
    // No zombie of the program is left either (its parent, gdb, is gone).
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(QStringLiteral("/proc/%1").arg(program))
                                 || !readFileBytes(QStringLiteral("/proc/%1/stat").arg(program)).contains(") Z"),
                             kWaitMs);
    QCOMPARE(debugger()->state(), DebugController::State::Idle);
    QVERIFY(!m_program.mainWindow()->debugDock()->isVisible());
    QCOMPARE(page->editor()->debugMarks()->currentLine(), 0);
    // Back to editing, and a new session starts as the first did.
    QVERIFY(pauseAfter([] { return typeKey(QStringLiteral("F8")); }));
    QCOMPARE(currentLine(page), lineOf(page->fileName(), "{ first statement }"));
}

QTEST_MAIN(TestDebugKeys)
#include "test_debugkeys.moc"
