// F9 on a 30-line program with a learner's mistake (a case without its
// end, which the compiler reports four lines further down), through the
// real main window and page, to its explanation shown beside the message
// and the caret at the mistake; beside the compiler alone on the same file
// with the page's arguments, best of 15 each, taken in turns. Then the share of
// the diagnosis itself (the page's sources gathered, the mistake found and
// its explanation filled in), best of 200, and the compile job alone (no
// page, no window), which tells where the rest of F9's time goes.
#include "pages/messages/MessageModel.h"
#include "pages/messages/MessageList.h"
#include "pages/messages/PageSources.h"
#include "pages/PageWindow.h"
#include "app/MainWindow.h"
#include "build/CompilerMessage.h"
#include "editor/EditorControl.h"
#include "build/CompileJob.h"
#include "process/OutputLines.h"
#include "explain/ExplanationCatalogue.h"
#include "explain/SourceFiles.h"

#include "BestTime.h"
#include "PageCompile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {
constexpr int kRounds = 15;

// 30 lines; the case on line 20 has no end.
const char kSource[] = "program marks;\n"
                       "var\n"
                       "  mark, total, count: integer;\n"
                       "  average: real;\n"
                       "procedure Line;\n"
                       "begin\n"
                       "  writeln('----------');\n"
                       "end;\n"
                       "begin\n"
                       "  total := 0;\n"
                       "  count := 0;\n"
                       "  Line;\n"
                       "  repeat\n"
                       "    write('Mark (0 ends): ');\n"
                       "    readln(mark);\n"
                       "    if mark > 0 then\n"
                       "    begin\n"
                       "      total := total + mark;\n"
                       "      count := count + 1;\n"
                       "      case mark of\n"
                       "        1: writeln('very good');\n"
                       "        6: writeln('failed');\n"
                       "      writeln('noted');\n"
                       "    end;\n"
                       "  until mark = 0;\n"
                       "  if count > 0 then\n"
                       "    average := total / count;\n"
                       "  writeln('Average: ', average:0:2);\n"
                       "  Line;\n"
                       "end.\n";

double msOf(const std::function<void()> &run)
{
    QElapsedTimer timer;
    timer.start();
    run();
    return timer.nsecsElapsed() / 1.0e6;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir scratch;
    Best f9Rounds;
    Best aloneRounds;
    double diagnosis = 1e300;
    double jobAlone = 1e300;
    bool ok = true;
    QString shown;
    int caretLine = 0;
    {
        const PageCompile bench(scratch, QStringLiteral("marks.pas"), kSource);
        if (bench.compiler().isEmpty()) {
            std::printf("bench_mistakes: no Free Pascal compiler found\n");
            return 1;
        }
        if (!bench.ready()) {
            std::printf("bench_mistakes: the page did not open\n");
            return 1;
        }
        MainWindow *main = bench.window();
        PageWindow *form = bench.page();
        const QString &compiler = bench.compiler();
        const QString &source = bench.source();
        const auto f9 = [&] { bench.f9(); };
        f9(); // saves the page's banner and reads the compiler's message file
        for (int round = 0; round < kRounds; ++round) {
            f9Rounds.take([&] {
                f9();
                return true;
            });
            shown = form->explanationPane()->toPlainText();
            caretLine = form->editor()->caretPosition().line;
            ok = ok && shown.contains(QLatin1String("no end"));
            // A mistake: the compiler fails, with its own exit code.
            aloneRounds.take([&] { return bench.compilerAlone() > 0; });
        }
        for (int round = 0; round < kRounds; ++round)
            jobAlone = std::min(jobAlone, msOf([&] {
                OutputLines out;
                CompileJob job(source, compiler);
                job.setOutput(&out);
                QEventLoop loop;
                QObject::connect(&job, &CompileJob::finished, &loop, [&] { loop.quit(); });
                job.start();
                loop.exec();
            }));
        MessageModel *lines = form->messageList()->ownLines();
        CompilerMessage first;
        for (int row = 0; row < lines->count() && first.number == 0; ++row)
            if (!parseCompilerMessage(lines->lineText(row), first) || first.kind != CompilerMessage::Kind::Error)
                first = CompilerMessage();
        for (int round = 0; round < 200; ++round)
            diagnosis = std::min(diagnosis, msOf([&] {
                const auto sources = pageSources(form, scratch.path(), *lines);
                ok = ok && main->explanations()->diagnose(first, *sources).found();
            }));
    }
    ok = ok && aloneRounds.ok;
    const double page = f9Rounds.ms;
    const double alone = aloneRounds.ms;
    std::printf("explained: caret on page line %d, \"%s\"\n", caretLine, qPrintable(shown.section('\n', 0, 0)));
    std::printf("table: F9 on a 30-line program to its mistake explained | %.1f ms | floor: fpc with the page's "
                "arguments alone %.1f ms | %.3fx (median of the rounds' ratios %.3fx) | goal: at most 1.05x: %s%s\n",
                page, alone, page / alone, medianRatio(f9Rounds, aloneRounds), page / alone <= 1.05 ? "met" : "not met",
                ok ? "" : " (FAILED)");
    std::printf("the compile job alone on the same file (no page): best of %d %.1f ms, %.3fx of fpc alone\n",
                kRounds, jobAlone, jobAlone / alone);
    std::printf("table: the diagnosis alone (sources, mistake, explanation) | %.3f ms | floor: fpc alone %.1f ms | "
                "%.3fx of fpc alone with it | goal: at most 1.05x: %s\n",
                diagnosis, alone, (alone + diagnosis) / alone, (alone + diagnosis) / alone <= 1.05 ? "met" : "not met");
    return ok ? 0 : 1;
}
