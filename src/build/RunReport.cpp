/*
 * Turns the helper's report into a RunReport and words its runtime error. read() first gathers the
 * lines in a hash and interprets them afterwards, so the order of the keys does not matter, and a
 * malformed line or number yields no report instead of a half-filled one. errorText() then works
 * from the fields alone.
 */
#include "build/RunReport.h"

#include "build/RunReportKeys.h"

#include "files/SmallFile.h"
#include "pascal/LocalRuntimeErrorName.h"

#include <QCoreApplication>
#include <QHash>

namespace {
// A count or a code: digits only, not too many of them.
std::optional<int> numberOf(const QString &text)
{
    // Nine digits reach 999999999 at most, which fits a 32-bit int, so toInt() cannot overflow.
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    return text.toInt();
}
} // namespace

std::optional<RunReport> RunReport::read(const QString &path)
{
    using namespace RunReportKeys;
    const std::optional<QByteArray> bytes = readSmallFile(path, kMaxBytes);
    if (!bytes)
        return std::nullopt;

    QHash<QByteArray, QString> values;
    for (const QByteArray &line : bytes->split('\n')) {
        if (line.isEmpty())
            continue;
        const qsizetype eq = line.indexOf('=');
        // Both a line without = (-1) and one with an empty key (0) make the whole file unusable.
        if (eq < 1)
            return std::nullopt;
        const QByteArray key = line.left(eq);
        if (values.contains(key))
            return std::nullopt;
        // Only the first = separates, so a value may contain more of them.
        values.insert(key, QString::fromUtf8(line.mid(eq + 1)));
    }

    RunReport report;
    // Each bool counts as 0 or 1, so a sum of 0 means no ending was written and 2 or 3 that they
    // contradict each other.
    const int ends = int(values.contains(kExit)) + int(values.contains(kSignal)) + int(values.contains(kFailed));
    if (ends != 1)
        return std::nullopt;
    // A program that never started has no time or runtime error, so the other keys are not looked
    // at.
    if (values.contains(kFailed)) {
        report.end = End::NotStarted;
        report.failure = values.value(kFailed);
        return report;
    }
    const bool exited = values.contains(kExit);
    const std::optional<int> code = numberOf(values.value(exited ? kExit : kSignal));
    if (!code)
        return std::nullopt;
    report.end = exited ? End::Exited : End::Signalled;
    (exited ? report.exitCode : report.signal) = *code;
    bool ok = true;
    if (values.contains(kSeconds)) {
        report.seconds = values.value(kSeconds).toDouble(&ok);
        if (!ok || report.seconds < 0)
            return std::nullopt;
    }
    // Both keys are optional and leave their field at 0 when missing, which errorText() takes as
    // no error and no known line.
    for (const auto &[key, field] : {std::pair{kError, &report.errorCode}, std::pair{kLine, &report.errorLine}}) {
        if (!values.contains(key))
            continue;
        const std::optional<int> number = numberOf(values.value(key));
        if (!number)
            return std::nullopt;
        *field = *number;
    }
    report.errorFile = values.value(kFile);
    report.exception = values.value(kException);
    return report;
}

QString RunReport::errorText() const
{
    if (errorCode == 0)
        return {};
    // The error's name and the exception as the run reported them.
    QString details;
    // A code without a known name is shown as its number alone.
    if (const QString name = localRuntimeErrorName(errorCode); !name.isEmpty())
        details += QStringLiteral(": ") + name;
    if (!exception.isEmpty())
        details += QStringLiteral(" (") + exception + QLatin1Char(')');
    if (errorLine > 0)
        return QCoreApplication::translate("RunReport", "Runtime error %1%2, at line %3 of %4")
            .arg(errorCode)
            .arg(details)
            .arg(errorLine)
            .arg(errorFile);
    return QCoreApplication::translate("RunReport", "Runtime error %1%2").arg(errorCode).arg(details);
}
