// Console runner throughput: 1,000,000 lines (50 MB) captured into a list,
// beside the same bytes piped through cat to /dev/null.
#include "process/ConsoleRunner.h"
#include "process/OutputLines.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kRounds = 3;
const QString kLineCount = QStringLiteral("1000000");

// Peak resident memory of this process so far, in MiB.
double peakRssMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

double bestMs(const std::function<void()> &run)
{
    double best = 1e300;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        run();
        best = std::min(best, timer.nsecsElapsed() / 1.0e6);
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString generator = qEnvironmentVariable("KORVANE_BUILD_DIR") + QStringLiteral("/tests/children/child_lines");
    if (!QFile::exists(generator)) {
        std::printf("bench_console: %s missing (build the child programs first)\n", qPrintable(generator));
        return 1;
    }

    QString diagnostic;
    qsizetype entries = 0;
    const double captured = bestMs([&] {
        OutputLines output;
        runConsoleApp(generator, {kLineCount}, &output);
        entries = output.count();
        diagnostic = output.text(output.count() - 1);
    });
    const double peak = peakRssMiB();

    const double dropped = bestMs([&] { runConsoleApp(generator, {kLineCount}, nullptr); });

    const double piped = bestMs([&] {
        QProcess source;
        QProcess cat;
        source.setStandardOutputProcess(&cat);
        cat.setStandardOutputFile(QStringLiteral("/dev/null"));
        cat.start(QStringLiteral("cat"), {});
        source.start(generator, {kLineCount});
        source.waitForFinished(-1);
        cat.waitForFinished(-1);
    });

    std::printf("lines: 1000000 of 50 bytes (50 MB), best of %d runs\n", kRounds);
    std::printf("RunConsoleApp into a list: %.1f ms, %lld entries, peak RSS %.1f MiB\n", captured,
                static_cast<long long>(entries), peak);
    std::printf("  last line: %s\n", qPrintable(diagnostic));
    std::printf("RunConsoleApp without a list: %.1f ms\n", dropped);
    std::printf("generator | cat > /dev/null: %.1f ms\n", piped);
    std::printf("list capture / cat pipe: %.2fx\n", captured / piped);
    return 0;
}
