// Finding the program a unit belongs to, as F9 on a unit's page does before
// every build: three open program pages, one of which reaches the unit
// through a chain of 60 units of 200 lines each. Floor: reading the same
// files whole, and the compiler building that program. Best of 5.
#include "BestTime.h"

#include "build/CompilerLocation.h"
#include "build/MainProgramFinder.h"
#include "files/SmallFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {
// Writes a chain of units and a main program into a temporary folder, then asks the finder which
// of three open programs reaches the chain's last unit. The same folder then serves the two
// yardsticks, a plain read of the unit files and, where a compiler is found, a full build of
// main.pas. The expected answer is known beforehand, so the printed line also tells whether the
// finder was right.
constexpr int kRounds = 5;
constexpr int kUnits = 60;

// The QFile closes as it goes out of scope, so the bytes have left its buffer before the caller
// reads the file.
bool write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Unit i uses unit i + 1; each has 200 lines of routines.
QByteArray unitText(int i)
{
    QByteArray text = "unit u" + QByteArray::number(i) + ";\ninterface\n";
    // The last unit, u59, gets no uses clause, which ends the chain.
    if (i + 1 < kUnits)
        text += "uses u" + QByteArray::number(i + 1) + ";\n";
    text += "procedure P" + QByteArray::number(i) + ";\nimplementation\nprocedure P" + QByteArray::number(i)
            + ";\nvar x: Integer;\nbegin\n";
    // 190 body lines and the ten around them make 200; the last unit, without its uses line, has
    // 199. The word "uses" in each comment is bait for a search that does not skip comments.
    for (int line = 0; line < 190; ++line)
        text += "  x := " + QByteArray::number(line) + " + x; { a comment with uses in it }\n";
    return text + "end;\nend.\n";
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    for (int i = 0; i < kUnits; ++i)
        write(dir.filePath(QStringLiteral("u%1.pas").arg(i)), unitText(i));
    // The two other programs exist only as open text, while main.pas is also written to disk
    // because the compiler reads it there.
    QList<MainProgramFinder::OpenSource> open;
    for (const char *name : {"other1", "other2"})
        open.append({dir.filePath(QString::fromLatin1(name) + ".pas"),
                     QByteArray("program ") + name + ";\nbegin\nend.\n"});
    const QByteArray mainText = "program main;\nuses u0;\nbegin\n  P0;\nend.\n";
    open.append({dir.filePath("main.pas"), mainText});
    write(dir.filePath("main.pas"), mainText);
    const QString last = dir.filePath(QStringLiteral("u%1.pas").arg(kUnits - 1));
    const QByteArray lastText = unitText(kUnits - 1);

    MainProgramFinder finder;
    QString found;
    const double finding = bestMs(kRounds, [&] { found = finder.programFor(last, lastText, open).program; });
    qint64 bytes = 0;
    const double reading = bestMs(kRounds, [&] {
        // Starts again each round, so the KB printed are those of one pass.
        bytes = 0;
        for (int i = 0; i < kUnits; ++i)
            bytes += readSmallFile(dir.filePath(QStringLiteral("u%1.pas").arg(i)), 1 << 20).value_or(QByteArray()).size();
    });
    std::printf("program of a unit, %d units (%lld KB) reached from 1 of 3 open programs: best of %d %.2f ms (%s)\n",
                kUnits, bytes / 1024, kRounds, finding,
                found == dir.filePath("main.pas") ? "found main.pas" : "WRONG ANSWER");
    std::printf("floor, reading the %d units whole: %.2f ms; ratio %.1f\n", kUnits, reading, finding / reading);
    const QString compiler = findCompiler(qEnvironmentVariable("KORVANE_BUILD_DIR"));
    if (!compiler.isEmpty()) {
        const double building = bestMs(kRounds, [&] {
            QProcess fpc;
            fpc.setWorkingDirectory(dir.path());
            // -B recompiles every unit; without it, later rounds could reuse the units compiled by
            // the first. The bare file name relies on the working directory set above.
            fpc.start(compiler, {QStringLiteral("-B"), QStringLiteral("main.pas")});
            fpc.waitForFinished(-1);
        });
        std::printf("the compiler building it (-B): %.1f ms; finding is %.1f%% of that\n", building,
                    100 * finding / building);
    }
    return 0;
}
