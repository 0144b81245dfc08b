#pragma once

#include <QByteArray>
#include <QString>

// What a file on disk was when a page read or wrote it: which file (device
// and inode), its size, modification time and a cheap hash of its bytes.
// A later look at the same name tells whether another program changed,
// replaced or removed it. Symbolic links are followed: the file meant is
// the one the link leads to.
class FileIdentity {
public:
    enum class Change { None, Changed, Missing };

    // The file as it is now, without its hash (a file that is not there, or
    // not a regular file, does not exist).
    static FileIdentity read(const QString &path);
    // The file as it is now, with the hash of bytes just read from it or
    // written to it: no second read.
    static FileIdentity withBytes(const QString &path, const QByteArray &bytes);
    static quint64 hashOf(const QByteArray &bytes);

    bool exists() const { return m_exists; }
    // False when the name could not be looked at (no right to its folder,
    // say): nothing is known of the file then.
    bool known() const { return m_known; }
    quint64 device() const { return m_device; }
    quint64 inode() const { return m_inode; }
    qint64 size() const { return m_size; }
    // Whether both name one file (the same device and inode).
    bool sameFile(const FileIdentity &other) const;
    // Whether both describe the file in one state: the same file, size and
    // modification time (or both no file).
    bool sameState(const FileIdentity &other) const;

    // How the file at path differs from what this identity remembers. Equal
    // inode, size and time answer at once; only a file of equal size whose
    // time or inode changed is read, and counts as changed when its bytes
    // differ (or cannot be read, or no hash is known). `now` receives the
    // file as it is now, with its hash when it was read. A file that cannot
    // be looked at counts as unchanged.
    Change compare(const QString &path, FileIdentity *now = nullptr) const;

private:
    bool m_exists = false;
    bool m_known = true;
    bool m_hashed = false;
    quint64 m_device = 0;
    quint64 m_inode = 0;
    qint64 m_size = 0;
    qint64 m_mtimeNs = 0;
    quint64 m_hash = 0;
};
