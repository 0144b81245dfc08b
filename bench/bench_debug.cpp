// A debug session on a program with 50 global variables of mixed types
// (integers, reals, strings, records, static and dynamic arrays): the time
// from the session's start to its first paused line with all variables read,
// and per step over with all 50 read and shown again (goal: under 50 ms).
// Then the same through the real window: from F8 on an idle page (save,
// compile with debug information, gdb, the terminal) to the first paused
// line with the variables panel filled, and per step with the panel open.
#include "debugger/ui/DebugController.h"
#include "pages/PageManager.h"
#include "pages/PageWindow.h"
#include "desktop/Action.h"
#include "debugger/DebugSession.h"
#include "app/KorvaneProgram.h"
#include "app/MainWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

constexpr int kSteps = 40;
constexpr int kStarts = 5;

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
        body += "  A" + QByteArray::number(i) + "[1 + K mod 10] := K;\n";
    }
    for (int i = 0; i < 4; ++i) {
        vars += "  D" + QByteArray::number(i) + ": array of Integer;\n";
        body += "  SetLength(D" + QByteArray::number(i) + ", 8); D" + QByteArray::number(i) + "[K mod 8] := K;\n";
    }
    vars += "  K: Integer;\n";
    return "program Fifty;\n{$mode objfpc}\n" + vars + "begin\n  for K := 1 to 1000 do begin\n" + body
           + "  end;\nend.\n";
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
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
    QProcess compiler;
    compiler.setWorkingDirectory(dir.path());
    compiler.start(fpc, {QStringLiteral("-gw"), QStringLiteral("-gl"), QStringLiteral("-O-"), source});
    if (!compiler.waitForFinished(120000) || compiler.exitCode() != 0) {
        std::printf("compile failed: %s\n", compiler.readAll().constData());
        return 1;
    }
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
        return 1;
    const QString tty = QString::fromLocal8Bit(ptsname(master));

    QList<double> starts;
    QList<double> steps;
    int variables = 0;
    for (int round = 0; round < kStarts; ++round) {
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
    ::close(master);
    // Through the window.
    QList<double> windowStarts;
    QList<double> windowSteps;
    if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
        KorvaneProgram program({});
        MainWindow *main = program.mainWindow();
        main->show();
        // No compiler below this folder: fpc on PATH compiles.
        main->setProgramFolder(dir.path());
        main->openFileInPage(source);
        main->activateWindow();
        QCoreApplication::processEvents();
        if (main->pageManager()->pageCount() > 0)
            main->pageManager()->page(0)->activate();
        QCoreApplication::processEvents();
        DebugController *debugger = main->debugger();
        QSignalSpy shown(debugger, &DebugController::snapshotShown);
        auto pressed = [&](Action *action) {
            shown.clear();
            Action::updateAll();
            if (!action->isEnabled())
                return -1.0;
            QElapsedTimer timer;
            timer.start();
            action->trigger();
            if (shown.isEmpty() && !shown.wait(60000))
                return -1.0;
            return timer.nsecsElapsed() / 1e6;
        };
        for (int round = 0; round < kStarts; ++round) {
            const double ms = pressed(debugger->actStepOver);
            if (ms < 0) {
                std::printf("no first pause through the window\n");
                return 1;
            }
            windowStarts << ms;
            if (round == 0) {
                for (int i = 0; i < 3; ++i)
                    pressed(debugger->actStepOver);
                for (int i = 0; i < kSteps; ++i)
                    windowSteps << pressed(debugger->actStepOver);
            }
            debugger->stop();
            QCoreApplication::processEvents();
        }
    }
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    QFile::remove(exe.absolutePath() + QLatin1Char('/') + exe.completeBaseName() + QStringLiteral(".cfg"));

    std::printf("start to the first paused line, variables read: median %.1f ms, best %.1f ms (%d starts)\n",
                median(starts), *std::min_element(starts.begin(), starts.end()), kStarts);
    std::printf("step over with %d variables read: median %.1f ms, best %.1f ms, worst %.1f ms (%d steps)\n", variables,
                median(steps), *std::min_element(steps.begin(), steps.end()),
                *std::max_element(steps.begin(), steps.end()), kSteps);
    if (windowStarts.isEmpty() || windowSteps.isEmpty() || windowSteps.contains(-1.0)) {
        std::printf("through the window: skipped (needs an X display) or a step did not pause\n");
        return windowStarts.isEmpty() ? 0 : 1;
    }
    std::printf("F8 on an idle page to the first paused line, panel filled (save, compile, gdb, terminal): "
                "median %.1f ms, best %.1f ms (%d starts)\n",
                median(windowStarts), *std::min_element(windowStarts.begin(), windowStarts.end()), kStarts);
    std::printf("step over with the variables panel open (%d variables shown): median %.1f ms, best %.1f ms, "
                "worst %.1f ms (%d steps)\n",
                variables, median(windowSteps), *std::min_element(windowSteps.begin(), windowSteps.end()),
                *std::max_element(windowSteps.begin(), windowSteps.end()), kSteps);
    return 0;
}
