#pragma once

#include "process/UniqueFd.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// A folder of the program's own state (recovery copies, save journals) that
// nobody else may write into or read: it must be the user's own, mode 0700,
// and is reached without following a link at its end. Files in it are
// written anew through a temporary file (never through a link, mode 0600)
// and read only when they are the user's own regular files.
class PrivateFolder {
public:
    explicit PrivateFolder(const QString &path) : m_path(path) {}

    const QString &path() const { return m_path; }
    // Opens the folder; with create, makes it first (and its missing
    // parents, mode 0700). False with the reason (a phrase without a final
    // full stop) when it is missing, cannot be made, or is not the user's
    // alone.
    bool open(bool create, QString &error);
    // After a failed open: there was no folder (nothing to read either).
    bool missing() const { return m_missing; }

    // The names of the entries that end in suffix (hidden ones left out),
    // in name order.
    QStringList fileNames(const QString &suffix) const;

    enum class ReadResult {
        Read,
        NotOwn,   // a link, not a regular file, or someone else's: not read
        TooLarge, // above maxSize: not read
        Failed,
    };
    ReadResult readFile(const QString &name, qint64 maxSize, QByteArray &data) const;
    // The same for a file named relative to a folder's descriptor (or to
    // AT_FDCWD).
    static ReadResult readFile(int folderFd, const QByteArray &name, qint64 maxSize, QByteArray &data);

    // Writes a file anew from parts: to a temporary file, synced, renamed
    // over the name. afterPiece, when set, runs after each megabyte written.
    // False with the reason; nothing of the write is left then.
    bool writeFile(const QString &name, const QList<QByteArrayView> &parts, QString &error,
                   const std::function<void()> &afterPiece = {}) const;
    bool removeFile(const QString &name) const;
    // Removes the temporary files left by writers that no longer run.
    int removeStaleTemporaries() const;

private:
    QString m_path;
    UniqueFd m_fd;
    bool m_missing = false;
};
