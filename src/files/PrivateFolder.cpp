/*
 * Holds one folder open by descriptor and lists, reads, writes and removes files relative to it,
 * so a folder later put at the same path is not used by mistake. A successful open comes first, as
 * the member calls work on the descriptor it keeps. Reading checks the opened file itself, not its
 * name. Writing fills a temporary file beside the target and renames it into place once its
 * content is synced and its size checked.
 */
#include "files/PrivateFolder.h"

#include "desktop/Errors.h"
#include "files/TemporaryFiles.h"
#include "files/UserFolders.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool PrivateFolder::open(bool create, QString &error)
{
    m_missing = false;
    // Dropped first, so that a failed reopening does not leave the earlier folder in use.
    m_fd = UniqueFd();
    if (create && !makePrivateFolder(m_path)) {
        error = QCoreApplication::translate("PrivateFolder", "Cannot create folder \"%1\"").arg(m_path);
        return false;
    }
    const QByteArray path = QFile::encodeName(m_path);
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // Kept at once: the lstat below may change errno, and both m_missing and the message depend on
    // the reason of the open.
    const int reason = errno;
    m_fd = UniqueFd(fd);
    struct stat st {};
    // The open's errno does not reliably tell a link from a plain file (Linux gives ENOTDIR for
    // both with these flags), so lstat decides which message a link gets.
    const bool link = !m_fd.isValid() && ::lstat(path.constData(), &st) == 0 && S_ISLNK(st.st_mode);
    if (!m_fd.isValid() && !link) {
        m_missing = reason == ENOENT;
        error = QCoreApplication::translate("PrivateFolder", "Cannot open folder \"%1\". %2")
                    .arg(m_path, systemReason(reason));
        return false;
    }
    // Anyone who may write into the folder could plant links or files in it
    // for the program to follow or offer.
    if (link || ::fstat(m_fd.get(), &st) != 0 || st.st_uid != ::geteuid() || (st.st_mode & 0777) != 0700) {
        m_fd = UniqueFd();
        error = QCoreApplication::translate(
                    "PrivateFolder", "The folder \"%1\" is not yours alone: it must be your own folder (not a link), "
                                     "with mode 0700")
                    .arg(m_path);
        return false;
    }
    return true;
}

QStringList PrivateFolder::fileNames(const QString &suffix) const
{
    QStringList names;
    // closedir also closes the descriptor it works on, so it gets a duplicate and m_fd stays open.
    // Both share one read position: without the rewind a second listing would start where the
    // first ended.
    const int listed = ::fcntl(m_fd.get(), F_DUPFD_CLOEXEC, 0);
    DIR *dir = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!dir) {
        if (listed >= 0)
            ::close(listed);
        return names;
    }
    ::rewinddir(dir);
    const QByteArray end = QFile::encodeName(suffix);
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        // With the suffix ".x", "a.x" is listed, ".a.x" and "a.y" are not. The type is not looked
        // at, so a subfolder can be listed too.
        if (!name.startsWith('.') && name.endsWith(end))
            names << QFile::decodeName(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

PrivateFolder::ReadResult PrivateFolder::readFile(const QString &name, qint64 maxSize, QByteArray &data) const
{
    return readFile(m_fd.get(), QFile::encodeName(name), maxSize, data);
}

PrivateFolder::ReadResult PrivateFolder::readFile(int folderFd, const QByteArray &name, qint64 maxSize,
                                                  QByteArray &data)
{
    // Without waiting: a named pipe in a file's place would hold the open.
    const UniqueFd fd(::openat(folderFd, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    // ELOOP is how O_NOFOLLOW reports a link at the name.
    if (!fd.isValid())
        return errno == ELOOP ? ReadResult::NotOwn : ReadResult::Failed;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        return ReadResult::Failed;
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
        return ReadResult::NotOwn;
    if (st.st_size > maxSize)
        return ReadResult::TooLarge;
    // Sized from the opened file, at most maxSize. When the read then fails, data has already been
    // changed, so its content counts only with Read.
    data.resize(qsizetype(st.st_size));
    return fd.readAllAt(data.data(), data.size(), 0) ? ReadResult::Read : ReadResult::Failed;
}

bool PrivateFolder::writeFile(const QString &name, const QList<QByteArrayView> &parts, QString &error,
                              const std::function<void()> &afterPiece) const
{
    const QByteArray target = QFile::encodeName(name);
    QByteArray temp;
    UniqueFd fd(TemporaryFiles::create(m_fd.get(), QByteArray(), target, temp));
    if (!fd.isValid()) {
        error = systemReason(errno);
        return false;
    }
    // The reason comes in by value, taken from errno before unlinkat can overwrite it.
    auto fail = [&](int reason) {
        ::unlinkat(m_fd.get(), temp.constData(), 0);
        error = systemReason(reason);
        return false;
    };
    // Parts of 10 and 5 bytes go to offsets 0 and 10; the final 15 is the size the file must have.
    qint64 offset = 0;
    for (const QByteArrayView &part : parts) {
        if (!fd.writeAllAt(part.data(), part.size(), offset, afterPiece))
            return fail(errno);
        offset += part.size();
    }
    struct stat st {};
    if (!fd.sync() || ::fstat(fd.get(), &st) != 0)
        return fail(errno);
    if (st.st_size != offset)
        return fail(EIO);
    // Closed before the rename, so that an error reported only here still leaves the old file in
    // place.
    if (!fd.close())
        return fail(errno);
    // A rename replaces whatever has the name, a link included, and never
    // writes through it.
    if (::renameat(m_fd.get(), temp.constData(), m_fd.get(), target.constData()) != 0)
        return fail(errno);
    // Some file systems cannot sync a folder and answer EINVAL or EROFS; that does not count as a
    // failure.
    if (!m_fd.sync() && errno != EINVAL && errno != EROFS) {
        error = systemReason(errno);
        return false;
    }
    return true;
}

bool PrivateFolder::removeFile(const QString &name) const
{
    return ::unlinkat(m_fd.get(), QFile::encodeName(name).constData(), 0) == 0;
}

int PrivateFolder::removeStaleTemporaries() const { return TemporaryFiles::removeStale(m_fd.get()); }
