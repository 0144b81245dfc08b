// Saves pictures of the program for the documentation:
//   korvane_screenshots <folder>  ->  main.png, debug-session.png, about.png, donation.png, license.png
// Run under an X server (xvfb-run -a); `make screenshots` does it all.
#include "info/AboutWindow.h"
#include "info/DonationWindow.h"
#include "info/LicenceWindow.h"
#include "pages/DebugController.h"
#include "pages/DebugPanel.h"
#include "pages/PageFactory.h"
#include "pages/PageWindow.h"
#include "shell/KorvaneProgram.h"
#include "shell/Workbench.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <cstdio>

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
// Writes a source file into the folder; false when that failed.
bool writeSource(const QString &path, const QByteArray &text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

// Shows the workbench, compiling with the compiler below the build folder
// (one level above this tool); false when it did not show.
bool showWorkbench(Workbench *main)
{
    main->setProgramFolder(QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/..")).absolutePath());
    main->show();
    main->activateWindow();
    if (!QTest::qWaitForWindowExposed(main))
        return false;
    QTest::qWait(200);
    return true;
}

// The workbench with a program whose compile failed: the messages below the
// editor and the error line marked.
bool saveWorkbench(const QString &file)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("hello.pas"));
    if (!writeSource(source, "program hello;\n\nvar\n  count: integer;\n\nbegin\n  count := 3;\n"
                             "  writeln('Hello, world! ', count)\n  writeln('Bye')\nend.\n"))
        return false;
    KorvaneProgram program({source});
    Workbench *main = program.workbench();
    if (!showWorkbench(main))
        return false;
    if (main->pageFactory()->pageCount() > 0) {
        PageWindow *page = main->pageFactory()->page(0);
        QSignalSpy compiled(page, &PageWindow::compileFinished);
        page->compileExecute();
        compiled.wait(60000);
        page->activate();
    }
    QTest::qWait(300);
    const bool ok = main->grab().save(file);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(file));
    return ok;
}

// A session paused at a breakpoint after a step, with the Debug panel: an
// array opened and the values the step changed highlighted.
bool saveDebugSession(const QString &file)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("marks.pas"));
    const bool written = writeSource(
        source, "program Marks;\n\ntype\n  TPupil = record\n    Name: string[20];\n    Age: Integer;\n  end;\n\n"
                "var\n  Scores: array[1..5] of Integer;\n  Pupil: TPupil;\n  Total, I: Integer;\n  Average: Double;\n"
                "  Passed: Boolean;\n\nbegin\n  Pupil.Name := 'Ada';\n  Pupil.Age := 12;\n"
                "  for I := 1 to 5 do\n    Scores[I] := I * 3 + 4;\n  Total := 0;\n  for I := 1 to 5 do\n"
                "    Total := Total + Scores[I];\n  Average := Total / 5;\n  Passed := Average >= 10;\n"
                "  writeln(Pupil.Name, ': ', Average:0:1);\nend.\n");
    if (!written)
        return false;
    KorvaneProgram program({source});
    Workbench *main = program.workbench();
    main->resize(1000, 760);
    if (!showWorkbench(main) || main->pageFactory()->pageCount() == 0)
        return false;
    PageWindow *page = main->pageFactory()->page(0);
    page->activate();
    // The commands address the page the user works in; no window manager
    // may have made the window active.
    main->pageFactory()->setCurrentPage(page);
    QTest::qWait(100);
    DebugController *debugger = main->debugger();
    QSignalSpy shown(debugger, &DebugController::snapshotShown);
    // Run to the line after the sum (the banner lines put it lower down).
    int line = 0;
    for (int i = 0; i < page->editor()->lineCount() && line == 0; ++i)
        if (page->editor()->line(i).contains(QLatin1String("Average := Total")))
            line = i + 1;
    page->editor()->setCaretPosition(BufferCoord{1, line});
    debugger->panel()->addWatch(QStringLiteral("Total / 5"));
    const auto pausedAfter = [&](void (DebugController::*command)()) {
        shown.clear();
        (debugger->*command)();
        return QTest::qWaitFor([&] { return !shown.isEmpty() && debugger->state() == DebugController::State::Paused; },
                               60000);
    };
    if (!pausedAfter(&DebugController::runToCursor) || !pausedAfter(&DebugController::stepOver)) {
        std::printf("FAILED %s: the program did not pause\n", qPrintable(file));
        return false;
    }
    QTreeWidget *tree = debugger->panel()->variablesTree();
    const QList<QTreeWidgetItem *> scores = tree->findItems(QStringLiteral("Scores"), Qt::MatchRecursive);
    if (!scores.isEmpty())
        scores.first()->setExpanded(true);
    QTest::qWait(500);
    const bool ok = main->grab().save(file);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(file));
    debugger->stop();
    return ok;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    bool ok = saveWorkbench(out.filePath(QStringLiteral("main.png")));
    ok = saveDebugSession(out.filePath(QStringLiteral("debug-session.png"))) && ok;
    LicenceWindow licence(nullptr);
    DonationWindow donation(nullptr);
    AboutWindow about(nullptr, &donation);
    // The About window first: showing it fills the donation window's note.
    ok = save(about, out.filePath(QStringLiteral("about.png")));
    ok = save(donation, out.filePath(QStringLiteral("donation.png"))) && ok;
    ok = save(licence, out.filePath(QStringLiteral("license.png"))) && ok;
    return ok ? 0 : 1;
}
