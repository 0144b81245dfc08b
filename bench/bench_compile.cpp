// Compile of a small program through the real main window and page (save,
// stop loop, compiler run with live message window, result lines, to the
// page's report of its end) beside the same compiler run alone on the same
// file with the same arguments, best of 25 each: the window's overhead over
// fpc alone; F9 again after an edit, which saves first, and the save on its
// own. Then heavy
// compiler output: stand-in compilers printing 10,000,000 lines or one 10 MB
// line, through the page, through the compile job alone into a message
// window, through its console process alone, and piped into cat, best of 3
// each.
#include "pages/messages/MessageModel.h"
#include "pages/messages/MessageList.h"
#include "pages/PageWindow.h"
#include "build/CompileJob.h"
#include "editor/EditorControl.h"
#include "process/ConsoleProcess.h"
#include "process/OutputLines.h"
#include "app/MainWindow.h"

#include "BestTime.h"
#include "PageCompile.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr int kRounds = 25;

const char kSource[] = "program hello;\n"
                       "var i: integer;\n"
                       "begin\n"
                       "  for i := 1 to 3 do\n"
                       "    writeln('hello ', i);\n"
                       "end.\n";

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

// A compile by the asynchronous job into a message window, whose model is
// told of each change while the event loop repaints; the result.
int compileAsync(MessageList *list, const QString &compiler, const QString &source)
{
    MessageModel *lines = list->messageLines();
    CompileJob job(source, compiler);
    job.setOutput(&lines->lines());
    QObject::connect(&job, &CompileJob::linesCleared, lines, &MessageModel::linesCleared);
    QObject::connect(&job, &CompileJob::linesChanged, lines, &MessageModel::linesChanged);
    int result = -1;
    QEventLoop loop;
    QObject::connect(&job, &CompileJob::finished, &loop, [&](int code) {
        result = code;
        loop.quit();
    });
    job.start();
    loop.exec();
    return result;
}

// The compiler's output read into a store by the asynchronous process alone.
qsizetype runAsync(const QString &compiler, const QString &source)
{
    OutputLines output;
    ConsoleProcess process;
    process.setOutput(&output);
    QEventLoop loop;
    QObject::connect(&process, &ConsoleProcess::finished, &loop, &QEventLoop::quit);
    if (process.start(compiler, {source}))
        loop.exec();
    return output.byteSize();
}

// One heavy output: through the page, the compile job alone, its process
// alone, and the pipe.
bool heavyOutput(const PageCompile &bench, const QTemporaryDir &scratch, const char *what, const QString &folder)
{
    MainWindow *main = bench.window();
    const QString compiler = folder + QStringLiteral("/lib/rtl/fpc");
    const QString source = folder + QStringLiteral("/heavy.pas");
    {
        QFile f(source);
        if (!f.open(QIODevice::WriteOnly) || f.write(kSource) < 0)
            return false;
    }
    main->setProgramFolder(folder);
    // The page that shows the file, whether or not a window manager gave it
    // the focus.
    PageWindow *form = main->openFile(source);
    QCoreApplication::processEvents();
    if (!form)
        return false;
    // Best of a few rounds, each way in turn: a busy moment of a shared
    // machine then weighs on all alike.
    constexpr int kHeavyRounds = 3;
    MessageList *list = form->messageList();
    int code = -1;
    int asyncCode = -1;
    int lines = 0;
    int asyncLines = 0;
    qsizetype bytes = 0;
    double page = 1e300, job = 1e300, process = 1e300, piped = 1e300;
    for (int round = 0; round < kHeavyRounds; ++round) {
        page = std::min(page, msOf([&] { code = bench.f9(form); }));
        lines = list->messageLines()->count();
        list->messageLines()->clear();
        job = std::min(job, msOf([&] { asyncCode = compileAsync(list, compiler, source); }));
        asyncLines = list->messageLines()->count();
        list->messageLines()->clear();
        process = std::min(process, msOf([&] { bytes = runAsync(compiler, source); }));
        piped = std::min(piped, msOf([&] {
                             QProcess source;
                             QProcess cat;
                             source.setStandardOutputProcess(&cat);
                             cat.setStandardOutputFile(QStringLiteral("/dev/null"));
                             cat.start(QStringLiteral("cat"), {});
                             source.start(compiler, {scratch.path()});
                             source.waitForFinished(-1);
                             cat.waitForFinished(-1);
                         }));
    }
    std::printf("heavy output, %s (%.1f MB): compile through the page %.1f ms (%d message lines, result %d); "
                "compile job alone into a message window %.1f ms (%d message lines, result %d); console process "
                "alone %.1f ms; compiler | cat %.1f ms; page/pipe %.2fx, page/process %.2fx\n",
                what, bytes / 1e6, page, lines, code, job, asyncLines, asyncCode, process, piped, page / piped,
                page / process);
    form->closePage();
    QCoreApplication::processEvents();
    return code == 0 && asyncCode == 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir scratch;
    Best page;
    Best alone;
    Best edited;
    Best saveAlone;
    Best job;
    QStringList arguments;
    int lines = 0;
    bool heavy = false;
    {
        const PageCompile bench(scratch, QStringLiteral("hello.pas"), kSource);
        if (bench.compiler().isEmpty()) {
            std::printf("bench_compile: no Free Pascal compiler found\n");
            return 1;
        }
        if (!bench.ready()) {
            std::printf("bench_compile: the page did not open\n");
            return 1;
        }
        PageWindow *form = bench.page();
        const QString &compiler = bench.compiler();
        const QString &source = bench.source();
        arguments = bench.arguments();
        // The first compile saves the page's banner lines: from then on
        // all runs compile the same text.
        bench.f9();
        for (int round = 0; round < kRounds; ++round) {
            page.take([&] { return bench.f9() == 0; });
            alone.take([&] { return bench.compilerAlone() == 0; });
            // A key typed first: F9 saves the page, then compiles.
            form->editor()->setCaretPosition(BufferCoord{1, form->editor()->lineCount()});
            form->editor()->replaceSelection(QStringLiteral(" "));
            edited.take([&] { return form->isModified() && bench.f9() == 0 && !form->isModified(); });
            job.take([&] { return compileAsync(form->messageList(), compiler, source) == 0; });
        }
        lines = form->messageList()->messageLines()->count();
        // What the save adds to F9 after an edit: the save on its own.
        for (int round = 0; round < kRounds; ++round) {
            form->editor()->replaceSelection(QStringLiteral(" "));
            saveAlone.take([&] { return form->saveForCompile() && !form->isModified(); });
        }

        heavy = heavyOutput(bench, scratch, "10,000,000 lines",
                            fakeCompiler(scratch, QStringLiteral("lines"), "seq 1 10000000\n"))
                && heavyOutput(
                    bench, scratch, "one 10 MB line",
                    fakeCompiler(scratch, QStringLiteral("long"), "head -c 10000000 /dev/zero | tr '\\0' x\necho\n"));
    }

    std::printf("compile of %s through the page (save + compile, %d message lines): best of %d %.1f ms%s\n",
                "hello.pas", lines, kRounds, page.ms, page.ok ? "" : " (FAILED)");
    std::printf("fpc alone on the same file: best of %d %.1f ms%s\n", kRounds, alone.ms, alone.ok ? "" : " (FAILED)");
    std::printf("page overhead over fpc alone: %.1f ms\n", page.ms - alone.ms);
    std::printf("compile job, asynchronous, into the page's message window (no save): best of %d %.1f ms%s; "
                "overhead over fpc alone %.1f ms\n",
                kRounds, job.ms, job.ok ? "" : " (FAILED)", job.ms - alone.ms);
    std::printf("compile after an edit through the page (save + compile): best of %d %.1f ms%s\n", kRounds,
                edited.ms, edited.ok ? "" : " (FAILED)");
    std::printf("the save alone after an edit: best of %d %.1f ms%s\n", kRounds, saveAlone.ms,
                saveAlone.ok ? "" : " (FAILED)");
    const QString args = arguments.join(QLatin1Char(' '));
    std::printf("table: compile of hello.pas through the page (F9) | %.1f ms | floor: fpc %s alone %.1f ms | %.3fx "
                "(median of the rounds' ratios %.3fx) | goal: at most 1.05x: %s\n",
                page.ms, qPrintable(args), alone.ms, page.ms / alone.ms, medianRatio(page, alone),
                page.ms / alone.ms <= 1.05 ? "met" : "not met");
    // The save writes the file safely: its data reaches the disk before the
    // file replaces the old one and the compiler starts; the folder's sync
    // (the rename's own) runs beside the compiler.
    std::printf("table: F9 after an edit (the save included) | %.1f ms | floor: fpc %s alone %.1f ms; "
                "with the save alone %.1f ms | %.3fx (median of the rounds' ratios %.3fx; %.3fx of compiler + save) | "
                "goal: at most 1.05x: %s\n",
                edited.ms, qPrintable(args), alone.ms, alone.ms + saveAlone.ms, edited.ms / alone.ms,
                medianRatio(edited, alone), edited.ms / (alone.ms + saveAlone.ms),
                edited.ms / alone.ms <= 1.05 ? "met" : "not met");
    return page.ok && alone.ok && edited.ok && saveAlone.ok && job.ok && heavy ? 0 : 1;
}
