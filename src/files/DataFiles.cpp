/*
 * Checks the program's own folder first, then ../share/korvane, and returns the first regular
 * file's absolute path.
 */
#include "files/DataFiles.h"

#include <QCoreApplication>
#include <QFileInfo>

QString installedDataFile(const QString &name)
{
    const QString folder = QCoreApplication::applicationDirPath();
    for (const QString &candidate : {folder + QLatin1Char('/') + name, folder + QStringLiteral("/../share/korvane/") + name}) {
        if (QFileInfo(candidate).isFile())
            return QFileInfo(candidate).absoluteFilePath();
    }
    return {};
}
