#include "files/SaveJournal.h"

#include "desktop/Errors.h"
#include "files/PrivateFolder.h"
#include "files/RecordFile.h"
#include "files/SafeFile.h"
#include "files/UserFolders.h"
#include "process/ProcessStamp.h"
#include "process/UniqueFd.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {
// Form 2 keeps the file's old bytes after the new ones; form 1, of earlier
// versions, only the new ones.
const QByteArray kMagic("korvane save journal 2");
const QByteArray kMagicWithoutOld("korvane save journal 1");
const QString kSuffix = QStringLiteral(".journal");
// It finds a journal damaged on the disk; nobody else may write to the
// folder. The fastest of Qt's hashes: a save of 100 MB waits for it.
constexpr auto kHash = QCryptographicHash::Sha1;
// No save is this large; a larger file is no journal of ours.
constexpr qint64 kMaxJournal = qint64(4) << 30;

// A file's identity: its device and inode, and its birth time where the
// file system keeps one (an inode number is given again to a file made
// after the old one went; -1: unknown).
struct Identity {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 birthNs = -1;

    // The birth times decide where both are known.
    bool sameFile(const Identity &other) const
    {
        return device == other.device && inode == other.inode
               && (birthNs < 0 || other.birthNs < 0 || birthNs == other.birthNs);
    }
};

// The identity of the file open at fd, or (fd AT_FDCWD) at path.
bool identityOf(int fd, const char *path, Identity &identity)
{
    struct statx st {};
    if (::statx(fd, path, path[0] ? 0 : AT_EMPTY_PATH, STATX_INO | STATX_BTIME, &st) != 0)
        return false;
    identity.device = makedev(st.stx_dev_major, st.stx_dev_minor);
    identity.inode = st.stx_ino;
    identity.birthNs = st.stx_mask & STATX_BTIME ? qint64(st.stx_btime.tv_sec) * 1000000000 + st.stx_btime.tv_nsec : -1;
    return true;
}

// A journal: the file it is for (links resolved), its identity, the bytes
// it gets, and the bytes it held before the write.
struct Journal {
    QByteArray path;
    Identity identity;
    QByteArray data;
    QByteArray old;
    bool hasOld = false;
};

// The journal's name holds its writer and the file's identity, so that the
// journals of running programs and of other files are passed over unread.
QString journalName(const ProcessStamp &writer, const Identity &identity)
{
    return QStringLiteral("%1-%2-%3-%4").arg(writer.pid).arg(writer.start).arg(identity.device).arg(identity.inode)
           + kSuffix;
}

bool parseName(const QString &name, ProcessStamp &writer, quint64 &device, quint64 &inode)
{
    const QStringList parts = name.chopped(kSuffix.size()).split(QLatin1Char('-'));
    bool ok[4] = {};
    if (parts.size() != 4)
        return false;
    writer.pid = parts[0].toLongLong(&ok[0]);
    writer.start = parts[1].toULongLong(&ok[1]);
    device = parts[2].toULongLong(&ok[2]);
    inode = parts[3].toULongLong(&ok[3]);
    return ok[0] && ok[1] && ok[2] && ok[3];
}

QByteArray header(const QByteArray &path, const Identity &identity, const QByteArray &data, const QByteArray &old)
{
    QCryptographicHash hash(kHash);
    hash.addData(data);
    hash.addData(old);
    return kMagic + "\nfile " + path.toPercentEncoding() + "\nidentity " + QByteArray::number(identity.device) + ' '
           + QByteArray::number(identity.inode) + ' ' + QByteArray::number(identity.birthNs) + "\nhash "
           + hash.result().toHex() + "\nbefore " + QByteArray::number(old.size()) + "\nlength "
           + QByteArray::number(data.size() + old.size()) + "\n\n";
}

// Reads a journal; false when it is not whole (see RecordFile), or its
// bytes do not match the hash. The file's name is taken even then, when it
// is there.
bool parseJournal(const QByteArray &bytes, Journal &journal)
{
    RecordFile record;
    journal.hasOld = record.read(bytes, kMagic, {{"file", 1}, {"identity", 3}, {"hash", 1}, {"before", 1}});
    const bool whole =
        journal.hasOld || record.read(bytes, kMagicWithoutOld, {{"file", 1}, {"identity", 3}, {"hash", 1}});
    journal.path = QByteArray::fromPercentEncoding(record.values("file").value(0));
    if (!whole || journal.path.isEmpty())
        return false;
    const QList<QByteArray> identity = record.values("identity");
    bool ok[4] = {true, true, true, true};
    journal.identity.device = identity[0].toULongLong(&ok[0]);
    journal.identity.inode = identity[1].toULongLong(&ok[1]);
    journal.identity.birthNs = identity[2].toLongLong(&ok[2]);
    const qint64 before = journal.hasOld ? record.values("before").value(0).toLongLong(&ok[3]) : 0;
    if (!ok[0] || !ok[1] || !ok[2] || !ok[3] || before < 0 || before > record.body().size())
        return false;
    journal.data = record.body().chopped(before);
    journal.old = record.body().right(before);
    return QCryptographicHash::hash(record.body(), kHash) == QByteArray::fromHex(record.values("hash")[0]);
}

// Whether the file holds what the interrupted save left: its old bytes, or
// the new ones from the start up to where the write stopped and the old
// ones after them. Anything else is another program's writing since.
bool leftAsTheSaveLeftIt(const QByteArray &now, const Journal &journal)
{
    if (!journal.hasOld)
        return false; // an earlier version's journal: nothing to tell by
    const QByteArray &data = journal.data;
    const QByteArray &old = journal.old;
    // The write stopped at some offset k: the file is data[0, k) and
    // old[k, ...), as long as both. The longest prefix shared with the new
    // bytes is k, or reaches over old bytes equal to the new ones.
    const qsizetype shorter = std::min(now.size(), data.size());
    qsizetype written = 0;
    while (written < shorter && now.at(written) == data.at(written))
        ++written;
    if (now.size() != std::max(old.size(), written))
        return false;
    const qsizetype rest = now.size() - written; // old bytes, when the write stopped inside the old size
    return rest == 0 || QByteArrayView(now).sliced(written) == QByteArrayView(old).sliced(written, rest);
}

// Where the text of a save that was not completed is kept: beside the file,
// under a name nothing has.
QByteArray besideName(const QByteArray &path)
{
    const QByteArray base = path + ".interrupted-save";
    QByteArray name = base;
    struct stat st {};
    for (int n = 2; ::lstat(name.constData(), &st) == 0 && n < 1000; ++n)
        name = base + '-' + QByteArray::number(n);
    return name;
}

// Writes the whole of data into the file and syncs it.
bool writeWhole(const UniqueFd &fd, const QByteArray &data, const std::function<void()> &afterPiece = {})
{
    struct stat after {};
    if (!fd.writeAllAt(data.constData(), data.size(), 0, afterPiece) || ::ftruncate(fd.get(), off_t(data.size())) != 0
        || !fd.sync() || ::fstat(fd.get(), &after) != 0)
        return false;
    if (after.st_size != data.size()) {
        errno = EIO;
        return false;
    }
    return true;
}

// Finishes one journal; answers what the user is told (nothing when the
// file held the journal's bytes already) and whether the journal is done.
// A file another program has written since is not overwritten unasked.
QString finish(const Journal &journal, bool &done, const SaveJournal::Decide &decide)
{
    const QString name = QFile::decodeName(journal.path);
    done = true;
    UniqueFd fd(::open(journal.path.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    Identity found;
    if (!fd.isValid() && errno != ENOENT && errno != ELOOP) {
        done = false;
        const QString reason = systemReason(errno);
        return QCoreApplication::translate(
                   "SaveJournal", "Korvane was stopped while it saved \"%1\"; the save cannot be completed now (%2). "
                                  "It is tried again the next time Korvane starts or opens the file.")
            .arg(name, reason);
    }
    if (!fd.isValid() || ::fstat(fd.get(), &st) != 0 || !identityOf(fd.get(), "", found)
        || !found.sameFile(journal.identity) || !S_ISREG(st.st_mode))
        return QCoreApplication::translate(
                   "SaveJournal", "Korvane was stopped while it saved \"%1\"; the file has been replaced or removed "
                                  "since, so the save was not completed.")
            .arg(name);
    QByteArray now;
    if (st.st_size <= kMaxJournal) {
        now.resize(qsizetype(st.st_size));
        if (!fd.readAllAt(now.data(), now.size(), 0)) {
            done = false;
            const QString reason = systemReason(errno);
            return QCoreApplication::translate(
                       "SaveJournal", "Korvane was stopped while it saved \"%1\"; the save cannot be completed now "
                                      "(%2). It is tried again the next time Korvane starts or opens the file.")
                .arg(name, reason);
        }
    }
    if (now == journal.data)
        return QString(); // the save had ended; only its journal was left
    if (!leftAsTheSaveLeftIt(now, journal)) {
        const SaveJournal::Choice choice = decide ? decide(name) : SaveJournal::Choice::KeepBoth;
        if (choice == SaveJournal::Choice::KeepOther)
            return QCoreApplication::translate(
                       "SaveJournal", "Korvane was stopped while it saved \"%1\"; another program has changed the file "
                                      "since, and its text was kept.")
                .arg(name);
        if (choice == SaveJournal::Choice::KeepBoth) {
            const QByteArray beside = besideName(journal.path);
            QString error;
            if (!writeFileSafely(QFile::decodeName(beside), journal.data, error)) {
                done = false;
                return QCoreApplication::translate(
                           "SaveJournal", "Korvane was stopped while it saved \"%1\", and another program has changed "
                                          "the file since; the text Korvane was saving cannot be written beside it now "
                                          "(%2). It is tried again the next time Korvane starts or opens the file.")
                    .arg(name, error);
            }
            return QCoreApplication::translate(
                       "SaveJournal", "Korvane was stopped while it saved \"%1\"; another program has changed the file "
                                      "since, and its text was kept. The text Korvane was saving is in \"%2\".")
                .arg(name, QFile::decodeName(beside));
        }
    }
    if (!writeWhole(fd, journal.data) || !fd.close()) {
        done = false;
        const QString reason = systemReason(errno);
        return QCoreApplication::translate(
                   "SaveJournal", "Korvane was stopped while it saved \"%1\"; the save cannot be completed now (%2). "
                                  "It is tried again the next time Korvane starts or opens the file.")
            .arg(name, reason);
    }
    return QCoreApplication::translate("SaveJournal",
                                       "Korvane was stopped while it saved \"%1\"; the save has now been completed.")
        .arg(name);
}
} // namespace

QString SaveJournal::defaultFolder()
{
    return xdgBaseFolder("XDG_STATE_HOME", QStringLiteral(".local/state")) + QStringLiteral("/korvane/journal");
}

bool SaveJournal::writeInPlace(const QByteArray &path, const QByteArray &data, QString &error)
{
    UniqueFd fd(::open(path.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW));
    struct stat st {};
    Identity identity;
    if (!fd.isValid() || ::fstat(fd.get(), &st) != 0 || !identityOf(fd.get(), "", identity)) {
        error = systemReason(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = QCoreApplication::translate("SaveJournal", "Not a regular file");
        return false;
    }
    QByteArray old(qsizetype(st.st_size), Qt::Uninitialized);
    if (!fd.readAllAt(old.data(), old.size(), 0)) {
        error = systemReason(errno);
        return false;
    }
    PrivateFolder folder(m_folder);
    const QString name = journalName(ProcessStamp::current(), identity);
    QString reason;
    if (!folder.open(true, reason)
        || !folder.writeFile(name, {header(path, identity, data, old), data, old}, reason,
                             [this] { step(Step::Journaling); })) {
        error = QCoreApplication::translate(
                    "SaveJournal", "The file is rewritten in place, and the journal that keeps it whole meanwhile "
                                   "cannot be written: %1")
                    .arg(reason);
        return false;
    }
    step(Step::Journaled);
    if (!writeWhole(fd, data, [this] { step(Step::Writing); })) {
        const int failure = errno;
        error = systemReason(failure);
        if (writeWhole(fd, old)) {
            folder.removeFile(name);
        } else {
            // The journal holds the new bytes: the next start completes them.
            const QString restoreReason = systemReason(errno);
            error = QCoreApplication::translate("SaveJournal",
                                                "%1; the old content could not be put back either (%2), the new "
                                                "one is written the next time Korvane starts")
                        .arg(error, restoreReason);
        }
        return false;
    }
    step(Step::Written);
    const bool closed = fd.close();
    const int closeError = errno;
    folder.removeFile(name);
    if (!closed) {
        error = systemReason(closeError);
        return false;
    }
    return true;
}

QList<SaveJournal::Outcome> SaveJournal::finishInterrupted(const QString &fileName, const Decide &decide)
{
    QList<Outcome> outcomes;
    PrivateFolder folder(m_folder);
    QString reason;
    if (!folder.open(false, reason)) {
        if (!folder.missing())
            qWarning("Interrupted saves are not looked for: %s.", qPrintable(reason));
        return outcomes;
    }
    Identity wanted;
    if (!fileName.isEmpty() && !identityOf(AT_FDCWD, QFile::encodeName(fileName).constData(), wanted))
        return outcomes;
    if (fileName.isEmpty())
        folder.removeStaleTemporaries();
    for (const QString &name : folder.fileNames(kSuffix)) {
        ProcessStamp writer;
        quint64 device = 0, inode = 0;
        if (!parseName(name, writer, device, inode) || writer.isRunning())
            continue;
        if (!fileName.isEmpty() && (device != wanted.device || inode != wanted.inode))
            continue;
        QByteArray bytes;
        if (folder.readFile(name, kMaxJournal, bytes) != PrivateFolder::ReadResult::Read)
            continue; // not the user's own: left alone
        Journal journal;
        if (!parseJournal(bytes, journal)) {
            // Damaged after it was written whole (it is renamed into place
            // only then): whether the file was touched cannot be known.
            const QString file =
                journal.path.isEmpty() ? folder.path() + QLatin1Char('/') + name : QFile::decodeName(journal.path);
            outcomes.append({file, QCoreApplication::translate(
                                       "SaveJournal", "Korvane was stopped while it saved \"%1\", and the record of "
                                                      "that save is damaged: the file was left as it is.")
                                       .arg(file)});
            folder.removeFile(name);
            continue;
        }
        if (!fileName.isEmpty() && !wanted.sameFile(journal.identity))
            continue; // another file, made after the journal's had gone
        bool done = false;
        const QString message = finish(journal, done, decide);
        if (!message.isEmpty())
            outcomes.append({QFile::decodeName(journal.path), message});
        if (done)
            folder.removeFile(name);
    }
    return outcomes;
}
