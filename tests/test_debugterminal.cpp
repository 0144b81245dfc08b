// The terminal window of a debugged program: its helper reports the
// terminal's device, and the program it guards does not outlive the window
// (closed with the session, or with a killed IDE).
#include "TerminalRun.h"
#include "TestSupport.h"
#include "debugger/DebugSession.h"
#include "debugger/DebugTerminal.h"
#include "process/ProgramLauncher.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

class TestDebugTerminal : public QObject {
    Q_OBJECT
private slots:
    void reportsItsTerminalAndGuardsTheProgram()
    {
        // A real window is opened, so a machine without a display or an emulator skips this test.
        if (qEnvironmentVariableIsEmpty("DISPLAY") || terminalEmulatorPath().isEmpty())
            QSKIP("needs an X display and a terminal emulator");
        QVERIFY(!DebugTerminal::helperPath().isEmpty());
        QTemporaryDir dir;
        QProcess program; // stands in for gdb's child
        program.start(buildDir() + QStringLiteral("/tests/children/child_sleeper"),
                      {dir.filePath(QStringLiteral("pid")), QStringLiteral("60")});
        QVERIFY(program.waitForStarted());
        {
            DebugTerminal terminal;
            // Both spies are attached before start(), so a signal sent during the call is not
            // lost.
            QSignalSpy ready(&terminal, &DebugTerminal::ready);
            QSignalSpy failed(&terminal, &DebugTerminal::failed);
            terminal.start(QStringLiteral("sleeper"));
            QVERIFY(ready.wait(20000));
            QVERIFY(failed.isEmpty());
            QVERIFY2(ready.first().first().toString().startsWith(QLatin1String("/dev/pts/")),
                     qPrintable(ready.first().first().toString()));
            QSignalSpy guarding(&terminal, &DebugTerminal::guarding);
            // Guarding begins only after ready has been received. The answer has to name the same
            // process id, which shows that the helper took on this program.
            terminal.guard(program.processId());
            QVERIFY(guarding.wait(20000));
            QCOMPARE(guarding.first().first().toLongLong(), program.processId());
        }
        // The window went, and the program with it.
        QVERIFY(program.waitForFinished(20000));
        // QProcess reports death by a signal as CrashExit. A sleeper that had simply finished
        // would give NormalExit, so this proves that it was ended from outside.
        QCOMPARE(program.exitStatus(), QProcess::CrashExit);
    }

    void aSessionShowsItsProgramInATerminal()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY") || terminalEmulatorPath().isEmpty())
            QSKIP("needs an X display and a terminal emulator");
        const QString fpc = QStandardPaths::findExecutable(QStringLiteral("fpc"));
        if (fpc.isEmpty() || DebugSession::debuggerPath().isEmpty())
            QSKIP("needs fpc and gdb");
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("spinner.pas"));
        QVERIFY(QFile::copy(sourceDir() + QStringLiteral("/tests/fixtures/debug/spinner.pas"), source));
        QProcess compiler;
        compiler.setWorkingDirectory(dir.path());
        compiler.start(fpc, {QStringLiteral("-gw"), QStringLiteral("-gl"), QStringLiteral("-O-"), source});
        QVERIFY(compiler.waitForFinished(120000) && compiler.exitCode() == 0);

        qint64 gdb = -1;
        qint64 program = -1;
        {
            DebugSession session;
            QSignalSpy failed(&session, &DebugSession::failed);
            // No terminal given: the session opens its own.
            session.start({dir.filePath(QStringLiteral("spinner")), dir.path(), DebugSession::StartMode::Run, {}});
            // The id appears once gdb has started the program, which here includes waiting for the
            // window.
            QTRY_VERIFY_WITH_TIMEOUT(session.programProcessId() > 0, 20000);
            QVERIFY(failed.isEmpty());
            gdb = session.debuggerProcessId();
            program = session.programProcessId();
            // The program writes to the window's terminal.
            const QString out = QFile::symLinkTarget(QStringLiteral("/proc/%1/fd/1").arg(program));
            // On Linux this link names the file behind the program's standard output, so a
            // /dev/pts/ path proves that it is a terminal.
            QVERIFY2(out.startsWith(QLatin1String("/dev/pts/")), qPrintable(out));
            // The program has an id before the session counts it as running, and the interrupt
            // below needs the running state.
            QTRY_VERIFY_WITH_TIMEOUT(session.state() == DebugSession::State::Running, 20000);
            QSignalSpy paused(&session, &DebugSession::paused);
            session.interrupt();
            QVERIFY(paused.wait(20000));
            QCOMPARE(paused.first().first().value<PausePlace>().reason, PauseReason::Interrupted);
        }
        // The session was destroyed while paused, without a stop(), so its destructor has to end
        // both processes.
        QTRY_VERIFY_WITH_TIMEOUT(!processAlive(gdb) && !processAlive(program), 20000);
    }

    // The helper between the window and the program, with a pseudo terminal
    // of the test's as the window: the debugger's keys typed there go to the
    // IDE and never into the program's input, and gdb has nothing to say in
    // the program's terminal (it is the program's own, so gdb can make it
    // the program's controlling terminal).
    void theHelperKeepsTheDebuggersKeysAndGdbsWordsFromTheProgram()
    {
        const QString fpc = QStandardPaths::findExecutable(QStringLiteral("fpc"));
        if (fpc.isEmpty() || DebugSession::debuggerPath().isEmpty())
            QSKIP("needs fpc and gdb");
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("greeter.pas"));
        QVERIFY(QFile::copy(sourceDir() + QStringLiteral("/tests/fixtures/debug/greeter.pas"), source));
        QProcess compiler;
        compiler.setWorkingDirectory(dir.path());
        compiler.start(fpc, {QStringLiteral("-gw"), QStringLiteral("-gl"), QStringLiteral("-O-"), source});
        QVERIFY(compiler.waitForFinished(120000) && compiler.exitCode() == 0);

        QLocalServer ide;
        QVERIFY(ide.listen(dir.filePath(QStringLiteral("tty"))));
        TerminalRun window(DebugTerminal::helperPath(), {ide.fullServerName()});
        QVERIFY(window.started());
        QVERIFY(ide.waitForNewConnection(20000));
        QLocalSocket *helper = ide.nextPendingConnection();
        QByteArray said;
        const auto saidLine = [&](const QByteArray &line) {
            return QTest::qWaitFor(
                [&] {
                    said += helper->readAll();
                    return said.contains(line);
                },
                20000);
        };
        QVERIFY(saidLine("\n"));
        QVERIFY2(said.startsWith("tty /dev/pts/"), said.constData());
        const QString tty = QString::fromLatin1(said.mid(4, said.indexOf('\n') - 4));

        DebugSession session;
        QSignalSpy ended(&session, &DebugSession::programEnded);
        DebugSession::Launch launch;
        launch.program = dir.filePath(QStringLiteral("greeter"));
        launch.workingFolder = dir.path();
        launch.tty = tty;
        session.start(launch);
        QTRY_VERIFY_WITH_TIMEOUT(window.screen().contains("Name? "), 20000);
        // F8, Shift+F8, Ctrl+F2, Esc and F4 as xterm sends them, amid the name.
        QVERIFY(window.type("A\x1b[19~d\x1b[19;2~\x1b[1;5Q"));
        QVERIFY(saidLine("key Ctrl+F2\n"));
        QVERIFY(window.type("\x1b"));
        QVERIFY(saidLine("key Esc\n"));
        QVERIFY(window.type("a\x1bOS\r"));
        QVERIFY(ended.wait(20000));
        QVERIFY(saidLine("key F4\n"));
        QVERIFY2(said.contains("key F8\nkey Shift+F8\nkey Ctrl+F2\nkey Esc\nkey F4\n"), said.constData());
        QTRY_VERIFY_WITH_TIMEOUT(window.screen().contains("Hello, Ada!"), 20000);
        QVERIFY2(!window.screen().contains("GDB") && !window.screen().contains("warning"), window.screen().constData());
        // Nothing of those keys reached the program's terminal: its echo would show them.
        QVERIFY2(!window.screen().contains("[19") && !window.screen().contains("^["), window.screen().constData());
        helper->write("end Over. Press Enter to close.\n"); // the IDE's whole line
        helper->flush();
        QTRY_VERIFY_WITH_TIMEOUT(window.screen().contains("Over. Press Enter to close."), 20000);
        QVERIFY(window.type("\r"));
        QTRY_VERIFY_WITH_TIMEOUT(window.ended(), 20000);
    }

    void failsClearlyWithoutATerminal()
    {
        const QTemporaryDir empty;
        // An empty folder as PATH hides any installed terminal emulator from a search.
        const EnvironmentOverride path("PATH", empty.path().toLocal8Bit());
        DebugTerminal terminal;
        QSignalSpy failed(&terminal, &DebugTerminal::failed);
        terminal.start(QStringLiteral("x"));
        // No event loop runs in between, so start() has to report the failure before it returns,
        // and exactly once.
        QCOMPARE(failed.size(), 1);
        QVERIFY(failed.first().first().toString().contains(QLatin1String("xterm")));
    }
};

QTEST_GUILESS_MAIN(TestDebugTerminal)
#include "test_debugterminal.moc"
