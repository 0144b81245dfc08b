// A debug session on a program with 50 global variables of mixed types
// (integers, reals, strings, records, static and dynamic arrays), each row
// beside its floor measured in the same run: raw gdb given the very
// commands the session gave it (recorded through KORVANE_GDB_TRACE and
// replayed one by one, each waiting for its answer, as the session does).
//   - the session's start to its first paused line with all variables read;
//   - a step over with all 50 read;
//   - through the real window: F8 on an idle page (save, compile with debug
//     information, gdb, the terminal) to the first paused line with the
//     panel filled (floor: the compiler alone with the same arguments, then
//     raw gdb's start);
//   - a step with the Memory view open (the variables and the picture).
#include "debugger/ui/DebugController.h"
#include "debugger/ui/DebugPanel.h"
#include "pages/PageManager.h"
#include "pages/PageWindow.h"
#include "desktop/Action.h"
#include "debugger/DebugSession.h"
#include "app/KorvaneProgram.h"
#include "app/MainWindow.h"

#include <QApplication>
#include <QLabel>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

// The measured steps, together with the 3 unmeasured ones before them, must stay below the number
// of statement lines the generated loop runs, or the program ends in mid-measurement. One pass has
// 49 such lines and there are 1000 passes, so 43 steps leave ample room.
constexpr int kSteps = 40;
constexpr int kStarts = 5;

// Builds declarations and loop body side by side, so each variable declared also gets an
// assignment that uses K or a constant. The globals add up to 20 integers, 5 reals, 10 strings, 5
// records, 5 static arrays, 4 dynamic arrays and K itself: 50. Changing a loop's bound changes
// that total and the program's name no longer fits it.
QByteArray programText()
{
    QByteArray vars = "type TPair = record A, B: Integer; Name: AnsiString; end;\nvar\n";
    QByteArray body;
    for (int i = 0; i < 20; ++i) {
        vars += "  N" + QByteArray::number(i) + ": Integer;\n";
        body += "  N" + QByteArray::number(i) + " := K + " + QByteArray::number(i) + ";\n";
    }
    for (int i = 0; i < 5; ++i) {
        vars += "  R" + QByteArray::number(i) + ": Double;\n";
        body += "  R" + QByteArray::number(i) + " := K / 3;\n";
    }
    for (int i = 0; i < 10; ++i) {
        vars += "  S" + QByteArray::number(i) + ": AnsiString;\n";
        body += "  S" + QByteArray::number(i) + " := 'text';\n";
    }
    for (int i = 0; i < 5; ++i) {
        vars += "  P" + QByteArray::number(i) + ": TPair;\n";
        body += "  P" + QByteArray::number(i) + ".A := K; P" + QByteArray::number(i) + ".Name := 'pair';\n";
    }
    for (int i = 0; i < 5; ++i) {
        vars += "  A" + QByteArray::number(i) + ": array[1..10] of Integer;\n";
        // The index stays within 1..10: K = 9 gives 10 and K = 10 gives 1.
        body += "  A" + QByteArray::number(i) + "[1 + K mod 10] := K;\n";
    }
    for (int i = 0; i < 4; ++i) {
        vars += "  D" + QByteArray::number(i) + ": array of Integer;\n";
        // SetLength comes first in every pass because the array starts out empty; K mod 8 then
        // stays within its indexes 0..7.
        body += "  SetLength(D" + QByteArray::number(i) + ", 8); D" + QByteArray::number(i) + "[K mod 8] := K;\n";
    }
    vars += "  K: Integer;\n";
    return "program Fifty;\n{$mode objfpc}\n" + vars + "begin\n  for K := 1 to 1000 do begin\n" + body
           + "  end;\nend.\n";
}

// The commands a session sent gdb, from its trace: the arguments, then one
// list per part (the start, then each step), cut where a step began.
struct Trace {
    QStringList arguments;
    QList<QByteArrayList> parts;
};

Trace readTrace(const QString &path)
{
    QFile file(path);
    Trace trace;
    if (!file.open(QIODevice::ReadOnly))
        return trace;
    trace.parts.append(QByteArrayList());
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith("$ ")) {
            trace.arguments = QString::fromUtf8(line.mid(2)).split(QLatin1Char('\t'));
        } else if (line.startsWith("> ")) {
            const QByteArray command = line.mid(2);
            if (command == "-exec-next")
                trace.parts.append(QByteArrayList());
            trace.parts.last().append(command);
        }
    }
    return trace;
}

// gdb driven by hand: a command, then its answer (and the stop that follows
// a command that set the program running).
class RawGdb {
public:
    explicit RawGdb(const QStringList &arguments)
    {
        m_gdb.setProcessChannelMode(QProcess::SeparateChannels);
        m_gdb.start(arguments.value(0), arguments.mid(1));
        m_gdb.waitForStarted();
    }
    ~RawGdb()
    {
        m_gdb.kill();
        m_gdb.waitForFinished();
    }
    bool run(const QByteArray &command)
    {
        const QByteArray token = QByteArray::number(++m_token);
        m_gdb.write(token + command + '\n');
        bool running = false;
        for (;;) {
            const QByteArray line = nextLine();
            if (line.isNull())
                return false;
            if (line.startsWith(token + "^running"))
                running = true;
            else if (line.startsWith(token + '^') && !running)
                return true;
            else if (running && line.startsWith("*stopped"))
                return true;
        }
    }
    bool runAll(const QByteArrayList &commands)
    {
        for (const QByteArray &command : commands) {
            if (!run(command))
                return false;
        }
        return true;
    }

private:
    QByteArray nextLine()
    {
        for (;;) {
            const qsizetype end = m_buffer.indexOf('\n');
            if (end >= 0) {
                const QByteArray line = m_buffer.left(end);
                m_buffer.remove(0, end + 1);
                return line;
            }
            if (!m_gdb.waitForReadyRead(30000))
                return {};
            m_buffer += m_gdb.readAllStandardOutput();
            m_gdb.readAllStandardError();
        }
    }

    QProcess m_gdb;
    QByteArray m_buffer;
    qint64 m_token = 0;
};

// Times raw gdb given a trace's start, then each of its steps.
struct Floors {
    QList<double> starts;
    QList<double> steps;
};

Floors replay(const Trace &trace, int starts, int firstStep)
{
    Floors floors;
    for (int round = 0; round < starts && !trace.parts.isEmpty(); ++round) {
        QElapsedTimer timer;
        timer.start();
        RawGdb gdb(trace.arguments);
        if (!gdb.runAll(trace.parts.first()))
            return {};
        floors.starts << timer.nsecsElapsed() / 1e6;
        if (round > 0)
            continue;
        for (int i = 1; i < trace.parts.size(); ++i) {
            timer.restart();
            if (!gdb.runAll(trace.parts.at(i)))
                return {};
            if (i >= firstStep)
                floors.steps << timer.nsecsElapsed() / 1e6;
        }
    }
    return floors;
}

// Takes the list by value, so sorting leaves the caller's samples in the order they were measured.
// With an even count it returns the upper of the two middle values: for 40 steps, index 20, the
// 21st smallest. An empty list gives 0.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

void row(const char *what, const QList<double> &times, const QList<double> &floor)
{
    if (times.isEmpty() || floor.isEmpty() || times.contains(-1.0)) {
        std::printf("%s: not measured\n", what);
        return;
    }
    std::printf("%s: median %.1f ms, best %.1f ms (%lld runs); floor %.1f ms, ratio %.2f\n", what, median(times),
                *std::min_element(times.begin(), times.end()), static_cast<long long>(times.size()), median(floor),
                median(times) / median(floor));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString fpc = QStandardPaths::findExecutable(QStringLiteral("fpc"));
    if (fpc.isEmpty() || DebugSession::debuggerPath().isEmpty()) {
        std::printf("skipped: needs fpc and gdb\n");
        return 0;
    }
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("fifty.pas"));
    QFile file(source);
    if (!file.open(QIODevice::WriteOnly) || file.write(programText()) < 0)
        return 1;
    file.close();
    // The compiler alone, with the arguments a debug session compiles with.
    const QStringList debugArguments = {QStringLiteral("-gw"), QStringLiteral("-gl"), QStringLiteral("-O-"),
                                        QStringLiteral("-B"), source};
    QList<double> compiles;
    for (int i = 0; i < kStarts; ++i) {
        QProcess compiler;
        compiler.setWorkingDirectory(dir.path());
        QElapsedTimer timer;
        timer.start();
        compiler.start(fpc, debugArguments);
        if (!compiler.waitForFinished(120000) || compiler.exitCode() != 0) {
            std::printf("compile failed: %s\n", compiler.readAll().constData());
            return 1;
        }
        compiles << timer.nsecsElapsed() / 1e6;
    }
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
        return 1;
    const QString tty = QString::fromLocal8Bit(ptsname(master));

    // The session alone.
    const QString sessionTrace = dir.filePath(QStringLiteral("session.trace"));
    QList<double> starts;
    QList<double> steps;
    int variables = 0;
    for (int round = 0; round < kStarts; ++round) {
        qputenv("KORVANE_GDB_TRACE", round == 0 ? sessionTrace.toLocal8Bit() : QByteArray());
        DebugSession session;
        QSignalSpy inspected(&session, &DebugSession::inspected);
        QElapsedTimer timer;
        timer.start();
        session.start({dir.filePath(QStringLiteral("fifty")), dir.path(), DebugSession::StartMode::PauseAtStart, tty});
        if (!inspected.wait(30000)) {
            std::printf("no first pause\n");
            return 1;
        }
        starts << timer.nsecsElapsed() / 1e6;
        // Into the loop's body, where every variable has its value.
        for (int i = 0; i < 3; ++i) {
            session.stepOver();
            inspected.wait(30000);
        }
        variables = int(session.snapshot().globals.size());
        if (round > 0)
            continue;
        for (int i = 0; i < kSteps; ++i) {
            inspected.clear();
            timer.restart();
            session.stepOver();
            if (!inspected.wait(30000)) {
                std::printf("a step did not pause\n");
                return 1;
            }
            steps << timer.nsecsElapsed() / 1e6;
        }
        session.stop();
    }
    qputenv("KORVANE_GDB_TRACE", QByteArray());
    const Floors sessionFloors = replay(readTrace(sessionTrace), kStarts, 4);

    // Through the window, the Memory view open for the steps.
    QList<double> windowStarts;
    QList<double> windowSteps;
    Floors windowFloors;
    if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
        const QString windowTrace = dir.filePath(QStringLiteral("window.trace"));
        KorvaneProgram program({});
        MainWindow *main = program.mainWindow();
        main->show();
        // No compiler below this folder: fpc on PATH compiles.
        main->setProgramFolder(dir.path());
        main->openFileInPage(source);
        main->activateWindow();
        QCoreApplication::processEvents();
        if (main->pageManager()->pageCount() > 0) {
            main->pageManager()->page(0)->activate();
            // The commands address the page the user works in; no window
            // manager may have made the window active yet.
            main->pageManager()->setCurrentPage(main->pageManager()->page(0));
        }
        QCoreApplication::processEvents();
        DebugController *debugger = main->debugger();
        QSignalSpy shown(debugger, &DebugController::snapshotShown);
        std::unique_ptr<QSignalSpy> pictured;
        auto pressed = [&](Action *action) {
            shown.clear();
            if (pictured)
                pictured->clear();
            Action::updateAll();
            if (!action->isEnabled())
                return -1.0;
            QElapsedTimer timer;
            timer.start();
            action->trigger();
            if (shown.isEmpty() && !shown.wait(60000))
                return -1.0;
            if (pictured && pictured->isEmpty() && !pictured->wait(60000))
                return -1.0;
            return timer.nsecsElapsed() / 1e6;
        };
        for (int round = 0; round < kStarts; ++round) {
            qputenv("KORVANE_GDB_TRACE", round == 0 ? windowTrace.toLocal8Bit() : QByteArray());
            debugger->panel()->setMemoryShown(false);
            pictured.reset();
            const double ms = pressed(debugger->actStepOver);
            if (ms < 0) {
                std::printf("no first pause through the window: %s\n",
                            qPrintable(debugger->panel()->statusLabel()->text()));
                return 1;
            }
            windowStarts << ms;
            if (round == 0) {
                debugger->panel()->setMemoryShown(true);
                pictured = std::make_unique<QSignalSpy>(debugger->session(), &DebugSession::memoryRead);
                for (int i = 0; i < 3; ++i)
                    pressed(debugger->actStepOver);
                for (int i = 0; i < kSteps; ++i)
                    windowSteps << pressed(debugger->actStepOver);
                pictured.reset();
            }
            debugger->stop();
            // The next F8 starts a session once this one has ended.
            QElapsedTimer ending;
            ending.start();
            while (debugger->state() != DebugController::State::Idle && ending.elapsed() < 10000)
                QTest::qWait(5);
        }
        qputenv("KORVANE_GDB_TRACE", QByteArray());
        windowFloors = replay(readTrace(windowTrace), kStarts, 4);
    }
    ::close(master);
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    QFile::remove(exe.absolutePath() + QLatin1Char('/') + exe.completeBaseName() + QStringLiteral(".cfg"));

    std::printf("floor: the compiler alone (%s): median %.1f ms\n", qPrintable(debugArguments.mid(0, 4).join(u' ')),
                median(compiles));
    row("session start to the first paused line, variables read (floor: raw gdb, same commands)", starts,
        sessionFloors.starts);
    char what[200];
    std::snprintf(what, sizeof what, "step over with %d variables read (floor: raw gdb, same commands)", variables);
    row(what, steps, sessionFloors.steps);
    if (windowStarts.isEmpty()) {
        std::printf("through the window: skipped (needs an X display)\n");
        return 0;
    }
    QList<double> startFloor;
    for (double gdb : windowFloors.starts)
        startFloor << gdb + median(compiles);
    row("F8 on an idle page to the first paused line, panel filled (floor: the compiler alone, then raw gdb's start)",
        windowStarts, startFloor);
    std::snprintf(what, sizeof what,
                  "step over with the panel and the Memory view open (%d variables; floor: raw gdb, same commands)",
                  variables);
    row(what, windowSteps, windowFloors.steps);
    return windowSteps.contains(-1.0) ? 1 : 0;
}
