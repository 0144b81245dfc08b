// Compile of a small program through the real main window and page (save,
// stop loop, compiler run with live message window, result lines) beside
// the same compiler run alone on the same file, best of 3 each.
#include "pages/MessageLines.h"
#include "pages/MessageList.h"
#include "pages/PageDocument.h"
#include "pages/PageInterfaces.h"
#include "pages/PageWindow.h"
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

constexpr int kRounds = 3;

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
    }
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    QFile::remove(exe.absolutePath() + QLatin1Char('/') + exe.completeBaseName() + QStringLiteral(".cfg"));

    std::printf("compile of %s through the page (save + compile, %d message lines): best of %d %.1f ms%s\n",
                "hello.pas", lines, kRounds, page.ms, page.ok ? "" : " (FAILED)");
    std::printf("fpc alone on the same file: best of %d %.1f ms%s\n", kRounds, alone.ms, alone.ok ? "" : " (FAILED)");
    std::printf("page overhead: %.1f ms\n", page.ms - alone.ms);
    return page.ok && alone.ok ? 0 : 1;
}
