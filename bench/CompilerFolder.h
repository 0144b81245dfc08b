#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

// The folder below which lib/rtl/fpc lies: the build's link, else a link
// to the fpc of PATH in `scratch`; empty when there is no compiler.
inline QString benchCompilerFolder(const QTemporaryDir &scratch)
{
    const QString build = qEnvironmentVariable("KORVANE_BUILD_DIR");
    if (!build.isEmpty() && QFileInfo(build + QStringLiteral("/lib/rtl/fpc")).isFile())
        return build;
    const QString fpc = QStandardPaths::findExecutable(QStringLiteral("fpc"));
    if (fpc.isEmpty())
        return {};
    const QString folder = scratch.filePath(QStringLiteral("program"));
    QDir().mkpath(folder + QStringLiteral("/lib/rtl"));
    return QFile::link(fpc, folder + QStringLiteral("/lib/rtl/fpc")) ? folder : QString();
}
