// Start-up time of the program to its first shown window (median of runs).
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
    std::vector<double> ms;
    for (int run = 0; run < 7; ++run) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(dir.path());
        QElapsedTimer t;
        t.start();
        p.start(program, {});
        if (!p.waitForStarted() || !raiseWindowOfProcess(p.processId(), 20000)) {
            std::printf("startup: the window did not show\n");
            return 1;
        }
        ms.push_back(t.nsecsElapsed() / 1e6);
        p.terminate();
        p.waitForFinished(5000);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("startup to first window: median %.1f ms (min %.1f, max %.1f, %zu runs)\n", ms[ms.size() / 2],
                ms.front(), ms.back(), ms.size());
    return 0;
}
