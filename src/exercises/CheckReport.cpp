/*
 * Turns the case results of a source into text, either one summary line for a reader or CSV rows.
 */
#include "exercises/CheckReport.h"

#include <QStringList>

QString checkSummaryLine(const QString &source, const QList<CaseResult> &results)
{
    int passed = 0;
    QStringList failures;
    bool compileError = false;
    for (const CaseResult &r : results) {
        if (r.verdict == Verdict::Passed) {
            ++passed;
            continue;
        }
        // A failed compile gives each case the same error, so only the first is listed, without a
        // case name: five such results yield one entry after 0/5 passed.
        if (r.verdict == Verdict::CompileError) {
            if (!compileError)
                failures.append(QStringLiteral("compile-error (%1)").arg(r.brief));
            compileError = true;
            continue;
        }
        failures.append(r.brief.isEmpty() ? QStringLiteral("%1: %2").arg(r.name, verdictName(r.verdict))
                                          : QStringLiteral("%1: %2 (%3)").arg(r.name, verdictName(r.verdict), r.brief));
    }
    QString line = QStringLiteral("%1: %2/%3 passed").arg(source).arg(passed).arg(results.size());
    for (const QString &f : std::as_const(failures))
        line += QStringLiteral("; ") + f;
    return line;
}

QString csvField(const QString &field)
{
    if (!field.contains(QLatin1Char(',')) && !field.contains(QLatin1Char('"')) && !field.contains(QLatin1Char('\n'))
        && !field.contains(QLatin1Char('\r')))
        return field;
    QString quoted = field;
    // Quotes are doubled before the outer pair goes on, or that pair would be doubled too: a"b
    // becomes "a""b".
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString csvHeader() { return QStringLiteral("source,case,verdict,time_ms\r\n"); }

QString csvRows(const QString &source, const QList<CaseResult> &results)
{
    QString rows;
    for (const CaseResult &r : results) {
        // An empty field keeps the row at four columns where there is no time to give: after a
        // failed compile or when timeMs is below 0.
        const QString time = r.verdict == Verdict::CompileError || r.timeMs < 0 ? QString() : QString::number(r.timeMs);
        rows += csvField(source) + QLatin1Char(',') + csvField(r.name) + QLatin1Char(',') + verdictName(r.verdict)
                + QLatin1Char(',') + time + QStringLiteral("\r\n");
    }
    return rows;
}
