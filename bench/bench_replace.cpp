// Replace with "Yes to all" at the first question over a large text, beside
// sed doing the same replacement on the same file (process start included),
// for 10,000 and 100,000 occurrences (every other line holds one), best of
// three runs each; and whether the cost grows linearly.
#include "editor/EditorControl.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// Builds a text with a known number of needles, replaces them all in an editor, undoes that, and
// lets sed do the same job on the same file. Each round checks the count, the number of questions,
// the undo and the match with sed as well as the times. Two sizes ten times apart then show how
// the cost per occurrence grows.
constexpr int kRounds = 3;

QByteArray makeText(int lines)
{
    QByteArray text;
    // The longest line at 200,000 lines, the writeln with a six-digit number, takes 27 bytes, so
    // 32 a line avoids growing the buffer.
    text.reserve(qsizetype(lines) * 32);
    for (int i = 0; i < lines; ++i) {
        // Every other line holds one occurrence.
        if (i % 2 == 0)
            text += "  writeln(needle, " + QByteArray::number(i) + ");\n";
        else
            text += "  x := x + " + QByteArray::number(i) + ";\n";
    }
    return text;
}

// The times start at 1e300 so that the first measurement replaces them. Without sed, sedMs keeps
// that value, which is why each line printing it first checks that sed was found.
struct Result {
    int occurrences = 0;
    double editorMs = 1e300;
    double undoMs = 1e300;
    double sedMs = 1e300;
    bool ok = true;
};

// One size: the editor's pass (a fresh editor each round, the file loaded
// as a page loads it) and sed, in turns.
Result measure(const QTemporaryDir &dir, int lines, const QString &sed)
{
    Result r;
    // Needles stand on the even indices, so an odd count rounds up: 5 lines hold them at 0, 2 and
    // 4, which makes 3.
    r.occurrences = (lines + 1) / 2;
    const QString path = dir.filePath(QStringLiteral("big%1.pas").arg(lines));
    const QByteArray text = makeText(lines);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size()) {
        std::printf("cannot write %s\n", qPrintable(path));
        r.ok = false;
        return r;
    }
    // Closing flushes the buffered bytes; the editor and sed both read this file from disk next.
    f.close();
    std::printf("text: %d lines, %lld bytes, %d occurrences\n", lines, static_cast<long long>(text.size()),
                r.occurrences);
    for (int round = 0; round < kRounds; ++round) {
        // A new editor has no undo history from earlier rounds, so canUndo() being false after one
        // undo shows that the pass was a single step.
        EditorControl ed;
        ed.resize(800, 600);
        ed.show();
        QString error;
        QByteArray utf8;
        TextFileFormat format;
        if (!readTextFile(path, utf8, format, error)) {
            std::printf("%s\n", qPrintable(error));
            r.ok = false;
            return r;
        }
        ed.loadText(utf8, format);
        // Handles the events pending from show and load now, so they don't run later in the timed
        // part.
        QCoreApplication::processEvents();
        int questions = 0;
        // Stands in for the user's answer; counting the calls shows whether ReplaceAll at the
        // first question really stops further ones.
        ed.setOnReplaceText([&](const QString &, const QString &, int, int) {
            ++questions;
            return EditorControl::ReplaceAction::ReplaceAll;
        });
        using SO = EditorControl::SearchOption;
        QElapsedTimer t;
        t.start();
        const int replaced = ed.searchReplace(QStringLiteral("needle"), QStringLiteral("haystack"),
                                              SO::Prompt | SO::Replace | SO::ReplaceAll | SO::EntireScope);
        r.editorMs = std::min(r.editorMs, t.nsecsElapsed() / 1e6);
        // Kept before the undo takes it away, for the comparison with sed's output; the timer
        // restarts afterwards, so this conversion is not counted.
        const QByteArray replacedText = ed.text().toUtf8();
        t.restart();
        ed.undo();
        r.undoMs = std::min(r.undoMs, t.nsecsElapsed() / 1e6);
        // One undo step takes the whole pass back.
        const bool restored = ed.text().toUtf8() == text && !ed.canUndo();
        // One bad round makes the whole result fail, because ok is never set back to true.
        r.ok = r.ok && replaced == r.occurrences && questions == 1 && restored;
        if (round == 0)
            std::printf("editor: %d replaced after %d question(s); one undo step restores the text: %s\n", replaced,
                        questions, restored ? "yes" : "NO");
        if (sed.isEmpty())
            continue;
        QProcess p;
        // The output goes straight to a file, so the time includes no reading through a pipe here.
        p.setStandardOutputFile(dir.filePath(QStringLiteral("sed.out")));
        t.restart();
        // Without an in-place option sed leaves the input as it was, so the next round loads the
        // same text.
        p.start(sed, {QStringLiteral("s/needle/haystack/g"), path});
        const bool sedOk = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        r.sedMs = std::min(r.sedMs, t.nsecsElapsed() / 1e6);
        QFile out(dir.filePath(QStringLiteral("sed.out")));
        const bool same = sedOk && out.open(QIODevice::ReadOnly) && out.readAll() == replacedText;
        if (round == 0)
            std::printf("same result as sed: %s\n", same ? "yes" : "NO");
        r.ok = r.ok && same;
    }
    std::printf("editor replace, yes to all: %.1f ms; undo of the pass: %.1f ms (best of %d)\n", r.editorMs, r.undoMs,
                kRounds);
    if (!sed.isEmpty())
        std::printf("sed s/needle/haystack/g (process start included): %.1f ms; ratio editor/sed: %.2f\n", r.sedMs,
                    r.editorMs / r.sedMs);
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString sed = QStandardPaths::findExecutable(QStringLiteral("sed"));
    if (sed.isEmpty())
        std::printf("sed: not found, no comparison\n");
    // Half the lines hold a needle, so 20,000 and 200,000 lines give 10,000 and 100,000
    // occurrences.
    const Result small = measure(dir, 20000, sed);
    const Result big = measure(dir, 200000, sed);

    // Linear when the cost per occurrence at 100k is at most 1.5 times that at 10k.
    const double perSmall = small.editorMs / small.occurrences;
    // For example, 20 ms for 10,000 and 250 ms for 100,000 give 0.002 and 0.0025 ms each, a ratio
    // of 1.25 and so linear; 400 ms would give 2.
    const double perBig = big.editorMs / big.occurrences;
    std::printf("replace growth: 10k %.1f ms, 100k %.1f ms (per 1,000 occurrences %.2f and %.2f ms): %s\n",
                small.editorMs, big.editorMs, perSmall * 1000, perBig * 1000,
                perBig / perSmall <= 1.5 ? "linear" : "superlinear");
    if (!sed.isEmpty())
        std::printf("table: replace all 100,000 occurrences in 200,000 lines (yes to all), one undo step | %.1f ms | "
                    "floor: sed %.1f ms | %.2fx | goal: at most 2x sed: %s\n",
                    big.editorMs, big.sedMs, big.editorMs / big.sedMs,
                    big.editorMs / big.sedMs <= 2 ? "met" : "not met");
    // The exit code reflects correctness only; a missed speed goal or superlinear growth is just
    // printed.
    return small.ok && big.ok ? 0 : 1;
}
