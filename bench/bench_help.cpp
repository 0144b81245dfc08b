// F1's cost: from the word to its page shown in the Help pane (the page
// found, read, the learners' summary put on top, rendered by QTextBrowser)
// for a routine's page, the largest learner's page (Format), the largest
// page of the run-time library, a keyword's section of the language
// reference and a compiler message's entry; the first time (files read
// from disk, the index and the books' headings read) and again. Floor:
// QTextBrowser rendering the same HTML alone, with the pane's default style
// sheet and the same base address
// (so with the documentation's style sheet and pictures, as the pane shows
// it), and without one (no style sheet: what rendering alone costs).
#include "BestTime.h"

#include "editor/EditorControl.h"
#include "editor/EditorView.h"
#include "editor/Highlighter.h"
#include "help/HelpLibrary.h"
#include "help/ui/HelpPane.h"

#include <QApplication>
#include <QTextBrowser>

#include <cstdio>

namespace {
constexpr int kRounds = 10;

struct Case {
    const char *what;
    const char *program; // the page F1 is pressed in, with the caret after "{F1}"
};
const Case kCases[] = {
    {"writeln (system)", "begin\n  {F1}writeln('x');\nend.\n"},
    {"Format (sysutils, largest page learners meet)", "uses SysUtils;\nbegin\n  {F1}Format('%d', [1]);\nend.\n"},
    {"UnixCpMap (unixcp, largest page)", "uses unixcp;\nbegin\n  {F1}UnixCpMap;\nend.\n"},
    {"repeat (section of ref.html)", "begin\n  {F1}repeat until True;\nend.\n"},
};

void place(EditorControl &ed, const char *program)
{
    QString text = QString::fromUtf8(program);
    const int at = int(text.indexOf(QStringLiteral("{F1}")));
    text.remove(at, 4);
    ed.setText(text);
    ed.view()->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(at + 1));
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    HelpLibrary library;
    if (!library.isInstalled()) {
        std::printf("bench_help: skipped (needs the package %s)\n", qPrintable(HelpLibrary::packageName()));
        return 0;
    }
    const Highlighter pascal(Highlighter::Language::Pascal);
    EditorControl ed;
    ed.setHighlighter(&pascal);
    HelpPane pane(&library);
    pane.resize(600, 800);
    pane.show();
    QTextBrowser bare;
    bare.document()->setDefaultStyleSheet(HelpPane::defaultStyleSheet());
    bare.resize(600, 800);
    bare.show();

    std::printf("bench_help: F1 to the page shown in the Help pane, best of %d (floor: QTextBrowser::setHtml of the "
                "same page alone)\n",
                kRounds);
    for (const Case &c : kCases) {
        place(ed, c.program);
        double first = 0;
        {
            QElapsedTimer t;
            t.start();
            pane.helpOnEditor(&ed);
            first = t.nsecsElapsed() / 1.0e6;
        }
        const double again = bestMs(kRounds, [&] { pane.helpOnEditor(&ed); });
        const QString html = pane.current().html;
        const QUrl base = pane.current().baseUrl;
        const double floor = bestMs(kRounds, [&] {
            bare.document()->setBaseUrl(base);
            bare.setHtml(html);
        });
        bare.document()->setBaseUrl(QUrl());
        const double unstyled = bestMs(kRounds, [&] { bare.setHtml(html); });
        std::printf("bench_help: %-48s %6.1f ms first, %6.1f ms again; floor %6.1f ms (%.1fx), %.1f ms without its "
                    "style sheet; %lld KB, \"%s\"\n",
                    c.what, first, again, floor, again / floor, unstyled, static_cast<long long>(html.size() / 1024),
                    qPrintable(pane.current().title));
    }
    // The keyword whose section of the language reference is the largest.
    QString largest;
    qsizetype size = 0;
    for (const QString &word : HelpLibrary::keywords()) {
        const qsizetype s = library.lookupWord(word, {QStringLiteral("system")}).html.size();
        if (s > size) {
            size = s;
            largest = word;
        }
    }
    {
        const double again = bestMs(kRounds, [&] { pane.search(largest); });
        const QString html = pane.current().html;
        const double floor = bestMs(kRounds, [&] { bare.setHtml(html); });
        std::printf("bench_help: %-48s %6.1f ms (warm); floor %6.1f ms (%.1fx); %lld KB, \"%s\"\n",
                    qPrintable(QStringLiteral("%1 (largest keyword section)").arg(largest)), again, floor,
                    again / floor, static_cast<long long>(html.size() / 1024), qPrintable(pane.current().title));
    }
    const QString message = QStringLiteral("t.pas(4,3) Error: Identifier not found \"Wrtieln\"");
    QElapsedTimer t;
    t.start();
    pane.helpOnMessage(message);
    const double first = t.nsecsElapsed() / 1.0e6;
    const double again = bestMs(kRounds, [&] { pane.helpOnMessage(message); });
    const QString html = pane.current().html;
    const QUrl base = pane.current().baseUrl;
    const double floor = bestMs(kRounds, [&] {
        bare.document()->setBaseUrl(base);
        bare.setHtml(html);
    });
    std::printf("bench_help: %-48s %6.1f ms first, %6.1f ms again; floor %6.1f ms (%.1fx)\n",
                "a compiler message's entry (user.html)", first, again, floor, again / floor);
    return 0;
}
