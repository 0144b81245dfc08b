// Saves pictures of the program for the documentation:
//   korvane_screenshots <folder>  ->  main.png, compile-error.png,
//   runtime-terminal.png, runtime-page.png, about.png, donation.png,
//   license.png
// Run under an X server (xvfb-run -a) with xterm installed; `make
// screenshots` does it all. It lies beside korvane-run, which Run needs.
#include "info/AboutWindow.h"
#include "info/DonationWindow.h"
#include "info/LicenceWindow.h"
#include "pages/MessageList.h"
#include "pages/PageFactory.h"
#include "pages/PageWindow.h"
#include "pages/RunEndReporter.h"
#include "shell/KorvaneProgram.h"
#include "shell/Workbench.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include <cstdio>
#include <memory>

namespace {
bool save(QWidget &window, const QString &file)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    QTest::qWait(200); // let the window settle and paint
    const bool ok = window.grab().save(file);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(file));
    return ok;
}
bool saved(bool ok, const QString &file)
{
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(file));
    return ok;
}

// The workbench with one page holding `text` as `name` in a folder of its own.
struct Bench {
    QTemporaryDir dir;
    std::unique_ptr<KorvaneProgram> program;
    Workbench *main = nullptr;
    PageWindow *page = nullptr;

    bool open(const char *name, const QByteArray &text)
    {
        const QString source = dir.filePath(QString::fromLatin1(name));
        QFile f(source);
        if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
            return false;
        f.close();
        program = std::make_unique<KorvaneProgram>(QStringList{source});
        main = program->workbench();
        // The compiler lies below the build folder, where this tool lies.
        main->setProgramFolder(QCoreApplication::applicationDirPath());
        main->resize(900, 640);
        main->show();
        main->activateWindow();
        if (!QTest::qWaitForWindowExposed(main) || main->pageFactory()->pageCount() == 0)
            return false;
        QTest::qWait(200);
        page = main->pageFactory()->page(0);
        return true;
    }
    void compile()
    {
        QSignalSpy compiled(page, &PageWindow::compileFinished);
        page->compileExecute();
        compiled.wait(60000);
        page->activate();
        // The compiler's own explanations come once its message file is read.
        QTest::qWait(500);
    }
    bool save(const QString &file) { return saved(main->grab().save(file), file); }
};

// A compile that failed: the messages below the editor, the error line
// marked, the caret at the error.
bool saveWorkbench(const QString &file)
{
    Bench bench;
    if (!bench.open("hello.pas", "program hello;\n\nvar\n  count: integer;\n\nbegin\n  count := 3;\n"
                                 "  writeln('Hello, world! ', count)\n  writeln('Bye')\nend.\n"))
        return saved(false, file);
    bench.compile();
    return bench.save(file);
}

// A learner's mistake explained beside the messages.
bool saveCompileError(const QString &file)
{
    Bench bench;
    if (!bench.open("sum.pas", "program sum;\nvar\n  total, i: integer;\nbegin\n  total = 0;\n"
                               "  for i := 1 to 10 do\n    total := total + i;\n  writeln(total);\nend.\n"))
        return saved(false, file);
    bench.compile();
    return bench.save(file);
}

// A program that divides by zero: the terminal names the error at its
// line, and the page shows it as a message at its place, explained.
bool saveRuntimeError(const QString &terminalFile, const QString &pageFile)
{
    Bench bench;
    if (!bench.open("average.pas", "program average;\nvar\n  sum, count: integer;\nbegin\n  sum := 42;\n"
                                   "  count := 0;\n  writeln('Sum: ', sum);\n  writeln('Count: ', count);\n"
                                   "  writeln('Average: ', sum div count);\nend.\n"))
        return saved(false, terminalFile);
    QSignalSpy shown(bench.page->runEndReporter(), &RunEndReporter::shown);
    bench.page->runExecute();
    if (!shown.wait(60000))
        return saved(false, terminalFile);
    QTest::qWait(1000); // the terminal paints its last lines
    const bool terminal =
        saved(QGuiApplication::primaryScreen()->grabWindow(0, 0, 0, 900, 640).save(terminalFile), terminalFile);
    // The helper waits for Enter in its terminal: ending it closes both.
    const bool page = bench.save(pageFile);
    return terminal && page;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    // Absolute: opening a file makes its folder the current one.
    const QDir out(QDir(QString::fromLocal8Bit(argv[1])).absolutePath());
    bool ok = saveWorkbench(out.filePath(QStringLiteral("main.png")));
    ok = saveCompileError(out.filePath(QStringLiteral("compile-error.png"))) && ok;
    ok = saveRuntimeError(out.filePath(QStringLiteral("runtime-terminal.png")),
                          out.filePath(QStringLiteral("runtime-page.png")))
         && ok;
    LicenceWindow licence(nullptr);
    DonationWindow donation(nullptr);
    AboutWindow about(nullptr, &donation);
    // The About window first: showing it fills the donation window's note.
    ok = save(about, out.filePath(QStringLiteral("about.png")));
    ok = save(donation, out.filePath(QStringLiteral("donation.png"))) && ok;
    ok = save(licence, out.filePath(QStringLiteral("license.png"))) && ok;
    return ok ? 0 : 1;
}
