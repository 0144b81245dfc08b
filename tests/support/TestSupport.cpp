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

QList<qint64> runHelpersOf(const QString &program)
{
    QList<qint64> pids;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (!isPid)
            continue;
        const QList<QByteArray> args = readFileBytes(QStringLiteral("/proc/%1/cmdline").arg(pid)).split('\0');
        // A zombie's command line reads empty.
        if (args.size() >= 2 && args.at(0).endsWith("/korvane-run") && args.at(1) == QFile::encodeName(program))
            pids << pid;
    }
    return pids;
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
