// A class's check from the command line: 30 pupils' sources against a
// 5-case exercise with korvane-check, with one job and with one per core,
// beside the floor: the same sources compiled and run one by one with fpc
// in a shell loop (same compiler options, each case's output compared with
// cmp; no time limit, no folder of its own per case: the least such a
// script does). Best of 3 each, taken in turns.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {
constexpr int kRounds = 3;
constexpr int kPupils = 30;

bool write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Pupils' programs of an exercise that sums a list: right ones, one off by
// a line on every case, one that divides by zero for one case, one that
// does not compile.
QByteArray pupilSource(int i)
{
    const QByteArray head = "program Sum" + QByteArray::number(i) + ";\nvar n, k, x, s: Integer;\nbegin\n"
                            "  ReadLn(n); s := 0;\n  for k := 1 to n do begin ReadLn(x); s := s + x; end;\n";
    switch (i % 6) {
    case 3: return head + "  WriteLn('Sum:', s);\nend.\n";
    case 4: return head + "  WriteLn('Sum: ', s div (n - 3));\nend.\n";
    case 5: return head + "  WriteLn('Sum: ', t);\nend.\n";
    default: return head + "  WriteLn('Sum: ', s);\nend.\n";
    }
}

double bestOf(double best, const std::function<bool()> &run, bool &ok)
{
    QElapsedTimer t;
    t.start();
    ok = run() && ok;
    return std::min(best, t.nsecsElapsed() / 1e6);
}

bool runToEnd(const QString &program, const QStringList &args, int *exitCode = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(program, args);
    if (!p.waitForFinished(600000))
        return false;
    p.readAllStandardOutput();
    if (exitCode)
        *exitCode = p.exitCode();
    return p.exitStatus() == QProcess::NormalExit;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString build = qEnvironmentVariable("KORVANE_BUILD_DIR", QCoreApplication::applicationDirPath() + "/..");
    const QString checker = QDir(build).filePath(QStringLiteral("korvane-check"));
    const QString fpc = QStandardPaths::findExecutable(QStringLiteral("fpc"));
    if (fpc.isEmpty() || !QFileInfo(checker).isExecutable()) {
        std::printf("bench_check: no fpc or no korvane-check (%s)\n", qPrintable(checker));
        return 1;
    }
    QTemporaryDir dir;
    const QString exercise = dir.filePath(QStringLiteral("sum"));
    bool ok = write(exercise + "/exercise.txt", "Sum\n\nPrint the sum of N numbers.\n");
    for (int c = 1; c <= 5; ++c) {
        QByteArray in = QByteArray::number(c + 1) + "\n";
        int sum = 0;
        for (int k = 1; k <= c + 1; ++k) {
            in += QByteArray::number(k * c) + "\n";
            sum += k * c;
        }
        ok = ok && write(exercise + QStringLiteral("/tests/%1.in").arg(c), in)
             && write(exercise + QStringLiteral("/tests/%1.out").arg(c), "Sum: " + QByteArray::number(sum) + "\n");
    }
    QStringList sources;
    for (int i = 0; i < kPupils; ++i) {
        sources << dir.filePath(QStringLiteral("pupils/pupil%1.pas").arg(i, 2, 10, QLatin1Char('0')));
        ok = ok && write(sources.last(), pupilSource(i));
    }
    // The floor: what a teacher's script does, with the options the check
    // gives the compiler.
    const QString out = dir.filePath(QStringLiteral("floor"));
    QDir().mkpath(out);
    const QByteArray loop = "for s in \"$1\"/pupils/*.pas; do\n"
                            "  rm -f \"$2\"/program\n"
                            "  fpc -vq -gl -l- -FE\"$2\" -o\"$2\"/program \"$s\" >/dev/null\n"
                            "  for i in \"$1\"/sum/tests/*.in; do\n"
                            "    [ -x \"$2\"/program ] || continue\n"
                            "    \"$2\"/program <\"$i\" >\"$2\"/out 2>/dev/null\n"
                            "    cmp -s \"$2\"/out \"${i%.in}.out\"\n"
                            "  done\n"
                            "done\n";
    ok = ok && write(dir.filePath(QStringLiteral("floor.sh")), loop);
    if (!ok) {
        std::printf("bench_check: the exercise could not be written\n");
        return 1;
    }
    const int cores = QThread::idealThreadCount();
    double floorMs = 1e300, oneMs = 1e300, allMs = 1e300;
    bool floorOk = true, oneOk = true, allOk = true;
    for (int round = 0; round < kRounds; ++round) {
        floorMs = bestOf(floorMs, [&] {
            return runToEnd(QStringLiteral("/bin/sh"), {dir.filePath(QStringLiteral("floor.sh")), dir.path(), out});
        }, floorOk);
        oneMs = bestOf(oneMs, [&] {
            int code = -1;
            return runToEnd(checker, QStringList{QStringLiteral("--jobs"), QStringLiteral("1"), exercise} + sources, &code)
                   && code == 1;
        }, oneOk);
        allMs = bestOf(allMs, [&] {
            int code = -1;
            return runToEnd(checker, QStringList{QStringLiteral("--jobs"), QString::number(cores), exercise} + sources, &code)
                   && code == 1;
        }, allOk);
    }
    std::printf("table: korvane-check, %d sources x 5 cases, --jobs 1 | %.0f ms%s | floor: fpc and each case in a shell "
                "loop %.0f ms%s | %.3fx\n",
                kPupils, oneMs, oneOk ? "" : " (FAILED)", floorMs, floorOk ? "" : " (FAILED)", oneMs / floorMs);
    std::printf("table: korvane-check, %d sources x 5 cases, --jobs %d | %.0f ms%s | floor: fpc and each case in a shell "
                "loop %.0f ms | %.3fx\n",
                kPupils, cores, allMs, allOk ? "" : " (FAILED)", floorMs, allMs / floorMs);
    return oneOk && allOk && floorOk ? 0 : 1;
}
