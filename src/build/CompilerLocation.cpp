#include "build/CompilerLocation.h"

#include <QFileInfo>
#include <QStandardPaths>

QString bundledCompilerPath(const QString &programFolder) { return programFolder + QStringLiteral("/lib/rtl/fpc"); }

QString findCompiler(const QString &programFolder)
{
    // Any file there counts (a dangling link or a folder does not): one that
    // cannot be started is reported by the compile, not passed over.
    const QString bundled = bundledCompilerPath(programFolder);
    if (QFileInfo(bundled).isFile())
        return bundled;
    // Only executable files, as the shell would choose.
    return QStandardPaths::findExecutable(QStringLiteral("fpc"));
}
