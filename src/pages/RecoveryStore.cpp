/*
 * Writes the unsaved text of pages to a private folder and, at a later start, finds the copies
 * whose program is gone. A copy is a short text header followed by the editor's bytes; writeCopy
 * and parseCopy must agree on its fields and their order. Pages register with add and remove, and
 * flushAll goes through the registered ones to write what is pending. The store does not own the
 * pages; when it goes first, it tells those still registered to let go of it.
 */
#include "pages/RecoveryStore.h"

#include "pages/PageRecovery.h"
#include "files/PrivateFolder.h"
#include "process/ProcessStamp.h"
#include "files/RecordFile.h"
#include "files/UserFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

namespace {
const QByteArray kMagic("korvane recovery 1");
const QString kSuffix = QStringLiteral(".copy");
// A copy holds a text of the size the editor takes and a few lines before
// it; anything larger is not read.
constexpr qint64 kMaxCopySize = kMaxTextFileSize + 64 * 1024;

QByteArray flag(bool value) { return value ? "1" : "0"; }

// Fails on empty text, on anything that is no whole decimal number and on one too large for 64
// bits.
bool toNumber(const QByteArray &text, qint64 &value)
{
    bool ok = false;
    value = text.toLongLong(&ok);
    return ok;
}
} // namespace

bool RecoveryCopy::fileChangedOnDisk() const
{
    if (fileName.isEmpty())
        return false;
    const QFileInfo info(fileName);
    // A missing file counts as changed only if there was one when the page last matched it. With
    // diskSize -1 and still no file, nothing changed; a file that has appeared since differs, as
    // its size is at least 0.
    if (!info.isFile())
        return diskSize >= 0;
    return info.size() != diskSize || info.lastModified().toMSecsSinceEpoch() != diskTimeMs;
}

bool RecoveryCopy::fileWithinReach() const
{
    if (fileName.isEmpty())
        return true;
    const QByteArray file = QFile::encodeName(fileName);
    if (::access(file.constData(), F_OK) == 0)
        return ::access(file.constData(), W_OK) == 0;
    // The file does not exist, so its folder decides: creating a file there takes both write and
    // search permission.
    return ::access(QFile::encodeName(QFileInfo(fileName).absolutePath()).constData(), W_OK | X_OK) == 0;
}

RecoveryStore::RecoveryStore(const QString &folder)
    : m_folder(folder), m_self(ProcessStamp::current()), m_copyDelayMs(PageRecovery::kDelayMs)
{}

RecoveryStore::~RecoveryStore()
{
    // The pages hold on to this store, so those still registered must be told before it is gone.
    for (PageRecovery *page : std::as_const(m_pages))
        page->detachStore();
}

QString RecoveryStore::defaultFolder()
{
    return xdgBaseFolder("XDG_STATE_HOME", QStringLiteral(".local/state")) + QStringLiteral("/korvane/recovery");
}

// Process 4321 with start time 98765 names its first copy "4321-98765-1.copy". The start time
// keeps names apart when the system gives a process id out again, the serial number keeps the
// pages of one program apart.
QString RecoveryStore::newCopyPath()
{
    return QStringLiteral("%1/%2-%3-%4%5").arg(m_folder).arg(m_self.pid).arg(m_self.start).arg(++m_serial).arg(kSuffix);
}

// Only the last part of path is used; the file goes into m_folder. The owner is m_self, so
// copy.ownerPid, copy.ownerStart and copy.path are not looked at.
bool RecoveryStore::writeCopy(const QString &path, const RecoveryCopy &copy, QString &error)
{
    // Looked at before each copy: a folder others may write to is never used.
    PrivateFolder folder(m_folder);
    if (!folder.open(true, error))
        return false;
    const TextFileFormat &f = copy.format;
    QByteArray data;
    data += kMagic + '\n';
    data += "owner " + QByteArray::number(m_self.pid) + ' ' + QByteArray::number(m_self.start) + '\n';
    // Percent-encoded, since a file name may hold spaces or line breaks, which would split the
    // field or the line.
    data += "file " + QFile::encodeName(copy.fileName).toPercentEncoding() + '\n';
    data += "untitled " + QByteArray::number(copy.untitledNumber) + '\n';
    data += "changed " + QByteArray::number(copy.changedMs) + '\n';
    // Six flags, in the order in which parseCopy fills its array of pointers. Changing one side
    // alone would restore the text with the wrong encoding or line ends.
    data += "format " + flag(f.bom) + ' ' + flag(f.latin1) + ' ' + flag(f.utf16) + ' ' + flag(f.bigEndian) + ' '
            + flag(f.crlf) + ' ' + flag(f.cr) + '\n';
    data += "disk " + QByteArray::number(copy.diskSize) + ' ' + QByteArray::number(copy.diskTimeMs) + '\n';
    // The length is that of the text alone, without the header; the empty line after it ends the
    // header.
    data += "length " + QByteArray::number(copy.bytes.size()) + "\n\n";
    return folder.writeFile(QFileInfo(path).fileName(), {data, copy.bytes}, error);
}

void RecoveryStore::removeCopy(const QString &path)
{
    if (!path.isEmpty())
        QFile::remove(path);
}

// Every reason for failing becomes a plain false here; orphanCopies reads through the folder
// instead, because it has to tell the reasons apart.
bool RecoveryStore::readCopy(const QString &path, RecoveryCopy &copy)
{
    QByteArray data;
    return PrivateFolder::readFile(AT_FDCWD, QFile::encodeName(path), kMaxCopySize, data)
               == PrivateFolder::ReadResult::Read
           && parseCopy(path, data, copy);
}

// Fills copy field by field, so after a false it may be half filled and must not be used. The
// number after each field name is how many values it has.
bool RecoveryStore::parseCopy(const QString &path, const QByteArray &data, RecoveryCopy &copy)
{
    RecordFile record;
    if (!record.read(data, kMagic,
                     {{"owner", 2}, {"file", 1}, {"untitled", 1}, {"changed", 1}, {"format", 6}, {"disk", 2}}))
        return false;
    copy = RecoveryCopy();
    copy.path = path;
    const QList<QByteArray> owner = record.values("owner"), disk = record.values("disk");
    qint64 start = 0, untitled = 0;
    if (!toNumber(owner[0], copy.ownerPid) || !toNumber(owner[1], start)
        || !toNumber(record.values("untitled")[0], untitled) || !toNumber(record.values("changed")[0], copy.changedMs)
        || !toNumber(disk[0], copy.diskSize) || !toNumber(disk[1], copy.diskTimeMs))
        return false;
    copy.ownerStart = quint64(start);
    copy.untitledNumber = int(untitled);
    copy.fileName = QFile::decodeName(QByteArray::fromPercentEncoding(record.values("file")[0]));
    const QList<QByteArray> format = record.values("format");
    bool *flags[] = {&copy.format.bom,       &copy.format.latin1, &copy.format.utf16,
                     &copy.format.bigEndian, &copy.format.crlf,   &copy.format.cr};
    for (int k = 0; k < 6; ++k) {
        // Anything but a plain 0 or 1 makes the copy damaged rather than being taken as false.
        if (format[k] != "0" && format[k] != "1")
            return false;
        *flags[k] = format[k] == "1";
    }
    copy.bytes = record.body();
    return true;
}

// Adds to damaged and tooLarge without clearing them first. One bad file does not end the search:
// it is named where due and the loop goes on to the next.
QList<RecoveryCopy> RecoveryStore::orphanCopies(QStringList &damaged, QStringList &tooLarge)
{
    QList<RecoveryCopy> result;
    PrivateFolder folder(m_folder);
    QString error;
    if (!folder.open(false, error)) {
        // Copies in a folder others may write to could be anyone's. The
        // user hears of the folder when a copy is due.
        if (!folder.missing())
            qWarning("Recovery copies are not looked for: %s.", qPrintable(error));
        return result;
    }
    // Looked at once at start: parts of copies that killed programs left.
    folder.removeStaleTemporaries();
    for (const QString &name : folder.fileNames(kSuffix)) {
        const QString path = folder.path() + QLatin1Char('/') + name;
        QByteArray data;
        RecoveryCopy copy;
        switch (folder.readFile(name, kMaxCopySize, data)) {
        case PrivateFolder::ReadResult::NotOwn: continue; // a link, or not the user's: never read
        case PrivateFolder::ReadResult::TooLarge: tooLarge << path; continue;
        case PrivateFolder::ReadResult::Failed: damaged << path; continue;
        case PrivateFolder::ReadResult::Read: break;
        }
        if (!parseCopy(path, data, copy)) {
            damaged << path;
            continue;
        }
        // The id is checked together with the start time, as another process may have the old
        // owner's id by now. Copies of a program that still runs are left to it.
        if (!ProcessStamp{copy.ownerPid, copy.ownerStart}.isRunning())
            result << copy;
    }
    // Copies with the same time of change stay in the order in which the folder listed them.
    std::stable_sort(result.begin(), result.end(),
                     [](const RecoveryCopy &a, const RecoveryCopy &b) { return a.changedMs < b.changedMs; });
    return result;
}

void RecoveryStore::add(PageRecovery *page) { m_pages.append(page); }

void RecoveryStore::remove(PageRecovery *page) { m_pages.removeAll(page); }

bool RecoveryStore::flushAll()
{
    bool kept = true;
    // Each page is flushed before it is asked, and the loop does not stop at a failure, so one
    // page that cannot be kept does not cost the others their copies.
    for (PageRecovery *page : std::as_const(m_pages)) {
        page->flush();
        kept = page->isKept() && kept;
    }
    return kept;
}

void RecoveryStore::reportFailure(const QString &error)
{
    if (m_failureReported)
        return;
    // Set before the handler is called and not reset, so later failures of this store are silent,
    // whichever page they come from.
    m_failureReported = true;
    qWarning("Unsaved changes cannot be kept for recovery: %s.", qPrintable(error));
    if (m_warn)
        m_warn(QCoreApplication::translate("RecoveryStore", "Unsaved changes cannot be kept for recovery: %1.")
                   .arg(error));
}
