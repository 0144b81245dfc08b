#include "platform/SafeFile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString systemReason(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

// A descriptor closed when it goes out of scope (close() reports errors where
// they matter).
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    // Closes now; false (errno set) when the system reports a failure.
    bool close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

// Writes all of data at offset; a short write goes on until the system
// reports why it cannot.
bool writeAllAt(int fd, const char *data, qint64 size, qint64 offset)
{
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, size_t(std::min<qint64>(size, qint64(1) << 30)), off_t(offset));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        data += n;
        size -= n;
        offset += n;
    }
    return true;
}

bool readAllAt(int fd, char *data, qint64 size)
{
    qint64 offset = 0;
    while (offset < size) {
        const ssize_t n =
            ::pread(fd, data + offset, size_t(std::min<qint64>(size - offset, qint64(1) << 30)), off_t(offset));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            errno = EIO; // the file shrank under us
            return false;
        }
        offset += n;
    }
    return true;
}

bool syncFile(int fd)
{
    while (::fsync(fd) != 0)
        if (errno != EINTR)
            return false;
    return true;
}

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

// Rewrites the file itself. The old bytes stay in memory and go back if
// the new ones cannot all be written, synced and checked.
bool writeInPlace(const QByteArray &target, const QByteArray &data, QString &error)
{
    Descriptor fd(::open(target.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW));
    struct stat st {};
    if (!fd.valid() || ::fstat(fd.get(), &st) != 0) {
        error = systemReason(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = QStringLiteral("Not a regular file");
        return false;
    }
    QByteArray old(qsizetype(st.st_size), Qt::Uninitialized);
    if (!readAllAt(fd.get(), old.data(), old.size())) {
        error = systemReason(errno);
        return false;
    }
    auto writeNew = [&] {
        struct stat after {};
        if (!writeAllAt(fd.get(), data.constData(), data.size(), 0) || ::ftruncate(fd.get(), off_t(data.size())) != 0
            || !syncFile(fd.get()) || ::fstat(fd.get(), &after) != 0)
            return false;
        if (after.st_size != data.size()) {
            errno = EIO;
            return false;
        }
        return true;
    };
    if (!writeNew()) {
        const int reason = errno;
        const bool restored = writeAllAt(fd.get(), old.constData(), old.size(), 0)
                              && ::ftruncate(fd.get(), off_t(old.size())) == 0 && syncFile(fd.get());
        error = systemReason(reason);
        if (!restored)
            error += QStringLiteral("; the old content could not be put back either (%1)").arg(systemReason(errno));
        return false;
    }
    if (!fd.close()) {
        error = systemReason(errno);
        return false;
    }
    return true;
}

// Creates a hidden temporary file beside the target (mode 0600).
int createTemporary(const QByteArray &target, QByteArray &name)
{
    // Long names are cut, so the temporary name stays within the limit.
    name = folderOf(target) + "/." + baseOf(target).left(200) + ".XXXXXX";
    return ::mkostemp(name.data(), O_CLOEXEC);
}
} // namespace

bool writeFileSafely(const QString &fileName, const QByteArray &data, QString &error)
{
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
        // A new file would split the links: the others would keep the old text.
        if (old.st_nlink > 1)
            return writeInPlace(target, data, error);
    }

    QByteArray tempName;
    Descriptor fd(createTemporary(target, tempName));
    if (!fd.valid()) {
        const int reason = errno;
        if (exists && (reason == EACCES || reason == EPERM || reason == EROFS))
            return writeInPlace(target, data, error); // a folder that takes no new file
        error = systemReason(reason);
        return false;
    }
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
        return writeInPlace(target, data, error);
    }
    // After the owner: a change of owner clears the set-id bits.
    if (::fchmod(fd.get(), exists ? old.st_mode & 07777 : newFileMode()) != 0)
        return fail(errno);
    if (!writeAllAt(fd.get(), data.constData(), data.size(), 0) || !syncFile(fd.get()))
        return fail(errno);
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
    // The rename itself reaches the disk with the folder.
    Descriptor folder(::open(folderOf(target).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.valid() && !syncFile(folder.get()) && errno != EINVAL && errno != EROFS)
        return fail(errno);
    return true;
}

void letWritesFailAtFileSizeLimit() { std::signal(SIGXFSZ, SIG_IGN); }
