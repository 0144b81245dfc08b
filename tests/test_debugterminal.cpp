// The terminal window of a debugged program: its helper reports the
// terminal's device, and the program it guards does not outlive the window
// (closed with the session, or with a killed IDE).
#include "TestSupport.h"
#include "process/DebugTerminal.h"
#include "process/ProgramLauncher.h"

#include <QProcess>
#include <QSignalSpy>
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
