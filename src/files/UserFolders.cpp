/*
 * Takes the user's folders from the environment, with the account's entry or a folder below the
 * home as fallback, and makes private folders from the topmost missing parent down.
 */
#include "files/UserFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <pwd.h>
#include <unistd.h>

QString homeFolder()
{
    QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty()) {
        const passwd *pw = ::getpwuid(::getuid());
        home = pw ? QFile::decodeName(pw->pw_dir) : QString();
    }
    return home;
}

QString xdgBaseFolder(const char *variable, const QString &belowHome)
{
    const QString value = qEnvironmentVariable(variable);
    if (value.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(value);
    return QDir::cleanPath(homeFolder() + QLatin1Char('/') + belowHome);
}

bool makePrivateFolder(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return true;
    // What exists here is no folder, and isSymLink() also catches a dangling link; a path equal to
    // its own parent ends the recursion.
    if (info.exists() || info.isSymLink() || path == info.absolutePath())
        return false;
    return makePrivateFolder(info.absolutePath())
           && QDir().mkdir(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
