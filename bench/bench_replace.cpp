// Replace with "Yes to all" at the first question over a large text, beside
// sed doing the same replacement on the same file.
#include "platform/EditorControl.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace {
int gLines = 200000;

QByteArray makeText()
{
    QByteArray text;
    text.reserve(gLines * 32);
    for (int i = 0; i < gLines; ++i) {
        // Every other line holds one occurrence: 100,000 in all.
        if (i % 2 == 0)
            text += "  writeln(needle, " + QByteArray::number(i) + ");\n";
        else
            text += "  x := x + " + QByteArray::number(i) + ";\n";
    }
    return text;
}

void line(const char *what, double ms) { std::printf("%s: %.1f ms\n", what, ms); }
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc > 1)
        gLines = std::max(2, QByteArray(argv[1]).toInt());
    const int occurrences = (gLines + 1) / 2;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.pas"));
    const QByteArray text = makeText();
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size()) {
            std::printf("cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    std::printf("text: %d lines, %lld bytes, %d occurrences\n", gLines, static_cast<long long>(text.size()),
                occurrences);

    EditorControl ed;
    ed.resize(800, 600);
    ed.show();
    QString error;
    if (!ed.loadFromFile(path, error)) {
        std::printf("%s\n", qPrintable(error));
        return 1;
    }
    int questions = 0;
    ed.setOnReplaceText([&](const QString &, const QString &, int, int) {
        ++questions;
        return EditorControl::ReplaceAction::ReplaceAll;
    });
    using SO = EditorControl::SearchOption;
    QElapsedTimer t;
    t.start();
    const int replaced = ed.searchReplace(QStringLiteral("needle"), QStringLiteral("haystack"),
                                          SO::Prompt | SO::Replace | SO::ReplaceAll | SO::EntireScope);
    const double editorMs = t.nsecsElapsed() / 1e6;
    std::printf("editor: %d replaced after %d question(s)\n", replaced, questions);
    line("editor replace, yes to all", editorMs);

    t.restart();
    ed.undo();
    line("editor undo of the pass", t.nsecsElapsed() / 1e6);
    const bool restored = ed.text().toUtf8() == text;
    std::printf("undo restores the text: %s\n", restored ? "yes" : "NO");

    const QString sed = QStandardPaths::findExecutable(QStringLiteral("sed"));
    if (sed.isEmpty()) {
        std::printf("sed: not found, no comparison\n");
        return replaced == occurrences && restored ? 0 : 1;
    }
    QProcess p;
    p.setStandardOutputFile(dir.filePath(QStringLiteral("sed.out")));
    t.restart();
    p.start(sed, {QStringLiteral("s/needle/haystack/g"), path});
    const bool ok = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    const double sedMs = t.nsecsElapsed() / 1e6;
    line("sed s/needle/haystack/g (process start included)", sedMs);
    ed.redo();
    QFile out(dir.filePath(QStringLiteral("sed.out")));
    const bool same = ok && out.open(QIODevice::ReadOnly) && out.readAll() == ed.text().toUtf8();
    std::printf("same result as sed: %s\n", same ? "yes" : "NO");
    std::printf("ratio editor/sed: %.1f\n", sedMs > 0 ? editorMs / sedMs : 0.0);
    return replaced == occurrences && restored && same ? 0 : 1;
}
