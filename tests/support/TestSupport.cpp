#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

QString buildDir() { return qEnvironmentVariable("KORVANE_BUILD_DIR"); }
QString sourceDir() { return qEnvironmentVariable("KORVANE_SOURCE_DIR"); }

QByteArray readFileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFileBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}
