// Saves pictures of the program for the documentation:
//   korvane_screenshots <folder>  ->  main.png, compile-error.png,
//   runtime-terminal.png, runtime-page.png, debug-session.png,
//   memory-view.png, check.png, help.png, field-completion.png,
//   compiler-settings.png, about.png, donation.png, license.png, and three
//   mistakes explained where the compiler points elsewhere: mistake-case.png,
//   mistake-comment.png, mistake-header.png
//   korvane_screenshots <folder> <language>  ->  the window in that
//   language (de, ru): compile-error.<language>.png, debug-session.<language>.png
// Run under an X server (xvfb-run -a) with xterm installed; `make
// screenshots` does it all. It lies beside korvane-run and korvane-tty,
// which Run and the debugger need.
#include "app/about/AboutWindow.h"
#include "app/about/DonationWindow.h"
#include "app/about/LicenceWindow.h"
#include "app/settings/CompilerSettingsDialog.h"
#include "debugger/ui/DebugController.h"
#include "debugger/ui/DebugPanel.h"
#include "exercises/ui/CheckController.h"
#include "pages/messages/MessageList.h"
#include "pages/PageManager.h"
#include "pages/PageWindow.h"
#include "pages/messages/RunEndReporter.h"
#include "app/KorvaneProgram.h"
#include "app/MainWindow.h"
#include "app/Translations.h"
#include "desktop/Action.h"
#include "editor/EditorCompletion.h"
#include "editor/EditorControl.h"
#include "editor/EditorErrorLine.h"
#include "editor/EditorView.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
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
    MainWindow *main = nullptr;
    PageWindow *page = nullptr;

    bool open(const char *name, const QByteArray &text)
    {
        const QString source = dir.filePath(QString::fromLatin1(name));
        QFile f(source);
        if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
            return false;
        f.close();
        program = std::make_unique<KorvaneProgram>(QStringList{source});
        main = program->mainWindow();
        // The compiler lies below the build folder, where this tool lies.
        main->setProgramFolder(QCoreApplication::applicationDirPath());
        main->resize(900, 640);
        main->show();
        main->activateWindow();
        if (!QTest::qWaitForWindowExposed(main) || main->pageManager()->pageCount() == 0)
            return false;
        QTest::qWait(200);
        page = main->pageManager()->page(0);
        return true;
    }
    // F9; `back` selects the compiled page again (the first error may
    // have opened another one).
    void compile(bool back = true)
    {
        QSignalSpy compiled(page, &PageWindow::compileFinished);
        page->compileExecute();
        compiled.wait(60000);
        if (back)
            page->activate();
        // The compiler's own explanations come once its message file is read.
        QTest::qWait(500);
    }
    bool save(const QString &file)
    {
        // The waits above never let the event loop idle, where the status
        // bar's caret place is brought up to date: as it would.
        Action::updateAll();
        return saved(main->grab().save(file), file);
    }

    // Runs the page's program to the line holding `text`, then steps over it.
    bool pauseAfter(const QString &text, const QSize &size)
    {
        main->resize(size);
        page->activate();
        // The commands address the page the user works in; no window manager
        // may have made the window active.
        main->pageManager()->setCurrentPage(page);
        QTest::qWait(100);
        DebugController *debugger = main->debugger();
        QSignalSpy shown(debugger, &DebugController::snapshotShown);
        int line = 0;
        for (int i = 0; i < page->editor()->lineCount() && line == 0; ++i)
            if (page->editor()->line(i).contains(text))
                line = i + 1;
        page->editor()->setCaretPosition(BufferCoord{1, line});
        const auto pausedAfter = [&](void (DebugController::*command)()) {
            shown.clear();
            (debugger->*command)();
            return QTest::qWaitFor(
                [&] { return !shown.isEmpty() && debugger->state() == DebugController::State::Paused; }, 60000);
        };
        return pausedAfter(&DebugController::runToCursor) && pausedAfter(&DebugController::stepOver);
    }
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

// A mistake the compiler reports elsewhere than where it is: after F9 the
// caret stands at the mistake and the explanation names it. `others` are
// files written beside the program (a unit).
bool saveMistake(const QString &file, const char *name, const QByteArray &text,
                 const QList<QPair<QString, QByteArray>> &others = {})
{
    Bench bench;
    for (const auto &[other, bytes] : others) {
        QFile f(bench.dir.filePath(other));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return saved(false, file);
    }
    if (!bench.open(name, text))
        return saved(false, file);
    bench.compile(false);
    // The page of the file the mistake is in, as F9 showed it.
    PageManager *pages = bench.main->pageManager();
    for (int i = 0; i < pages->pageCount(); ++i)
        if (pages->page(i)->editor()->errorLine()->line() > 0)
            pages->page(i)->activate();
    QTest::qWait(200);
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

// A session paused at a breakpoint after a step, with the Debug panel: an
// array opened and the values the step changed highlighted.
bool saveDebugSession(const QString &file)
{
    Bench bench;
    const bool opened = bench.open(
        "marks.pas", "program Marks;\n\ntype\n  TPupil = record\n    Name: string[20];\n    Age: Integer;\n  end;\n\n"
                     "var\n  Scores: array[1..5] of Integer;\n  Pupil: TPupil;\n  Total, I: Integer;\n  Average: Double;\n"
                     "  Passed: Boolean;\n\nbegin\n  Pupil.Name := 'Ada';\n  Pupil.Age := 12;\n"
                     "  for I := 1 to 5 do\n    Scores[I] := I * 3 + 4;\n  Total := 0;\n  for I := 1 to 5 do\n"
                     "    Total := Total + Scores[I];\n  Average := Total / 5;\n  Passed := Average >= 10;\n"
                     "  writeln(Pupil.Name, ': ', Average:0:1);\nend.\n");
    if (!opened)
        return saved(false, file);
    DebugController *debugger = bench.main->debugger();
    debugger->panel()->addWatch(QStringLiteral("Total / 5"));
    if (!bench.pauseAfter(QStringLiteral("Average := Total"), QSize(1000, 760))) {
        std::printf("FAILED %s: the program did not pause\n", qPrintable(file));
        return false;
    }
    QTreeWidget *tree = debugger->panel()->variablesTree();
    const QList<QTreeWidgetItem *> scores = tree->findItems(QStringLiteral("Scores"), Qt::MatchRecursive);
    if (!scores.isEmpty())
        scores.first()->setExpanded(true);
    QTest::qWait(500);
    const bool ok = bench.save(file);
    debugger->stop();
    return ok;
}
// The example exercise checked with a learner's program that is wrong on
// one case: the Check panel with that case's outputs side by side.
bool saveCheck(const QString &file)
{
    Bench bench;
    const QString example = QStringLiteral(KORVANE_SOURCE_DIR "/examples/shopping-total");
    QDirIterator it(example, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString to = bench.dir.filePath(QStringLiteral("shopping-total") + from.mid(example.size()));
        QDir().mkpath(QFileInfo(to).absolutePath());
        QFile::copy(from, to);
    }
    if (!bench.open("shopping-total/anna.pas",
                    "program Shopping;\nvar\n  n, i, price, total, largest: Integer;\nbegin\n  ReadLn(n);\n"
                    "  total := 0;\n  largest := 0;\n  for i := 1 to n do\n  begin\n    ReadLn(price);\n"
                    "    total := total + price;\n    if price > largest then\n      largest := price;\n  end;\n"
                    "  WriteLn('Items: ', n);\n  if n = 4 then\n    WriteLn('Total:', total)\n  else\n"
                    "    WriteLn('Total: ', total);\n  WriteLn('Most expensive: ', largest);\nend.\n"))
        return saved(false, file);
    bench.main->resize(1000, 760);
    bench.main->pageManager()->setCurrentPage(bench.page);
    QSignalSpy finished(bench.main->checker(), &CheckController::finished);
    bench.main->checker()->check();
    if (!finished.wait(60000))
        return saved(false, file);
    QTest::qWait(300);
    return bench.save(file);
}

// A session paused in a linked list and a small tree, with the Memory view:
// boxes, arrows and nil marks, the node the step changed highlighted.
bool saveMemoryView(const QString &file)
{
    Bench bench;
    const bool opened = bench.open(
        "queue.pas", "program Queue;\n\ntype\n  PNode = ^TNode;\n  TNode = record\n    Name: string[10];\n"
                     "    Next: PNode;\n  end;\n\nvar\n  Head, Tail, Spare: PNode;\n\n"
                     "procedure Add(const Name: string);\nvar\n  Node: PNode;\nbegin\n  New(Node);\n"
                     "  Node^.Name := Name;\n  Node^.Next := nil;\n  if Head = nil then Head := Node else Tail^.Next := Node;\n"
                     "  Tail := Node;\nend;\n\nbegin\n  Head := nil;\n  Add('Ada');\n  Add('Ben');\n  Add('Cleo');\n"
                     "  Add('Dan');\n  Spare := nil;\n  Head^.Next^.Name := 'Bea';\n  writeln(Head^.Name);\nend.\n");
    if (!opened)
        return saved(false, file);
    DebugController *debugger = bench.main->debugger();
    debugger->panel()->setMemoryShown(true);
    if (!bench.pauseAfter(QStringLiteral("Head^.Next^.Name"), QSize(1200, 860))) {
        std::printf("FAILED %s: the program did not pause\n", qPrintable(file));
        return false;
    }
    QTest::qWait(800); // the picture is read after the variables
    const bool ok = bench.save(file);
    debugger->stop();
    return ok;
}

// The program's window as the screen shows it, with the popups over it
// (the completion list is a window of its own).
bool saveScreenOf(QWidget *window, const QString &file)
{
    QTest::qWait(300);
    const QRect r = window->frameGeometry();
    return saved(QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(file), file);
}

// Puts the caret of the page's editor just after the first `text`.
void caretAfter(PageWindow *page, const char *text)
{
    const QByteArray bytes = page->editor()->textBytes();
    const int at = int(bytes.indexOf(text)) + int(qstrlen(text));
    page->editor()->view()->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(at));
}

// F1 on IntToStr: the Help pane beside the editor with the reference's
// page and the learners' summary on top.
bool saveHelpPane(const QString &file)
{
    Bench bench;
    if (!bench.open("points.pas", "program Points;\n\nuses SysUtils;\n\nvar\n  Score: Integer;\n\nbegin\n"
                                  "  Score := 42;\n  writeln('You have ' + IntToStr(Score) + ' points');\nend.\n"))
        return saved(false, file);
    bench.main->resize(1200, 700);
    bench.page->activate();
    bench.main->pageManager()->setCurrentPage(bench.page);
    caretAfter(bench.page, "IntTo");
    bench.main->actHelpWord->trigger();
    QTest::qWait(300);
    return bench.save(file);
}

// "book." after a record variable: its fields, from the learner's code.
bool saveFieldCompletion(const QString &file)
{
    Bench bench;
    if (!bench.open("library.pas", "program Library;\n\ntype\n  TAuthor = record\n    Name: string;\n"
                                   "    Born: Integer;\n  end;\n  TBook = record\n    Title: string;\n"
                                   "    Pages: Integer;\n    Author: TAuthor;\n  end;\n\nvar\n  Book: TBook;\n\n"
                                   "begin\n  Book.Title := 'Dune';\n  \nend.\n"))
        return saved(false, file);
    bench.page->activate();
    EditorControl *editor = bench.page->editor();
    editor->setFocus();
    caretAfter(bench.page, "'Dune';\n  ");
    QTest::keyClicks(editor->textArea(), "Book.");
    if (!editor->completion()->isListShown())
        return saved(false, file);
    return saveScreenOf(bench.main, file);
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s <output folder> [de|ru]\n", argv[0]);
        return 2;
    }
    // Absolute: opening a file makes its folder the current one.
    const QDir out(QDir(QString::fromLocal8Bit(argv[1])).absolutePath());
    if (argc == 3) {
        // The window in a learner's language: the compiler then speaks it too.
        const QString language = QString::fromLocal8Bit(argv[2]);
        Translations translations;
        if (!Translations::languages().contains(language) || !translations.install(language)) {
            std::fprintf(stderr, "no translation for %s\n", argv[2]);
            return 2;
        }
        const QString suffix = QLatin1Char('.') + language + QStringLiteral(".png");
        bool ok = saveCompileError(out.filePath(QStringLiteral("compile-error") + suffix));
        ok = saveDebugSession(out.filePath(QStringLiteral("debug-session") + suffix)) && ok;
        return ok ? 0 : 1;
    }
    bool ok = saveWorkbench(out.filePath(QStringLiteral("main.png")));
    ok = saveDebugSession(out.filePath(QStringLiteral("debug-session.png"))) && ok;
    ok = saveMemoryView(out.filePath(QStringLiteral("memory-view.png"))) && ok;
    ok = saveCompileError(out.filePath(QStringLiteral("compile-error.png"))) && ok;
    ok = saveCheck(out.filePath(QStringLiteral("check.png"))) && ok;
    ok = saveHelpPane(out.filePath(QStringLiteral("help.png"))) && ok;
    ok = saveFieldCompletion(out.filePath(QStringLiteral("field-completion.png"))) && ok;
    ok = saveMistake(out.filePath(QStringLiteral("mistake-case.png")), "grades.pas",
                     "program grades;\nvar\n  mark: integer;\nbegin\n  readln(mark);\n  case mark of\n"
                     "    1: writeln('very good');\n    2: writeln('good');\n    6: writeln('failed');\n"
                     "  writeln('Thank you');\nend.\n")
         && ok;
    ok = saveMistake(out.filePath(QStringLiteral("mistake-comment.png")), "average.pas",
                     "program average;\nvar\n  a, b: integer;\nbegin\n  { read the two marks\n  readln(a, b);\n"
                     "  writeln('Average: ', (a + b) / 2:0:1);\nend.\n")
         && ok;
    ok = saveMistake(out.filePath(QStringLiteral("mistake-header.png")), "shapes.pas",
                     "program shapes;\nuses geometry;\nbegin\n  writeln(Area(2, 3):0:1);\nend.\n",
                     {{QStringLiteral("geometry.pas"),
                       "unit geometry;\ninterface\nfunction Area(w, h: real): real;\nimplementation\n"
                       "function Area(w: real): real;\nbegin\n  Area := w * w;\nend;\nend.\n"}})
         && ok;
    ok = saveRuntimeError(out.filePath(QStringLiteral("runtime-terminal.png")),
                          out.filePath(QStringLiteral("runtime-page.png")))
         && ok;
    // As a new settings file has them.
    CompilerSettingsDialog settings{CompilerSettings()};
    ok = save(settings, out.filePath(QStringLiteral("compiler-settings.png"))) && ok;
    LicenceWindow licence(nullptr);
    DonationWindow donation(nullptr);
    AboutWindow about(nullptr, &donation);
    // The About window first: showing it fills the donation window's note.
    ok = save(about, out.filePath(QStringLiteral("about.png")));
    ok = save(donation, out.filePath(QStringLiteral("donation.png"))) && ok;
    ok = save(licence, out.filePath(QStringLiteral("license.png"))) && ok;
    return ok ? 0 : 1;
}
