#include "pages/RecoveryStore.h"

#include "pages/PageRecovery.h"
#include "platform/SafeFile.h"
#include "platform/UserFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <unistd.h>

namespace {
const QByteArray kMagic("korvane recovery 1");
const QString kSuffix = QStringLiteral(".copy");

QByteArray flag(bool value) { return value ? "1" : "0"; }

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
    if (!info.isFile())
        return diskSize >= 0;
    return info.size() != diskSize || info.lastModified().toMSecsSinceEpoch() != diskTimeMs;
}

RecoveryStore::RecoveryStore(const QString &folder)
    : m_folder(folder), m_pid(qint64(::getpid())), m_start(processStartTime(m_pid)),
      m_copyDelayMs(PageRecovery::kDelayMs)
{}

RecoveryStore::~RecoveryStore()
{
    for (PageRecovery *page : std::as_const(m_pages))
        page->detachStore();
}

QString RecoveryStore::defaultFolder()
{
    return xdgBaseFolder("XDG_STATE_HOME", QStringLiteral(".local/state")) + QStringLiteral("/korvane/recovery");
}

QString RecoveryStore::newCopyPath()
{
    return QStringLiteral("%1/%2-%3-%4%5").arg(m_folder).arg(m_pid).arg(m_start).arg(++m_serial).arg(kSuffix);
}

bool RecoveryStore::writeCopy(const QString &path, const RecoveryCopy &copy, QString &error)
{
    if (!makePrivateFolder(m_folder)) {
        error = QStringLiteral("Cannot create folder \"%1\"").arg(m_folder);
        return false;
    }
    const TextFileFormat &f = copy.format;
    QByteArray data;
    data.reserve(copy.bytes.size() + 512);
    data += kMagic + '\n';
    data += "owner " + QByteArray::number(m_pid) + ' ' + QByteArray::number(m_start) + '\n';
    data += "file " + QFile::encodeName(copy.fileName).toPercentEncoding() + '\n';
    data += "untitled " + QByteArray::number(copy.untitledNumber) + '\n';
    data += "changed " + QByteArray::number(copy.changedMs) + '\n';
    data += "format " + flag(f.bom) + ' ' + flag(f.latin1) + ' ' + flag(f.utf16) + ' ' + flag(f.bigEndian) + ' '
            + flag(f.crlf) + ' ' + flag(f.cr) + '\n';
    data += "disk " + QByteArray::number(copy.diskSize) + ' ' + QByteArray::number(copy.diskTimeMs) + '\n';
    data += "length " + QByteArray::number(copy.bytes.size()) + "\n\n";
    data += copy.bytes;
    return writeFileSafely(path, data, error);
}

void RecoveryStore::removeCopy(const QString &path)
{
    if (!path.isEmpty())
        QFile::remove(path);
}

bool RecoveryStore::readCopy(const QString &path, RecoveryCopy &copy)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.readAll();
    const qsizetype end = data.indexOf("\n\n");
    if (end < 0)
        return false;
    const QList<QByteArray> lines = data.left(end).split('\n');
    if (lines.value(0) != kMagic)
        return false;
    copy = RecoveryCopy();
    copy.path = path;
    int seen = 0;
    qint64 length = -1;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray &line = lines.at(i);
        const qsizetype space = line.indexOf(' ');
        const QByteArray key = line.left(space);
        const QList<QByteArray> values = space < 0 ? QList<QByteArray>() : line.mid(space + 1).split(' ');
        qint64 a = 0, b = 0;
        if (key == "owner" && values.size() == 2 && toNumber(values[0], a) && toNumber(values[1], b)) {
            copy.ownerPid = a;
            copy.ownerStart = quint64(b);
        } else if (key == "file" && values.size() == 1) {
            copy.fileName = QFile::decodeName(QByteArray::fromPercentEncoding(values[0]));
        } else if (key == "untitled" && values.size() == 1 && toNumber(values[0], a)) {
            copy.untitledNumber = int(a);
        } else if (key == "changed" && values.size() == 1 && toNumber(values[0], a)) {
            copy.changedMs = a;
        } else if (key == "format" && values.size() == 6) {
            bool *fields[] = {&copy.format.bom,       &copy.format.latin1, &copy.format.utf16,
                              &copy.format.bigEndian, &copy.format.crlf,   &copy.format.cr};
            for (int k = 0; k < 6; ++k) {
                if (values[k] != "0" && values[k] != "1")
                    return false;
                *fields[k] = values[k] == "1";
            }
        } else if (key == "disk" && values.size() == 2 && toNumber(values[0], a) && toNumber(values[1], b)) {
            copy.diskSize = a;
            copy.diskTimeMs = b;
        } else if (key == "length" && values.size() == 1 && toNumber(values[0], a)) {
            length = a;
        } else {
            return false;
        }
        ++seen;
    }
    // Every field once, and exactly the bytes announced.
    if (seen != 7 || length < 0 || data.size() - (end + 2) != length)
        return false;
    copy.bytes = data.mid(end + 2);
    return true;
}

QList<RecoveryCopy> RecoveryStore::orphanCopies(QStringList &damaged) const
{
    QList<RecoveryCopy> result;
    const QDir dir(m_folder);
    const QStringList names = dir.entryList({QStringLiteral("*") + kSuffix}, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        RecoveryCopy copy;
        if (!readCopy(dir.filePath(name), copy)) {
            damaged << dir.filePath(name);
            continue;
        }
        if (!isRunning(copy.ownerPid, copy.ownerStart))
            result << copy;
    }
    std::stable_sort(result.begin(), result.end(),
                     [](const RecoveryCopy &a, const RecoveryCopy &b) { return a.changedMs < b.changedMs; });
    return result;
}

quint64 RecoveryStore::processStartTime(qint64 pid)
{
    if (pid <= 0)
        return 0;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = stat.readAll();
    // The command name in parentheses may hold spaces; the fields after it
    // start with the third (state).
    const qsizetype close = text.lastIndexOf(')');
    if (close < 0)
        return 0;
    const QList<QByteArray> fields = text.mid(close + 2).split(' ');
    return fields.value(22 - 3).toULongLong();
}

bool RecoveryStore::isRunning(qint64 pid, quint64 start) { return start != 0 && processStartTime(pid) == start; }

void RecoveryStore::add(PageRecovery *page) { m_pages.append(page); }

void RecoveryStore::remove(PageRecovery *page) { m_pages.removeAll(page); }

void RecoveryStore::flushAll()
{
    for (PageRecovery *page : std::as_const(m_pages))
        page->flush();
}

void RecoveryStore::reportFailure(const QString &error)
{
    if (m_failureReported)
        return;
    m_failureReported = true;
    const QString text = QStringLiteral("Unsaved changes cannot be kept for recovery: %1.").arg(error);
    qWarning("%s", qPrintable(text));
    if (m_warn)
        m_warn(text);
}
