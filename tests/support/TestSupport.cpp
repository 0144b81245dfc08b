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

EnvironmentOverride::EnvironmentOverride(const char *name, const QByteArray &value)
    : m_name(name), m_saved(qgetenv(name)), m_wasSet(qEnvironmentVariableIsSet(name))
{
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}

EnvironmentOverride::~EnvironmentOverride()
{
    if (m_wasSet)
        qputenv(m_name.constData(), m_saved);
    else
        qunsetenv(m_name.constData());
}
