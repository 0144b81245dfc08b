// Console runner throughput: 1,000,000 lines (50 MB) captured into the
// message window (its lines model and a shown list, updated and repainted
// every 50 ms as during a compile), beside the same bytes piped through cat
// to /dev/null; the peak memory of the capture over the idle program. The
// capture is the console process a compile uses, its model told of each
// report while the event loop repaints.
#include "BestTime.h"

#include "pages/messages/MessageModel.h"
#include "pages/messages/MessageList.h"
#include "process/ConsoleProcess.h"
#include "process/OutputLines.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kRounds = 3;
constexpr int kLines = 1000000;
constexpr double kOutputBytes = kLines * 50.0;

// A field of /proc/self/status (VmHWM, VmRSS) in MiB.
double statusMiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// The program's output into the window, as a compile hands it over: the
// model is told of each report (about every 50 ms), and the event loop
// repaints in between.
void captureIntoWindow(MessageList &list, const QString &program, const QStringList &arguments)
{
    MessageModel *lines = list.messageLines();
    lines->clear();
    ConsoleProcess process;
    process.setOutput(&lines->lines());
    QObject::connect(&process, &ConsoleProcess::linesChanged, lines, &MessageModel::linesChanged);
    QEventLoop loop;
    QObject::connect(&process, &ConsoleProcess::finished, &loop, &QEventLoop::quit);
    if (process.start(program, arguments))
        loop.exec();
}

// The output read and dropped by the process.
void drop(const QString &program, const QStringList &arguments)
{
    ConsoleProcess process;
    QEventLoop loop;
    QObject::connect(&process, &ConsoleProcess::finished, &loop, &QEventLoop::quit);
    if (process.start(program, arguments))
        loop.exec();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString generator = qEnvironmentVariable("KORVANE_BUILD_DIR") + QStringLiteral("/tests/children/child_lines");
    if (!QFile::exists(generator)) {
        std::printf("bench_console: %s missing (build the child programs first)\n", qPrintable(generator));
        return 1;
    }
    const QStringList arguments{QString::number(kLines)};

    MessageList list;
    list.resize(800, 200);
    list.show();
    QCoreApplication::processEvents();
    const double idle = statusMiB("VmRSS");

    qsizetype entries = 0;
    QString diagnostic;
    const double captured = bestMs(kRounds, [&] {
        captureIntoWindow(list, generator, arguments);
        entries = list.messageLines()->count();
        diagnostic = list.messageLines()->lineText(int(entries) - 1);
    });
    // The first round set the peak; later ones reuse what it freed.
    const double growth = statusMiB("VmHWM") - idle;
    list.messageLines()->clear();

    const double dropped = bestMs(kRounds, [&] { drop(generator, arguments); });

    const double piped = bestMs(kRounds, [&] {
        QProcess source;
        QProcess cat;
        source.setStandardOutputProcess(&cat);
        cat.setStandardOutputFile(QStringLiteral("/dev/null"));
        cat.start(QStringLiteral("cat"), {});
        source.start(generator, arguments);
        source.waitForFinished(-1);
        cat.waitForFinished(-1);
    });

    const double outputMiB = kOutputBytes / (1024.0 * 1024.0);
    std::printf("lines: %d of 50 bytes (%.1f MiB), best of %d runs\n", kLines, outputMiB, kRounds);
    std::printf("capture into the message window: %.1f ms, %lld entries\n", captured, static_cast<long long>(entries));
    std::printf("  last line: %s\n", qPrintable(diagnostic));
    std::printf("process without a list: %.1f ms\n", dropped);
    std::printf("generator | cat > /dev/null: %.1f ms\n", piped);
    std::printf("capture / cat pipe: %.2fx (goal at most 3x): %s\n", captured / piped,
                captured / piped <= 3 ? "met" : "not met");
    std::printf("peak memory of the capture over the idle program: %.1f MiB = %.2fx the output's bytes "
                "(goal at most 2x; idle %.1f MiB): %s\n",
                growth, growth / outputMiB, idle, growth / outputMiB <= 2 ? "met" : "not met");
    std::printf("table: capture 1,000,000 lines (50 MB) into the message window | %.1f ms, peak +%.1f MiB | "
                "floor: cat through a pipe %.1f ms | %.2fx, memory %.2fx the output | goal: at most 3x the pipe and "
                "2x the output's bytes: %s\n",
                captured, growth, piped, captured / piped, growth / outputMiB,
                captured / piped <= 3 && growth / outputMiB <= 2 ? "met" : "not met");
    return 0;
}
