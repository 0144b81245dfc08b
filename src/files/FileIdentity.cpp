#include "files/FileIdentity.h"

#include <QFile>
#include <QHashFunctions>

#include <cerrno>
#include <sys/stat.h>

FileIdentity FileIdentity::read(const QString &path)
{
    FileIdentity id;
    struct stat st {};
    if (path.isEmpty())
        return id;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        id.m_known = errno == ENOENT || errno == ENOTDIR;
        return id;
    }
    if (!S_ISREG(st.st_mode))
        return id;
    id.m_exists = true;
    id.m_device = quint64(st.st_dev);
    id.m_inode = quint64(st.st_ino);
    id.m_size = qint64(st.st_size);
    id.m_mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return id;
}

FileIdentity FileIdentity::withBytes(const QString &path, const QByteArray &bytes)
{
    FileIdentity id = read(path);
    // Bytes of another length are not what the file holds now.
    if (id.m_exists && id.m_size == bytes.size()) {
        id.m_hash = hashOf(bytes);
        id.m_hashed = true;
    }
    return id;
}

quint64 FileIdentity::hashOf(const QByteArray &bytes)
{
    // With a seed other than zero Qt takes its AES-based hash where the
    // processor has it: four times quicker on a big file being opened. The
    // hash is only ever compared within one run.
    constexpr size_t kSeed = 0x9e3779b97f4a7c15u;
    return quint64(qHashBits(bytes.constData(), size_t(bytes.size()), kSeed));
}

bool FileIdentity::sameFile(const FileIdentity &other) const
{
    return m_exists && other.m_exists && m_device == other.m_device && m_inode == other.m_inode;
}

bool FileIdentity::sameState(const FileIdentity &other) const
{
    if (!m_exists || !other.m_exists)
        return m_exists == other.m_exists;
    return sameFile(other) && m_size == other.m_size && m_mtimeNs == other.m_mtimeNs;
}

FileIdentity::Change FileIdentity::compare(const QString &path, FileIdentity *now) const
{
    FileIdentity current = read(path);
    Change change = Change::None;
    if (!current.m_known) {
        current = *this;
    } else if (!current.m_exists) {
        change = m_exists ? Change::Missing : Change::None;
    } else if (!m_exists || current.m_size != m_size) {
        change = Change::Changed;
    } else if (current.m_device != m_device || current.m_inode != m_inode || current.m_mtimeNs != m_mtimeNs) {
        // Touched or replaced by a file of the same size: the bytes tell.
        change = Change::Changed;
        QFile f(path);
        if (m_hashed && f.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = f.readAll();
            if (f.error() == QFileDevice::NoError && bytes.size() == current.m_size) {
                current.m_hash = hashOf(bytes);
                current.m_hashed = true;
                if (current.m_hash == m_hash)
                    change = Change::None;
            }
        }
    } else {
        current.m_hash = m_hash;
        current.m_hashed = m_hashed;
    }
    if (now)
        *now = current;
    return change;
}
