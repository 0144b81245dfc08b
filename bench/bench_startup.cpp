// Start-up time of the program to its first shown window (median of runs),
// beside a bare QScintilla editor started the same way in turns.
// Needs an X server (make bench runs under Xvfb).
#include "desktop/ProcessWindow.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::printf("startup: skipped (no X display)\n");
        return 0;
    }
    const QString program = qEnvironmentVariable("KORVANE_BUILD_DIR") + "/korvane";
    QTemporaryDir dir;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    // The floor in turns with the program: the bare Qt editor of the typing
    // benchmark, with no text, to its window.
    const QString bareEditor = qEnvironmentVariable("KORVANE_BUILD_DIR") + "/bench/korvane_bare_editor";
    auto firstWindow = [&](const QString &exe, const QStringList &args) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(dir.path());
        QElapsedTimer t;
        t.start();
        p.start(exe, args);
        const bool shown = p.waitForStarted() && raiseWindowOfProcess(p.processId(), 20000);
        const double elapsed = t.nsecsElapsed() / 1e6;
        p.terminate();
        if (!p.waitForFinished(5000)) {
            p.kill();
            p.waitForFinished(5000);
        }
        return shown ? elapsed : -1.0;
    };
    std::vector<double> ms, bare;
    for (int run = 0; run < 7; ++run) {
        const double korvane = firstWindow(program, {});
        if (korvane < 0) {
            std::printf("startup: the window did not show\n");
            return 1;
        }
        ms.push_back(korvane);
        const double client = firstWindow(bareEditor, {QStringLiteral("/dev/null")});
        if (client >= 0)
            bare.push_back(client);
    }
    std::sort(ms.begin(), ms.end());
    std::sort(bare.begin(), bare.end());
    const double median = ms[ms.size() / 2];
    std::printf("startup to first window: median %.1f ms (min %.1f, max %.1f, %zu runs)", median, ms.front(),
                ms.back(), ms.size());
    if (bare.empty())
        std::printf("; floor: the bare editor's window did not show\n");
    else
        std::printf("; floor: a bare QScintilla editor %.1f ms, %.2fx\n", bare[bare.size() / 2],
                    median / bare[bare.size() / 2]);
    return 0;
}
