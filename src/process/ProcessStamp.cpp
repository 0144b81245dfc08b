#include "process/ProcessStamp.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <unistd.h>

ProcessStamp ProcessStamp::current()
{
    const qint64 pid = ::getpid();
    return ProcessStamp{pid, startTimeOf(pid)};
}

quint64 ProcessStamp::startTimeOf(qint64 pid)
{
    if (pid <= 0)
        return 0;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = stat.readAll();
    // The command name in parentheses may hold spaces; the fields after it
    // start with the third (state).
    const qsizetype close = text.lastIndexOf(')');
    if (close < 0)
        return 0;
    const QList<QByteArray> fields = text.mid(close + 2).split(' ');
    // A process that ended but is not yet reaped (a zombie), or is being
    // reaped, runs no more.
    const QByteArray state = fields.value(0);
    if (state == "Z" || state == "X" || state == "x")
        return 0;
    return fields.value(22 - 3).toULongLong();
}
