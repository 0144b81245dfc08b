// Explanations: asking the compiler where its message file lies (two runs
// of fpc, in the background), reading that file and the learners' file,
// turning every explanation into plain text; and korvane-run passing 100 MB
// of a program's output on, beside the program writing it alone. Best of 3.
#include "BestTime.h"

#include "build/CompilerLocation.h"
#include "explain/CompilerMessageFile.h"
#include "explain/LearnerExplanations.h"
#include "explain/MessageFileFinder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryFile>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kRounds = 3;

// Runs a program to its end with its output thrown away and a line of input.
void runQuietly(const QString &program, const QStringList &arguments, const QString &input)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.setStandardInputFile(input);
    process.start(program, arguments);
    process.waitForFinished(-1);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString build = qEnvironmentVariable("KORVANE_BUILD_DIR");
    const QString compiler = findCompiler(build);
    if (compiler.isEmpty()) {
        std::printf("explanations: no compiler\n");
        return 0;
    }

    QString messageFile;
    const double search = bestMs(kRounds, [&] {
        MessageFileFinder finder;
        QEventLoop loop;
        QObject::connect(&finder, &MessageFileFinder::finished, &loop, [&](const QString &, const QString &file) {
            messageFile = file;
            loop.quit();
        });
        finder.start(compiler);
        loop.exec();
    });
    CompilerMessageFile messages;
    const double load = bestMs(kRounds, [&] { messages.load(messageFile); });
    int characters = 0;
    const double convert = bestMs(kRounds, [&] {
        characters = 0;
        for (int number = 1; number < 20000; ++number)
            characters += int(messages.explanation(number).size());
    });
    LearnerExplanations learner;
    const QString learnerFile = build + QStringLiteral("/explanations.txt");
    const double learnerLoad = bestMs(kRounds, [&] { learner.load(learnerFile); });
    std::printf("explanations: message file found in %.1f ms (fpc -iV, fpc -PB), %d messages read in %.2f ms, "
                "all %d explanations made plain text in %.1f ms (%d characters); learners' file: %d explanations "
                "read in %.2f ms\n",
                search, messages.count(), load, messages.explainedCount(), convert, characters, learner.count(),
                learnerLoad);

    QTemporaryFile enter;
    enter.open();
    enter.write("\n");
    enter.close();
    const QStringList writer{QStringLiteral("-c"), QStringLiteral("head -c 104857600 /dev/zero")};
    const double alone = bestMs(kRounds, [&] { runQuietly(QStringLiteral("/bin/sh"), writer, enter.fileName()); });
    const double helped = bestMs(kRounds, [&] {
        runQuietly(build + QStringLiteral("/korvane-run"), QStringList{QStringLiteral("/bin/sh")} + writer,
                   enter.fileName());
    });
    std::printf("korvane-run: 100 MB of output passed on in %.0f ms (the program alone: %.0f ms)\n", helped, alone);
    return messages.count() > 0 ? 0 : 1;
}
