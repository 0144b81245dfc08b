#include "build/RunReport.h"

#include "pascal/RuntimeErrorNames.h"
#include "files/SmallFile.h"

#include <QHash>

namespace {
// A count or a code: digits only, not too many of them.
std::optional<int> numberOf(const QString &text)
{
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
    const std::optional<QByteArray> bytes = readSmallFile(path, kMaxBytes);
    if (!bytes)
        return std::nullopt;

    QHash<QString, QString> values;
    for (const QByteArray &line : bytes->split('\n')) {
        if (line.isEmpty())
            continue;
        const qsizetype eq = line.indexOf('=');
        if (eq < 1)
            return std::nullopt;
        const QString key = QString::fromUtf8(line.left(eq));
        if (values.contains(key))
            return std::nullopt;
        values.insert(key, QString::fromUtf8(line.mid(eq + 1)));
    }

    RunReport report;
    const int ends = int(values.contains(QStringLiteral("exit"))) + int(values.contains(QStringLiteral("signal")))
                     + int(values.contains(QStringLiteral("failed")));
    if (ends != 1)
        return std::nullopt;
    if (values.contains(QStringLiteral("failed"))) {
        report.end = End::NotStarted;
        report.failure = values.value(QStringLiteral("failed"));
        return report;
    }
    const bool exited = values.contains(QStringLiteral("exit"));
    const std::optional<int> code = numberOf(values.value(exited ? QStringLiteral("exit") : QStringLiteral("signal")));
    if (!code)
        return std::nullopt;
    report.end = exited ? End::Exited : End::Signalled;
    (exited ? report.exitCode : report.signal) = *code;
    bool ok = true;
    if (values.contains(QStringLiteral("seconds"))) {
        report.seconds = values.value(QStringLiteral("seconds")).toDouble(&ok);
        if (!ok || report.seconds < 0)
            return std::nullopt;
    }
    for (const auto &[key, field] : {std::pair{QStringLiteral("error"), &report.errorCode},
                                     std::pair{QStringLiteral("line"), &report.errorLine}}) {
        if (!values.contains(key))
            continue;
        const std::optional<int> number = numberOf(values.value(key));
        if (!number)
            return std::nullopt;
        *field = *number;
    }
    report.errorFile = values.value(QStringLiteral("file"));
    report.exception = values.value(QStringLiteral("exception"));
    return report;
}

QString RunReport::errorText() const
{
    if (errorCode == 0)
        return {};
    QString text = QStringLiteral("Runtime error %1").arg(errorCode);
    if (const char *name = runtimeErrorName(errorCode))
        text += QStringLiteral(": ") + QString::fromUtf8(name);
    if (!exception.isEmpty())
        text += QStringLiteral(" (") + exception + QLatin1Char(')');
    if (errorLine > 0)
        text += QStringLiteral(", at line %1 of %2").arg(errorLine).arg(errorFile);
    return text;
}
