// Compile of a small program through the real main window and page (save,
// stop loop, compiler run with live message window, result lines) beside
// the same compiler run alone on the same file, best of 7 each. Then heavy
// compiler output through the page: stand-in compilers printing 10,000,000
// lines or one 10 MB line, beside the console runner alone and a pipe into
// cat.
#include "pages/MessageLines.h"
#include "pages/MessageList.h"
#include "pages/PageDocument.h"
#include "pages/PageInterfaces.h"
#include "pages/PageWindow.h"
#include "process/ConsoleRunner.h"
#include "process/OutputLines.h"
#include "shell/KorvaneProgram.h"
#include "shell/Workbench.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr int kRounds = 7;

const char kSource[] = "program hello;\n"
                       "var i: integer;\n"
                       "begin\n"
                       "  for i := 1 to 3 do\n"
                       "    writeln('hello ', i);\n"
                       "end.\n";

// Best time of each of two runs, taken in turns so that a busy moment of a
// shared machine weighs on both alike.
struct Best {
    double ms = 1e300;
    bool ok = true;
    void take(const std::function<bool()> &run)
    {
        QElapsedTimer timer;
        timer.start();
        ok = run() && ok;
        ms = std::min(ms, timer.nsecsElapsed() / 1.0e6);
    }
};

// The folder below which lib/rtl/fpc lies: the build's link, else a link
// to the fpc of PATH in `scratch`.
QString compilerFolder(const QTemporaryDir &scratch)
{
    const QString build = qEnvironmentVariable("KORVANE_BUILD_DIR");
    if (!build.isEmpty() && QFileInfo(build + QStringLiteral("/lib/rtl/fpc")).isFile())
        return build;
    const QString fpc = QStandardPaths::findExecutable(QStringLiteral("fpc"));
    if (fpc.isEmpty())
        return {};
    const QString folder = scratch.filePath(QStringLiteral("program"));
    QDir().mkpath(folder + QStringLiteral("/lib/rtl"));
    return QFile::link(fpc, folder + QStringLiteral("/lib/rtl/fpc")) ? folder : QString();
}

// A program folder whose compiler is a shell script.
QString fakeCompiler(const QTemporaryDir &scratch, const QString &name, const QByteArray &script)
{
    const QString folder = scratch.filePath(name);
    QDir().mkpath(folder + QStringLiteral("/lib/rtl"));
    QFile f(folder + QStringLiteral("/lib/rtl/fpc"));
    if (!f.open(QIODevice::WriteOnly) || f.write("#!/bin/sh\n" + script) < 0)
        return {};
    f.close();
    f.setPermissions(f.permissions() | QFile::ExeOwner);
    return folder;
}

double msOf(const std::function<void()> &run)
{
    QElapsedTimer timer;
    timer.start();
    run();
    return timer.nsecsElapsed() / 1.0e6;
}

// One heavy output: through the page, the runner alone, and the pipe.
bool heavyOutput(Workbench *main, const QTemporaryDir &scratch, const char *what, const QString &folder)
{
    const QString compiler = folder + QStringLiteral("/lib/rtl/fpc");
    const QString source = folder + QStringLiteral("/heavy.pas");
    {
        QFile f(source);
        if (!f.open(QIODevice::WriteOnly) || f.write(kSource) < 0)
            return false;
    }
    main->setProgramFolder(folder);
    main->openFileInPage(source);
    QCoreApplication::processEvents();
    auto doc = std::dynamic_pointer_cast<PageDocument>(gActivePage);
    if (!doc || !doc->window())
        return false;
    int code = -1;
    const double page = msOf([&] { code = doc->compileExecute(); });
    const int lines = doc->window()->messageList()->messageLines()->count();
    doc->window()->messageList()->messageLines()->clear();
    qsizetype bytes = 0;
    const double runner = msOf([&] {
        OutputLines output;
        runConsoleApp(compiler, {source}, &output);
        bytes = output.byteSize();
    });
    const double piped = msOf([&] {
        QProcess source;
        QProcess cat;
        source.setStandardOutputProcess(&cat);
        cat.setStandardOutputFile(QStringLiteral("/dev/null"));
        cat.start(QStringLiteral("cat"), {});
        source.start(compiler, {scratch.path()});
        source.waitForFinished(-1);
        cat.waitForFinished(-1);
    });
    std::printf("heavy output, %s (%.1f MB): compile through the page %.1f ms (%d message lines, result %d); "
                "runner alone %.1f ms; compiler | cat %.1f ms; page/pipe %.2fx\n",
                what, bytes / 1e6, page, lines, code, runner, piped, page / piped);
    doc->close();
    QCoreApplication::processEvents();
    return code == 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir scratch;
    const QString folder = compilerFolder(scratch);
    if (!scratch.isValid() || folder.isEmpty()) {
        std::printf("bench_compile: no Free Pascal compiler found\n");
        return 1;
    }
    const QString compiler = folder + QStringLiteral("/lib/rtl/fpc");
    const QString source = scratch.filePath(QStringLiteral("hello.pas"));
    {
        QFile f(source);
        if (!f.open(QIODevice::WriteOnly) || f.write(kSource) < 0)
            return 1;
    }

    Best page;
    Best alone;
    int lines = 0;
    bool heavy = false;
    {
        KorvaneProgram program({});
        Workbench *main = program.workbench();
        main->show();
        main->setProgramFolder(folder);
        main->openFileInPage(source);
        QCoreApplication::processEvents();
        auto doc = gPageFactory && gPageFactory->pageCount() > 0
                       ? std::dynamic_pointer_cast<PageDocument>(gPageFactory->page(0))
                       : nullptr;
        if (!doc || !doc->window()) {
            std::printf("bench_compile: the page did not open\n");
            return 1;
        }
        // The first compile saves the page's banner lines: from then on
        // both runs compile the same text.
        for (int round = 0; round < kRounds; ++round) {
            page.take([&] { return doc->compileExecute() == 0; });
            alone.take([&] {
                QProcess fpc;
                fpc.setWorkingDirectory(scratch.path());
                fpc.setProcessChannelMode(QProcess::MergedChannels);
                fpc.start(compiler, {source});
                fpc.waitForFinished(-1);
                fpc.readAll();
                return fpc.exitStatus() == QProcess::NormalExit && fpc.exitCode() == 0;
            });
        }
        lines = doc->window()->messageList()->messageLines()->count();

        heavy = heavyOutput(main, scratch, "10,000,000 lines",
                            fakeCompiler(scratch, QStringLiteral("lines"), "seq 1 10000000\n"))
                && heavyOutput(
                    main, scratch, "one 10 MB line",
                    fakeCompiler(scratch, QStringLiteral("long"), "head -c 10000000 /dev/zero | tr '\\0' x\necho\n"));
    }
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    QFile::remove(exe.absolutePath() + QLatin1Char('/') + exe.completeBaseName() + QStringLiteral(".cfg"));

    std::printf("compile of %s through the page (save + compile, %d message lines): best of %d %.1f ms%s\n",
                "hello.pas", lines, kRounds, page.ms, page.ok ? "" : " (FAILED)");
    std::printf("fpc alone on the same file: best of %d %.1f ms%s\n", kRounds, alone.ms, alone.ok ? "" : " (FAILED)");
    std::printf("page overhead: %.1f ms\n", page.ms - alone.ms);
    std::printf("table: compile of hello.pas through the page (F9) | %.1f ms | floor: fpc alone %.1f ms | %.3fx | "
                "goal: at most 1.05x: %s\n",
                page.ms, alone.ms, page.ms / alone.ms, page.ms / alone.ms <= 1.05 ? "met" : "not met");
    return page.ok && alone.ok && heavy ? 0 : 1;
}
