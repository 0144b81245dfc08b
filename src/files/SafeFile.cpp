#include "files/SafeFile.h"

#include "desktop/Errors.h"
#include "files/SaveJournal.h"
#include "files/TemporaryFiles.h"
#include "process/UniqueFd.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArray(".");
    return slash == 0 ? QByteArray("/") : path.left(slash);
}

QByteArray baseOf(const QByteArray &path) { return path.mid(path.lastIndexOf('/') + 1); }

// The file a name stands for: symbolic links followed to their end, also
// to a target that does not exist yet. False (errno set) for a loop.
bool resolveLinks(QByteArray path, QByteArray &target)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(path.constData(), &st) != 0) {
            if (errno != ENOENT)
                return false;
            target = path;
            return true;
        }
        if (!S_ISLNK(st.st_mode)) {
            target = path;
            return true;
        }
        QByteArray link(PATH_MAX, Qt::Uninitialized);
        const ssize_t n = ::readlink(path.constData(), link.data(), size_t(link.size()));
        if (n < 0)
            return false;
        link.truncate(n);
        path = link.startsWith('/') ? link : folderOf(path) + '/' + link;
    }
    errno = ELOOP;
    return false;
}

// The mode a newly created file gets: 0666 less the process's mask.
mode_t newFileMode()
{
    const QByteArray status = [] {
        QFile f(QStringLiteral("/proc/self/status"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    const qsizetype at = status.indexOf("\nUmask:");
    if (at >= 0) {
        bool ok = false;
        const qsizetype end = status.indexOf('\n', at + 1);
        const uint mask = status.mid(at + 7, end - at - 7).trimmed().toUInt(&ok, 8);
        if (ok)
            return mode_t(0666 & ~mask);
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mode_t(0666 & ~mask);
}
} // namespace

bool writeFileSafely(const QString &fileName, const QByteArray &data, QString &error,
                     const std::function<void(SafeWriteStep)> &onStep)
{
    auto step = [&onStep](SafeWriteStep done) {
        if (onStep)
            onStep(done);
    };
    QByteArray target;
    if (!resolveLinks(QFile::encodeName(fileName), target)) {
        error = systemReason(errno);
        return false;
    }
    struct stat old {};
    const bool exists = ::stat(target.constData(), &old) == 0;
    if (!exists && errno != ENOENT) {
        error = systemReason(errno);
        return false;
    }
    if (exists) {
        if (S_ISDIR(old.st_mode)) {
            error = systemReason(EISDIR);
            return false;
        }
        if (!S_ISREG(old.st_mode)) {
            error = QStringLiteral("Not a regular file");
            return false;
        }
        // A file the user may not write stays as it is, although the folder
        // might let a new file be renamed over it.
        if (::access(target.constData(), W_OK) != 0) {
            error = systemReason(errno);
            return false;
        }
    }
    // Temporary files that killed programs left in the folder go now.
    const QByteArray folderPath = folderOf(target);
    TemporaryFiles::removeStale(folderPath);
    // A new file would split the links: the others would keep the old text.
    if (exists && old.st_nlink > 1)
        return SaveJournal().writeInPlace(target, data, error);

    QByteArray tempName;
    UniqueFd fd(TemporaryFiles::create(AT_FDCWD, folderPath, baseOf(target), tempName));
    if (!fd.isValid()) {
        const int reason = errno;
        if (exists && (reason == EACCES || reason == EPERM || reason == EROFS))
            return SaveJournal().writeInPlace(target, data, error); // a folder that takes no new file
        error = systemReason(reason);
        return false;
    }
    step(SafeWriteStep::TemporaryCreated);
    bool renamed = false;
    auto fail = [&](int reason) {
        if (!renamed)
            ::unlink(tempName.constData());
        error = systemReason(reason);
        return false;
    };
    struct stat created {};
    if (::fstat(fd.get(), &created) != 0)
        return fail(errno);
    if (exists && (created.st_uid != old.st_uid || created.st_gid != old.st_gid)
        && ::fchown(fd.get(), old.st_uid, old.st_gid) != 0) {
        // The new file cannot belong to the old one's owner and group.
        ::unlink(tempName.constData());
        return SaveJournal().writeInPlace(target, data, error);
    }
    // After the owner: a change of owner clears the set-id bits.
    if (::fchmod(fd.get(), exists ? old.st_mode & 07777 : newFileMode()) != 0)
        return fail(errno);
    if (!fd.writeAllAt(data.constData(), data.size(), 0))
        return fail(errno);
    step(SafeWriteStep::DataWritten);
    if (!fd.sync())
        return fail(errno);
    step(SafeWriteStep::DataSynced);
    struct stat written {};
    if (::fstat(fd.get(), &written) != 0)
        return fail(errno);
    if (written.st_size != data.size())
        return fail(EIO);
    if (!fd.close())
        return fail(errno);
    if (::rename(tempName.constData(), target.constData()) != 0)
        return fail(errno);
    renamed = true;
    step(SafeWriteStep::Renamed);
    // The rename itself reaches the disk with the folder.
    UniqueFd folder(::open(folderPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.isValid() && !folder.sync() && errno != EINVAL && errno != EROFS)
        return fail(errno);
    return true;
}

void letWritesFailAtFileSizeLimit() { std::signal(SIGXFSZ, SIG_IGN); }
