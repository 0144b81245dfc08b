// Explanations: asking the compiler where its message file lies (two runs
// of fpc, in the background), reading that file and the learners' file,
// turning every explanation into plain text; and korvane-run passing 100 MB
// of a program's output on. Each beside its floor in the same run: the same
// two runs of fpc one after the other, the files' bytes read and decoded,
// the program's output piped through cat. Best of 3.
#include "BestTime.h"

#include "build/CompilerLocation.h"
#include "explain/CompilerMessageFile.h"
#include "explain/LearnerExplanations.h"
#include "explain/MessageFileFinder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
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
    const double searchFloor = bestMs(kRounds, [&] {
        runQuietly(compiler, {QStringLiteral("-iV")}, QString());
        runQuietly(compiler, {QStringLiteral("-PB")}, QString());
    });
    // Reading a file's bytes and decoding them: what any reader of it does.
    const auto readText = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).size() : 0;
    };
    qsizetype messageChars = 0;
    const double loadFloor = bestMs(kRounds, [&] { messageChars = readText(messageFile); });
    const double learnerFloor = bestMs(kRounds, [&] { readText(learnerFile); });
    std::printf("table: compiler's message file found (fpc -iV, fpc -PB, in the background) | %.1f ms | floor: "
                "the same two runs of fpc alone %.1f ms | %.2fx\n",
                search, searchFloor, search / searchFloor);
    std::printf("table: compiler's message file read (%d messages) | %.2f ms | floor: its bytes read and decoded "
                "%.2f ms (%lld characters) | %.2fx\n",
                messages.count(), load, loadFloor, qlonglong(messageChars), load / loadFloor);
    std::printf("table: all %d explanations made plain text (%d characters) | %.1f ms | floor: the message file's "
                "bytes read and decoded %.2f ms | %.2fx\n",
                messages.explainedCount(), characters, convert, loadFloor, convert / loadFloor);
    std::printf("table: learners' file read (%d explanations) | %.2f ms | floor: its bytes read and decoded %.2f ms | "
                "%.2fx\n",
                learner.count(), learnerLoad, learnerFloor, learnerLoad / learnerFloor);

    QTemporaryFile enter;
    enter.open();
    enter.write("\n");
    enter.close();
    const QStringList writer{QStringLiteral("-c"), QStringLiteral("head -c 104857600 /dev/zero")};
    const double alone = bestMs(kRounds, [&] { runQuietly(QStringLiteral("/bin/sh"), writer, enter.fileName()); });
    // The same bytes passed on by a program that only copies them.
    const QStringList throughCat{QStringLiteral("-c"), QStringLiteral("head -c 104857600 /dev/zero | cat")};
    const double piped = bestMs(kRounds, [&] { runQuietly(QStringLiteral("/bin/sh"), throughCat, enter.fileName()); });
    const double helped = bestMs(kRounds, [&] {
        runQuietly(build + QStringLiteral("/korvane-run"), QStringList{QStringLiteral("/bin/sh")} + writer,
                   enter.fileName());
    });
    std::printf("table: korvane-run passing 100 MB of output on | %.0f ms | floor: the program | cat %.0f ms "
                "(the program alone %.0f ms) | %.2fx\n",
                helped, piped, alone, helped / piped);
    return messages.count() > 0 ? 0 : 1;
}
