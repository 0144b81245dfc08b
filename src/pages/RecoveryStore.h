#pragma once

#include "process/ProcessStamp.h"
#include "files/TextFile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class PageRecovery;

// One page's unsaved text as kept in the recovery folder.
struct RecoveryCopy {
    QString path;           // the copy's own file
    qint64 ownerPid = 0;    // the program that wrote it
    quint64 ownerStart = 0; // its start time (clock ticks after boot)
    QString fileName;       // the page's file; empty for an untitled page
    int untitledNumber = -1;
    qint64 changedMs = 0; // the last change, milliseconds since the epoch
    TextFileFormat format;
    // The page's file on disk when the page last matched it (size and
    // modification time; -1 when it had none).
    qint64 diskSize = -1;
    qint64 diskTimeMs = -1;
    QByteArray bytes; // the editor's bytes

    // True when the page's file is no longer as it was when the page last
    // matched it (changed, replaced or removed).
    bool fileChangedOnDisk() const;
    // Whether the user could have been editing the page's file: one they
    // may write, or, when it is gone, one in a folder they may write to.
    // An untitled page always.
    bool fileWithinReach() const;
};

// The recovery folder: one file per modified page, written atomically,
// each marked with the process id and start time of the program that owns
// it, so that a program never takes the copies of another one that runs.
// The folder must be the user's alone (see PrivateFolder): one that others
// may write to is refused with one warning, and holds no copies. Only the
// user's own copies are read, never through a link, and none larger than
// a text the editor takes.
class RecoveryStore {
public:
    explicit RecoveryStore(const QString &folder = defaultFolder());
    ~RecoveryStore();
    RecoveryStore(const RecoveryStore &) = delete;
    RecoveryStore &operator=(const RecoveryStore &) = delete;

    // $XDG_STATE_HOME/korvane/recovery (~/.local/state/korvane/recovery).
    static QString defaultFolder();
    const QString &folder() const { return m_folder; }

    // A new copy's path for a page of this program.
    QString newCopyPath();
    // Writes a copy (owner taken from this program) under the name of path
    // in the folder; false with the reason.
    bool writeCopy(const QString &path, const RecoveryCopy &copy, QString &error);
    static void removeCopy(const QString &path);
    // Reads a copy; false when it is damaged (not a whole copy, a field
    // missing or twice), not the user's, or too large.
    static bool readCopy(const QString &path, RecoveryCopy &copy);
    // The copies whose owner no longer runs, oldest change first. Damaged
    // copies and those too large to restore are left in place and named;
    // copies that are not the user's are passed over. A folder that is not
    // the user's alone gives nothing.
    QList<RecoveryCopy> orphanCopies(QStringList &damaged, QStringList &tooLarge);

    // Pages register their helper so that a quit by a signal can write
    // every pending copy at once.
    void add(PageRecovery *page);
    void remove(PageRecovery *page);
    // Writes every pending copy now; true when every modified page then
    // has its copy.
    bool flushAll();
    // From now on the pages' copies stay when the pages go (the program is
    // ended by a signal without asking: the next start offers them).
    void keepCopiesAtExit() { m_keepAtExit = true; }
    bool keepsCopiesAtExit() const { return m_keepAtExit; }

    // How long after a page's last change its copy is written: the pause
    // of PageRecovery, unless set (tests make it short).
    int copyDelayMs() const { return m_copyDelayMs; }
    void setCopyDelayMs(int ms) { m_copyDelayMs = ms; }

    // Told once per run when a copy cannot be written.
    void setWarningHandler(std::function<void(const QString &)> handler) { m_warn = std::move(handler); }
    void reportFailure(const QString &error);

private:
    static bool parseCopy(const QString &path, const QByteArray &data, RecoveryCopy &copy);

    QString m_folder;
    ProcessStamp m_self;
    int m_serial = 0;
    int m_copyDelayMs;
    QList<PageRecovery *> m_pages;
    std::function<void(const QString &)> m_warn;
    bool m_failureReported = false;
    bool m_keepAtExit = false;
};
