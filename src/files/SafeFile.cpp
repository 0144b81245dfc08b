#include "files/SafeFile.h"

#include "desktop/Errors.h"
#include "files/SaveJournal.h"
#include "files/TemporaryFiles.h"
#include "process/UniqueFd.h"

#include <QCoreApplication>
#include <QFile>
#include <QThreadPool>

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

// Whether following the link at `path` (lstat'ed as `link`) is what the
// kernel's protected-symlinks rule forbids: a link in a sticky folder that
// others may write (/tmp, a shared class folder) is followed only when it
// is the user's own or the folder owner's. The rule is applied here
// because the links are resolved here, not by the kernel.
bool isForeignLinkInSharedFolder(const QByteArray &path, const struct stat &link)
{
    if (link.st_uid == ::geteuid())
        return false;
    struct stat folder {};
    if (::stat(folderOf(path).constData(), &folder) != 0)
        return true;
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return shared && link.st_uid != folder.st_uid;
}

// The file a name stands for: symbolic links followed to their end, also
// to a target that does not exist yet. False (errno set) for a loop, and
// (EACCES) for a link of another user's in a shared sticky folder.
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
        if (isForeignLinkInSharedFolder(path, st)) {
            errno = EACCES;
            return false;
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
// The file a save writes to, and what it was before.
struct SaveTarget {
    QByteArray path;
    QByteArray folder;
    struct stat old {};
    bool exists = false;
};

// Step 1: which file the name stands for, and whether it may be replaced:
// a folder, anything that is not a regular file, and a file the user may
// not write (although the folder might let a new file be renamed over it)
// are refused.
bool findTarget(const QString &fileName, LinkHandling links, SaveTarget &target, QString &error)
{
    const QByteArray name = QFile::encodeName(fileName);
    struct stat st {};
    const bool replaceLink = links == LinkHandling::ReplaceLink && ::lstat(name.constData(), &st) == 0
                             && S_ISLNK(st.st_mode);
    if (replaceLink) {
        target.path = name; // the rename puts the file in the link's place
    } else if (!resolveLinks(name, target.path)) {
        error = errno == EACCES
                    ? QCoreApplication::translate("SafeFile", "It is a link of another user's in a shared folder")
                    : systemReason(errno);
        return false;
    }
    target.folder = folderOf(target.path);
    target.exists = !replaceLink && ::stat(target.path.constData(), &target.old) == 0;
    if (!replaceLink && !target.exists && errno != ENOENT) {
        error = systemReason(errno);
        return false;
    }
    if (!target.exists)
        return true;
    if (S_ISDIR(target.old.st_mode)) {
        error = systemReason(EISDIR);
        return false;
    }
    if (!S_ISREG(target.old.st_mode)) {
        error = QCoreApplication::translate("SafeFile", "Not a regular file");
        return false;
    }
    if (::access(target.path.constData(), W_OK) != 0) {
        error = systemReason(errno);
        return false;
    }
    return true;
}

enum class TemporaryWrite { Done, Failed, InPlace };

// Step 2: the data into a new file beside the target, with the old file's
// owner, group and mode, synced and renamed over it. InPlace when the new
// file cannot take the old one's identity or the folder takes no new file.
TemporaryWrite writeThroughTemporary(const SaveTarget &target, const QByteArray &data, QString &error,
                                     const std::function<void(SafeWriteStep)> &step, FolderSync folderSync)
{
    QByteArray tempName;
    UniqueFd fd(TemporaryFiles::create(AT_FDCWD, target.folder, baseOf(target.path), tempName));
    if (!fd.isValid()) {
        const int reason = errno;
        if (target.exists && (reason == EACCES || reason == EPERM || reason == EROFS))
            return TemporaryWrite::InPlace; // a folder that takes no new file
        error = systemReason(reason);
        return TemporaryWrite::Failed;
    }
    step(SafeWriteStep::TemporaryCreated);
    auto fail = [&](int reason) {
        ::unlink(tempName.constData());
        error = systemReason(reason);
        return TemporaryWrite::Failed;
    };
    struct stat created {};
    if (::fstat(fd.get(), &created) != 0)
        return fail(errno);
    const struct stat &old = target.old;
    if (target.exists && (created.st_uid != old.st_uid || created.st_gid != old.st_gid)
        && ::fchown(fd.get(), old.st_uid, old.st_gid) != 0) {
        // The new file cannot belong to the old one's owner and group.
        ::unlink(tempName.constData());
        return TemporaryWrite::InPlace;
    }
    // After the owner: a change of owner clears the set-id bits.
    if (::fchmod(fd.get(), target.exists ? old.st_mode & 07777 : newFileMode()) != 0)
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
    if (::rename(tempName.constData(), target.path.constData()) != 0)
        return fail(errno);
    step(SafeWriteStep::Renamed);
    // The rename itself reaches the disk with the folder.
    UniqueFd folder(::open(target.folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.isValid() && folderSync == FolderSync::InBackground) {
        // The file's data is on the disk already; what is left adds only
        // the rename's own durability, which nobody waits for.
        QThreadPool::globalInstance()->start([fd = folder.release()] {
            UniqueFd(fd).sync();
        });
        return TemporaryWrite::Done;
    }
    if (folder.isValid() && !folder.sync() && errno != EINVAL && errno != EROFS) {
        error = systemReason(errno);
        return TemporaryWrite::Failed;
    }
    return TemporaryWrite::Done;
}
} // namespace

bool writeFileSafely(const QString &fileName, const QByteArray &data, QString &error,
                     const std::function<void(SafeWriteStep)> &onStep, LinkHandling links, FolderSync folderSync)
{
    auto step = [&onStep](SafeWriteStep done) {
        if (onStep)
            onStep(done);
    };
    SaveTarget target;
    if (!findTarget(fileName, links, target, error))
        return false;
    // Temporary files that killed programs left in the folder go now.
    TemporaryFiles::removeStale(target.folder);
    // A new file would split the links: the others would keep the old text.
    if (target.exists && target.old.st_nlink > 1)
        return SaveJournal().writeInPlace(target.path, data, error);
    switch (writeThroughTemporary(target, data, error, step, folderSync)) {
    case TemporaryWrite::Done:
        return true;
    case TemporaryWrite::Failed:
        return false;
    case TemporaryWrite::InPlace:
        break;
    }
    return SaveJournal().writeInPlace(target.path, data, error);
}

void letWritesFailAtFileSizeLimit() { std::signal(SIGXFSZ, SIG_IGN); }
