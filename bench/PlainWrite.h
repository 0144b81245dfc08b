#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QtGlobal>

#include <fcntl.h>
#include <unistd.h>

// The floor of a save or a kept copy: the bytes written to a new file and
// synced, nothing else.
inline bool writeAndSync(const QString &path, const QByteArray &data)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
        if (n <= 0)
            break;
        done += n;
    }
    const bool ok = done == data.size() && ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

// Milliseconds per plain write and sync, over `rounds`.
inline double writeAndSyncMs(const QString &path, const QByteArray &data, int rounds)
{
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < rounds; ++i)
        if (!writeAndSync(path, data))
            qFatal("plain write of %s failed", qPrintable(path));
    return double(t.nsecsElapsed()) / 1e6 / rounds;
}
