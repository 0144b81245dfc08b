/*
 * Makes temporary files whose names tell which process wrote them, and clears away those left
 * behind. create() puts the process stamp into the name; removeStale() lists a folder, has
 * parseName() read the stamp back, and unlinks a file only when that process no longer runs. The
 * name is the only record between them, so its form must change in create() and parseName()
 * together.
 */
#include "files/TemporaryFiles.h"

#include "process/ProcessStamp.h"
#include "process/UniqueFd.h"

#include <QList>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QByteArray kMark(".korvane-tmp-");
constexpr int kRandomLetters = 6;
// Long names are cut, so that the temporary name stays within the limit
// of 255 bytes.
constexpr int kMaxBase = 180;

bool isDigits(const QByteArray &text)
{
    // 18446744073709551615, the largest unsigned 64-bit number, has 20 digits. Signs and spaces,
    // which Qt's conversions accept, are refused here.
    return !text.isEmpty() && text.size() <= 20
           && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool isLetters(const QByteArray &text)
{
    return text.size() == kRandomLetters && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
           });
}
} // namespace

int TemporaryFiles::create(int folderFd, const QByteArray &folderPath, const QByteArray &base, QByteArray &name)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const ProcessStamp self = ProcessStamp::current();
    // Without the folder, at most 1 + 180 + 13 + 20 + 1 + 20 + 1 + 6 = 242 bytes.
    const QByteArray stem = (folderPath.isEmpty() ? QByteArray() : folderPath + '/') + '.' + base.left(kMaxBase) + kMark
                            + QByteArray::number(self.pid) + '-' + QByteArray::number(self.start) + '-';
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = stem;
        for (int i = 0; i < kRandomLetters; ++i)
            name += letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)];
        const int fd =
            ::openat(folderFd, name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
        // Only a name already taken is worth another draw; any other error goes to the caller at
        // once, with errno intact.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1; // errno is EEXIST
}

bool TemporaryFiles::parseName(const QByteArray &name, qint64 &pid, quint64 &start)
{
    // The last mark counts, since the base name may hold one itself. At 0 the mark's own dot would
    // be the leading one.
    const qsizetype mark = name.lastIndexOf(kMark);
    if (!name.startsWith('.') || mark < 1)
        return false;
    const QList<QByteArray> parts = name.mid(mark + kMark.size()).split('-');
    if (parts.size() != 3 || !isDigits(parts[0]) || !isDigits(parts[1]) || !isLetters(parts[2]))
        return false;
    pid = parts[0].toLongLong();
    start = parts[1].toULongLong();
    return true;
}

int TemporaryFiles::removeStale(int folderFd)
{
    // The listing reads through a descriptor of its own.
    const int listed = ::fcntl(folderFd, F_DUPFD_CLOEXEC, 0);
    // On success the stream owns the duplicate, and closedir() closes it. The duplicate shares its
    // read position with folderFd, hence the rewind.
    DIR *dir = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!dir) {
        if (listed >= 0)
            ::close(listed);
        return 0;
    }
    ::rewinddir(dir);
    const uid_t me = ::geteuid();
    int removed = 0;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        ProcessStamp writer;
        if (!parseName(name, writer.pid, writer.start))
            continue;
        struct stat st {};
        // The entry itself is examined, so a link with a matching name is left alone.
        if (::fstatat(folderFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) || st.st_uid != me
            || writer.isRunning())
            continue;
        if (::unlinkat(folderFd, entry->d_name, 0) == 0)
            ++removed;
    }
    ::closedir(dir);
    return removed;
}

int TemporaryFiles::removeStale(const QByteArray &folderPath)
{
    // An empty path means the current folder, as in create().
    const UniqueFd folder(
        ::open(folderPath.isEmpty() ? "." : folderPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return folder.isValid() ? removeStale(folder.get()) : 0;
}
