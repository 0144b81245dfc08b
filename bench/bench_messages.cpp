// Reading compiler messages into places, as every compile does with all of
// its message lines: 1,000,000 lines of which one in a hundred names a place,
// best of 3, beside a plain scan of the same lines for "Error:".
#include "BestTime.h"

#include "build/CompileJob.h"

#include <QElapsedTimer>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kRounds = 3;
constexpr int kLines = 1000000;

} // namespace

int main()
{
    QStringList lines;
    lines.reserve(kLines);
    for (int i = 0; i < kLines; ++i) {
        if (i % 100 == 0)
            lines << QStringLiteral("unit%1.pas(%2,7) Warning: Variable \"a\" does not seem to be initialized")
                         .arg(i % 7)
                         .arg(i % 5000 + 1);
        else
            lines << QStringLiteral("line %1 of the console runner benchmark ...").arg(i, 8, 10, QLatin1Char('0'));
    }

    int placed = 0;
    const double parse = bestMs(kRounds, [&] {
        placed = 0;
        CompilerMessage message;
        for (const QString &line : std::as_const(lines))
            placed += parseCompilerMessage(line, message) ? 1 : 0;
    });
    int found = 0;
    const double scan = bestMs(kRounds, [&] {
        found = 0;
        for (const QString &line : std::as_const(lines))
            found += line.contains(QLatin1String("Warning:")) ? 1 : 0;
    });
    std::printf("table: messages read into places (%d lines, %d places) | %.1f ms | floor: a plain scan of the same "
                "lines for \"Warning:\" %.1f ms (%d found) | %.2fx\n",
                kLines, placed, parse, scan, found, parse / scan);
    return placed == kLines / 100 ? 0 : 1;
}
