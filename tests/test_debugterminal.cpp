// The terminal window of a debugged program: its helper reports the
// terminal's device, and the program it guards does not outlive the window
// (closed with the session, or with a killed IDE).
#include "TestSupport.h"
#include "debugger/DebugSession.h"
#include "debugger/DebugTerminal.h"
#include "process/ProgramLauncher.h"

#include <QFile>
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
            QSignalSpy ready(&terminal, &DebugTerminal::ready);
            QSignalSpy failed(&terminal, &DebugTerminal::failed);
            terminal.start(QStringLiteral("sleeper"));
            QVERIFY(ready.wait(20000));
            QVERIFY(failed.isEmpty());
            QVERIFY2(ready.first().first().toString().startsWith(QLatin1String("/dev/pts/")),
                     qPrintable(ready.first().first().toString()));
            QSignalSpy guarding(&terminal, &DebugTerminal::guarding);
            terminal.guard(program.processId());
            QVERIFY(guarding.wait(20000));
            QCOMPARE(guarding.first().first().toLongLong(), program.processId());
        }
        // The window went, and the program with it.
        QVERIFY(program.waitForFinished(20000));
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
            QTRY_VERIFY_WITH_TIMEOUT(session.programProcessId() > 0, 20000);
            QVERIFY(failed.isEmpty());
            gdb = session.debuggerProcessId();
            program = session.programProcessId();
            // The program writes to the window's terminal.
            const QString out = QFile::symLinkTarget(QStringLiteral("/proc/%1/fd/1").arg(program));
            QVERIFY2(out.startsWith(QLatin1String("/dev/pts/")), qPrintable(out));
            QTRY_VERIFY_WITH_TIMEOUT(session.state() == DebugSession::State::Running, 20000);
            QSignalSpy paused(&session, &DebugSession::paused);
            session.interrupt();
            QVERIFY(paused.wait(20000));
            QCOMPARE(paused.first().first().value<PausePlace>().reason, PauseReason::Interrupted);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!processAlive(gdb) && !processAlive(program), 20000);
    }

    void failsClearlyWithoutATerminal()
    {
        const QTemporaryDir empty;
        const EnvironmentOverride path("PATH", empty.path().toLocal8Bit());
        DebugTerminal terminal;
        QSignalSpy failed(&terminal, &DebugTerminal::failed);
        terminal.start(QStringLiteral("x"));
        QCOMPARE(failed.size(), 1);
        QVERIFY(failed.first().first().toString().contains(QLatin1String("xterm")));
    }
};

QTEST_GUILESS_MAIN(TestDebugTerminal)
#include "test_debugterminal.moc"
