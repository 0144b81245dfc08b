// The writer every file replacement goes through: whatever fails (a full
// disk, a file-size limit, rights), the old file stays byte for byte; a
// saved file keeps its mode, owner, group and hard links; links are written
// through and a loop of links is an error. A write in place killed midway
// is completed from its journal; temporary files of killed writers go.
#include "TestSupport.h"

#include "process/ProcessStamp.h"
#include "files/SafeFile.h"
#include "files/SaveJournal.h"
#include "files/TemporaryFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstring>
#include <functional>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
QByteArray encoded(const QString &path) { return QFile::encodeName(path); }

struct stat statOf(const QString &path)
{
    struct stat st {};
    ::lstat(encoded(path).constData(), &st);
    return st;
}

// A text of about size bytes that differs from every other size's.
QByteArray textOf(qsizetype size, char fill)
{
    QByteArray b(size, fill);
    for (qsizetype i = 63; i < size; i += 64)
        b[i] = '\n';
    return b;
}

// The folder's entries, hidden ones included (a left-over temporary file
// shows here).
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Runs f with a file-size limit (it binds root too). Writes past it fail
// with EFBIG as the program has them fail (see initTestCase).
template <typename F> auto withFileSizeLimit(rlim_t limit, F f)
{
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit tight = saved;
    tight.rlim_cur = limit;
    ::setrlimit(RLIMIT_FSIZE, &tight);
    auto result = f();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    return result;
}

// Runs f in a child process as an ordinary user (nobody when run as root,
// whom permissions bind), with a state folder of that user's own for the
// journals; answers f's result.
bool asOrdinaryUser(const std::function<bool()> &f)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(3);
        QTemporaryDir state;
        if (!state.isValid())
            ::_exit(4);
        qputenv("XDG_STATE_HOME", QFile::encodeName(state.path()));
        const bool ok = f();
        state.remove();
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs f in a child process and answers how it ended: the signal that
// killed it, or 0.
int killedBy(const std::function<void()> &f)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        f();
        ::_exit(0);
    }
    int status = 0;
    if (pid <= 0 || ::waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}
} // namespace

class TestSafeFile : public QObject {
    Q_OBJECT
private slots:
    // What the program does at start.
    void initTestCase() { letWritesFailAtFileSizeLimit(); }
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // Open to the ordinary user of asOrdinaryUser.
        QCOMPARE(::chmod(encoded(m_dir->path()).constData(), 0777), 0);
        m_stateDir = std::make_unique<QTemporaryDir>();
        m_state = std::make_unique<EnvironmentOverride>("XDG_STATE_HOME", encoded(m_stateDir->path()));
    }
    void cleanup()
    {
        m_state.reset();
        m_stateDir.reset();
        ::chmod(encoded(m_dir->path()).constData(), 0700);
        m_dir.reset();
    }

    void writesNewAndExistingFiles()
    {
        const QString path = m_dir->filePath("a.pas");
        QString error;
        QVERIFY2(writeFileSafely(path, "first", error), qPrintable(error));
        QCOMPARE(readFileBytes(path), QByteArray("first"));
        const mode_t mask = ::umask(0);
        ::umask(mask);
        QCOMPARE(statOf(path).st_mode & 0777, 0666 & ~mask);
        QVERIFY2(writeFileSafely(path, "", error), qPrintable(error));
        QCOMPARE(readFileBytes(path), QByteArray());
        QCOMPARE(entries(m_dir->path()), QStringList{"a.pas"});
    }

    // A write that cannot complete (file-size limit, binding root as well):
    // through a new file and, for a hard-linked file, in place.
    void cannotCompleteKeepsOldFile_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("linked");
        for (int size : {10, 10 * 1024, 100 * 1024, 10 * 1024 * 1024}) {
            const QByteArray name = QByteArray::number(size) + " bytes";
            QTest::newRow(name.constData()) << size << false;
            QTest::newRow((name + ", hard-linked").constData()) << size << true;
        }
    }
    void cannotCompleteKeepsOldFile()
    {
        QFETCH(int, size);
        QFETCH(bool, linked);
        const QString path = m_dir->filePath("f.pas");
        const QString other = m_dir->filePath("other name.pas");
        const QByteArray old = textOf(size / 2, 'o');
        QVERIFY(writeFileBytes(path, old));
        if (linked)
            QCOMPARE(::link(encoded(path).constData(), encoded(other).constData()), 0);
        const ino_t inode = statOf(path).st_ino;
        // Room for the old text and part of the new one.
        const rlim_t limit = rlim_t(size / 2 + size / 4);
        QString error;
        const bool written = withFileSizeLimit(limit, [&] { return writeFileSafely(path, textOf(size, 'n'), error); });
        QVERIFY(!written);
        // In place, the journal is written first, and does not fit either.
        if (linked)
            QCOMPARE(error, QStringLiteral("The file is rewritten in place, and the journal that keeps it whole "
                                           "meanwhile cannot be written: %1")
                                .arg(QString::fromLocal8Bit(std::strerror(EFBIG))));
        else
            QCOMPARE(error, QString::fromLocal8Bit(std::strerror(EFBIG)));
        QVERIFY(readFileBytes(path) == old);
        QCOMPARE(statOf(path).st_ino, inode);
        if (linked)
            QVERIFY(readFileBytes(other) == old);
        QCOMPARE(entries(m_dir->path()), linked ? QStringList({"f.pas", "other name.pas"}) : QStringList{"f.pas"});
    }

    // A real full file system: a small one mounted for the test (root only).
    void fullFileSystemKeepsOldFile_data()
    {
        QTest::addColumn<bool>("linked");
        QTest::newRow("new file renamed") << false;
        QTest::newRow("in place") << true;
    }
    void fullFileSystemKeepsOldFile()
    {
        QFETCH(bool, linked);
        if (::geteuid() != 0)
            QSKIP("mounting a small file system needs root");
        const QString mountPoint = m_dir->filePath("small");
        QVERIFY(QDir().mkpath(mountPoint));
        if (::mount("tmpfs", encoded(mountPoint).constData(), "tmpfs", 0, "size=1m") != 0)
            QSKIP("no tmpfs can be mounted here");
        auto unmount = qScopeGuard([&] { ::umount(encoded(mountPoint).constData()); });
        const QString path = mountPoint + "/f.pas";
        const QByteArray old = textOf(200 * 1024, 'o');
        QVERIFY(writeFileBytes(path, old));
        if (linked)
            QCOMPARE(::link(encoded(path).constData(), encoded(mountPoint + "/g.pas").constData()), 0);
        // Fill all but 50 KB: neither a new file of 300 KB nor 100 KB more
        // for the old one fit.
        struct statvfs fs {};
        QCOMPARE(::statvfs(encoded(mountPoint).constData(), &fs), 0);
        const qint64 free = qint64(fs.f_bavail) * qint64(fs.f_frsize);
        QVERIFY(writeFileBytes(mountPoint + "/filler", QByteArray(free - 50 * 1024, 'f')));
        QString error;
        QVERIFY(!writeFileSafely(path, textOf(300 * 1024, 'n'), error));
        QCOMPARE(error, QString::fromLocal8Bit(std::strerror(ENOSPC)));
        QVERIFY(readFileBytes(path) == old);
        QCOMPARE(entries(mountPoint),
                 linked ? QStringList({"f.pas", "filler", "g.pas"}) : QStringList({"f.pas", "filler"}));
        // With room again the same write goes through.
        QVERIFY(QFile::remove(mountPoint + "/filler"));
        QVERIFY2(writeFileSafely(path, textOf(300 * 1024, 'n'), error), qPrintable(error));
        QVERIFY(readFileBytes(path) == textOf(300 * 1024, 'n'));
    }

    void keepsModeLinksAndOwner()
    {
        // Mode bits, set-group-id included.
        const QString script = m_dir->filePath("run.sh");
        QVERIFY(writeFileBytes(script, "old"));
        QCOMPARE(::chmod(encoded(script).constData(), 02751), 0);
        QString error;
        QVERIFY2(writeFileSafely(script, "new", error), qPrintable(error));
        QCOMPARE(statOf(script).st_mode & 07777, mode_t(02751));

        // Hard links: every name sees the new text.
        const QString path = m_dir->filePath("p.pas");
        const QString other = m_dir->filePath("q.pas");
        QVERIFY(writeFileBytes(path, "old"));
        QCOMPARE(::link(encoded(path).constData(), encoded(other).constData()), 0);
        QVERIFY2(writeFileSafely(other, "new text", error), qPrintable(error));
        QCOMPARE(readFileBytes(path), QByteArray("new text"));
        QCOMPARE(statOf(path).st_ino, statOf(other).st_ino);
        QCOMPARE(statOf(path).st_nlink, nlink_t(2));

        // Another user's file, saved by root, stays that user's.
        if (::geteuid() == 0) {
            const QString theirs = m_dir->filePath("theirs.pas");
            QVERIFY(writeFileBytes(theirs, "old"));
            QCOMPARE(::chown(encoded(theirs).constData(), 1, 1), 0);
            QCOMPARE(::chmod(encoded(theirs).constData(), 0444), 0);
            QVERIFY2(writeFileSafely(theirs, "new", error), qPrintable(error));
            QCOMPARE(readFileBytes(theirs), QByteArray("new"));
            QCOMPARE(statOf(theirs).st_uid, uid_t(1));
            QCOMPARE(statOf(theirs).st_gid, gid_t(1));
            QCOMPARE(statOf(theirs).st_mode & 07777, mode_t(0444));
        }
        QCOMPARE(entries(m_dir->path()), QStringList({"p.pas", "q.pas", "run.sh"})
                                             + (::geteuid() == 0 ? QStringList{"theirs.pas"} : QStringList{}));
    }

    // Rights, as an ordinary user: a writable file in a read-only folder is
    // written in place; a read-only file is refused.
    void folderAndFileRights()
    {
        const QString folder = m_dir->filePath("ro");
        QVERIFY(QDir().mkpath(folder));
        const QString writable = folder + "/w.pas";
        const QString readOnly = folder + "/r.pas";
        QVERIFY(writeFileBytes(writable, "old"));
        QVERIFY(writeFileBytes(readOnly, "old"));
        QCOMPARE(::chmod(encoded(writable).constData(), 0666), 0);
        QCOMPARE(::chmod(encoded(readOnly).constData(), 0444), 0);
        QCOMPARE(::chmod(encoded(folder).constData(), 0555), 0);
        const ino_t inode = statOf(writable).st_ino;
        const bool asExpected = asOrdinaryUser([&] {
            QString error;
            return writeFileSafely(writable, "new", error) && !writeFileSafely(readOnly, "new", error)
                   && error == QString::fromLocal8Bit(std::strerror(EACCES));
        });
        ::chmod(encoded(folder).constData(), 0755);
        QVERIFY(asExpected);
        QCOMPARE(readFileBytes(writable), QByteArray("new"));
        QCOMPARE(statOf(writable).st_ino, inode);
        QCOMPARE(statOf(writable).st_mode & 07777, mode_t(0666));
        QCOMPARE(readFileBytes(readOnly), QByteArray("old"));
        QCOMPARE(entries(folder), QStringList({"r.pas", "w.pas"}));
    }

    void linksAreWrittenThrough()
    {
        // A chain of two links, the second relative to its own folder, and
        // a dangling link whose target the write creates.
        QVERIFY(QDir().mkpath(m_dir->filePath("real")));
        const QString target = m_dir->filePath("real/t.pas");
        QVERIFY(writeFileBytes(target, "old"));
        QVERIFY(QFile::link("t.pas", m_dir->filePath("real/inner.pas")));
        QVERIFY(QFile::link(m_dir->filePath("real/inner.pas"), m_dir->filePath("outer.pas")));
        QVERIFY(QFile::link("real/new.pas", m_dir->filePath("dangling.pas")));
        QString error;
        QVERIFY2(writeFileSafely(m_dir->filePath("outer.pas"), "through", error), qPrintable(error));
        QCOMPARE(readFileBytes(target), QByteArray("through"));
        QVERIFY2(writeFileSafely(m_dir->filePath("dangling.pas"), "created", error), qPrintable(error));
        QCOMPARE(readFileBytes(m_dir->filePath("real/new.pas")), QByteArray("created"));
        for (const char *link : {"outer.pas", "dangling.pas", "real/inner.pas"})
            QVERIFY(S_ISLNK(statOf(m_dir->filePath(link)).st_mode));
    }

    // In a shared sticky folder (mode 1777) a link of another user's is not
    // followed, as the kernel's protected-symlinks rule would not: the save
    // would replace that user's file. One's own link there still is, and a
    // link replaced on request leaves its target alone.
    void linksInSharedFolders()
    {
        if (::geteuid() != 0)
            QSKIP("needs root to make a link of another user's");
        const QString shared = m_dir->filePath("shared");
        QVERIFY(QDir().mkpath(shared));
        QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
        const QString theirs = shared + "/notes.txt";
        QVERIFY(writeFileBytes(theirs, "their notes"));
        const QString planted = shared + "/f.pas";
        QVERIFY(QFile::link(theirs, planted));
        QCOMPARE(::lchown(QFile::encodeName(planted).constData(), 65534, 65534), 0);
        QString error;
        QVERIFY(!writeFileSafely(planted, "mine", error));
        QCOMPARE(error, QStringLiteral("It is a link of another user's in a shared folder"));
        QCOMPARE(readFileBytes(theirs), QByteArray("their notes"));

        const QString own = shared + "/own.pas";
        QVERIFY(QFile::link(theirs, own));
        QVERIFY2(writeFileSafely(own, "through my link", error), qPrintable(error));
        QCOMPARE(readFileBytes(theirs), QByteArray("through my link"));
        QVERIFY2(writeFileSafely(own, "my own file", error, {}, LinkHandling::ReplaceLink), qPrintable(error));
        QVERIFY(S_ISREG(statOf(own).st_mode));
        QCOMPARE(readFileBytes(own), QByteArray("my own file"));
        QCOMPARE(readFileBytes(theirs), QByteArray("through my link"));
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("link loop") << "loop" << QString::fromLocal8Bit(std::strerror(ELOOP));
        QTest::newRow("folder") << "folder" << QString::fromLocal8Bit(std::strerror(EISDIR));
        QTest::newRow("named pipe") << "fifo"
                                    << "Not a regular file";
        QTest::newRow("missing folder") << "missing" << QString::fromLocal8Bit(std::strerror(ENOENT));
    }
    void refusals()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QString path = m_dir->filePath("x.pas");
        if (kind == "loop") {
            QVERIFY(QFile::link("y.pas", path));
            QVERIFY(QFile::link("x.pas", m_dir->filePath("y.pas")));
        } else if (kind == "folder") {
            QVERIFY(QDir().mkpath(path));
        } else if (kind == "fifo") {
            QCOMPARE(::mkfifo(encoded(path).constData(), 0644), 0);
        } else {
            path = m_dir->filePath("gone/x.pas");
        }
        const QStringList before = entries(m_dir->path());
        QString error;
        QVERIFY(!writeFileSafely(path, "text", error));
        QCOMPARE(error, reason);
        QCOMPARE(entries(m_dir->path()), before);
        if (kind == "loop")
            QVERIFY(S_ISLNK(statOf(path).st_mode));
    }

    // A write in place killed at any point leaves the file whole once the
    // journals are looked at: old before the journal was whole, new after;
    // a damaged journal or a file replaced since is left as it is. Nothing
    // of the write stays in the journal folder.
    void killedInPlaceWriteIsCompleted_data()
    {
        QTest::addColumn<int>("step");        // where the writer dies
        QTest::addColumn<QString>("change");  // made before the journals are looked at
        QTest::addColumn<QString>("result");  // old, new or replacement
        QTest::addColumn<QString>("message"); // what the user is told
        QTest::addColumn<QString>("choice");  // asked for, and answered, only when another program wrote
        using Step = SaveJournal::Step;
        const QString completed = "Korvane was stopped while it saved \"%1\"; the save has now been completed.";
        QTest::newRow("while the journal is written") << int(Step::Journaling) << ""
                                                      << "old"
                                                      << "" << "";
        QTest::newRow("journal written, file untouched") << int(Step::Journaled) << ""
                                                         << "new" << completed << "";
        QTest::newRow("file partly written") << int(Step::Writing) << ""
                                             << "new" << completed << "";
        QTest::newRow("file written, journal not yet gone") << int(Step::Written) << ""
                                                            << "new"
                                                            << "" << "";
        QTest::newRow("journal damaged") << int(Step::Journaled) << "damage journal"
                                         << "old"
                                         << "Korvane was stopped while it saved \"%1\", and the record of that save "
                                            "is damaged: the file was left as it is." << "";
        QTest::newRow("file replaced since") << int(Step::Writing) << "replace file"
                                             << "replacement"
                                             << "Korvane was stopped while it saved \"%1\"; the file has been "
                                                "replaced or removed since, so the save was not completed." << "";
        // Another program wrote the file in place (an editor, echo > f):
        // the same file, other text. Its text is never lost unasked.
        const QString kept = "Korvane was stopped while it saved \"%1\"; another program has changed the file "
                             "since, and its text was kept.";
        QTest::newRow("rewritten in place since, its text kept")
            << int(Step::Journaled) << "rewrite in place" << "rewritten" << kept << "keep other";
        QTest::newRow("rewritten in place since, the save completed")
            << int(Step::Writing) << "rewrite in place" << "new" << completed << "complete";
        QTest::newRow("rewritten in place since, both kept")
            << int(Step::Writing) << "rewrite in place" << "rewritten"
            << kept + " The text Korvane was saving is in \"%1.interrupted-save\"." << "keep both";
    }
    void killedInPlaceWriteIsCompleted()
    {
        QFETCH(int, step);
        QFETCH(QString, change);
        QFETCH(QString, result);
        QFETCH(QString, message);
        QFETCH(QString, choice);
        // A few megabytes: the writer stops between two of them.
        const QString path = m_dir->filePath("f.pas");
        const QByteArray old = textOf(2500 * 1024, 'o');
        const QByteArray now = textOf(3 * 1024 * 1024, 'n');
        QVERIFY(writeFileBytes(path, old));
        const QString folder = m_dir->filePath("journal");
        const int signal = killedBy([&] {
            SaveJournal journal(folder);
            journal.setStepHook([step](SaveJournal::Step s) {
                if (int(s) == step)
                    ::raise(SIGKILL);
            });
            QString error;
            journal.writeInPlace(encoded(path), now, error);
        });
        QCOMPARE(signal, SIGKILL);
        const QByteArray left = readFileBytes(path);
        if (step == int(SaveJournal::Step::Writing))
            QVERIFY(left != old && left != now && left.startsWith(now.left(1024 * 1024)));
        else
            QVERIFY(left == (step == int(SaveJournal::Step::Written) ? now : old));

        if (change == "damage journal") {
            const QString journal = folder + '/' + QDir(folder).entryList({"*.journal"}).value(0);
            QByteArray bytes = readFileBytes(journal);
            bytes[bytes.size() - 2] = 'x';
            QVERIFY(writeFileBytes(journal, bytes));
        } else if (change == "replace file") {
            QVERIFY(writeFileBytes(path + ".new", "replacement"));
            QVERIFY(::rename(encoded(path + ".new").constData(), encoded(path).constData()) == 0);
        } else if (change == "rewrite in place") {
            QFile same(path);
            QVERIFY(same.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(same.write("rewritten"), qint64(9));
        }
        // Another file's look at the journals passes this one over.
        QVERIFY(writeFileBytes(m_dir->filePath("other.pas"), "other"));
        QVERIFY(SaveJournal(folder).finishInterrupted(m_dir->filePath("other.pas")).isEmpty());

        QStringList asked;
        const QList<SaveJournal::Outcome> outcomes =
            SaveJournal(folder).finishInterrupted(QString(), [&](const QString &file) {
                asked << file;
                return choice == "keep other" ? SaveJournal::Choice::KeepOther
                       : choice == "complete" ? SaveJournal::Choice::Complete
                                              : SaveJournal::Choice::KeepBoth;
            });
        QCOMPARE(asked, choice.isEmpty() ? QStringList() : QStringList(path));
        QStringList told;
        for (const SaveJournal::Outcome &o : outcomes)
            told << o.message;
        QCOMPARE(told, message.isEmpty() ? QStringList() : QStringList(message.arg(path)));
        const QByteArray expected = result == "old"           ? old
                                    : result == "new"         ? now
                                    : result == "replacement" ? QByteArray("replacement")
                                                              : QByteArray("rewritten");
        QVERIFY(readFileBytes(path) == expected);
        QCOMPARE(QFile::exists(path + ".interrupted-save"), choice == "keep both");
        if (choice == "keep both")
            QVERIFY(readFileBytes(path + ".interrupted-save") == now);
        QCOMPARE(entries(folder), QStringList());
    }

    // The journal of a program that still runs is not another's to finish;
    // once the write is done it is gone.
    void journalOfRunningWriterIsLeftAlone()
    {
        const QString path = m_dir->filePath("f.pas");
        QVERIFY(writeFileBytes(path, "old"));
        const QString folder = m_dir->filePath("journal");
        SaveJournal journal(folder);
        int looked = 0;
        journal.setStepHook([&](SaveJournal::Step s) {
            if (s != SaveJournal::Step::Journaled)
                return;
            ++looked;
            QVERIFY(SaveJournal(folder).finishInterrupted().isEmpty());
            QVERIFY(SaveJournal(folder).finishInterrupted(path).isEmpty());
            QCOMPARE(QDir(folder).entryList({"*.journal"}).size(), qsizetype(1));
        });
        QString error;
        QVERIFY2(journal.writeInPlace(encoded(path), "new", error), qPrintable(error));
        QCOMPARE(looked, 1);
        QCOMPARE(readFileBytes(path), QByteArray("new"));
        QCOMPARE(entries(folder), QStringList());
        struct stat st {};
        QCOMPARE(::stat(encoded(folder).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, mode_t(0700));
    }

    // A save in place keeps its journal in the user's state folder, and
    // leaves nothing there; where the folder is not the user's alone, the
    // file is not touched and the save says why.
    void inPlaceSaveNeedsAPrivateJournal()
    {
        const QString path = m_dir->filePath("p.pas");
        QVERIFY(writeFileBytes(path, "old"));
        QCOMPARE(::link(encoded(path).constData(), encoded(m_dir->filePath("q.pas")).constData()), 0);
        QString error;
        QVERIFY2(writeFileSafely(path, "new", error), qPrintable(error));
        QCOMPARE(readFileBytes(m_dir->filePath("q.pas")), QByteArray("new"));
        const QString folder = SaveJournal::defaultFolder();
        QCOMPARE(folder, m_stateDir->filePath("korvane/journal"));
        QCOMPARE(entries(folder), QStringList());

        QCOMPARE(::chmod(encoded(folder).constData(), 0755), 0);
        QVERIFY(!writeFileSafely(path, "newer", error));
        QCOMPARE(error, QStringLiteral("The file is rewritten in place, and the journal that keeps it whole "
                                       "meanwhile cannot be written: The folder \"%1\" is not yours alone: it "
                                       "must be your own folder (not a link), with mode 0700")
                            .arg(folder));
        QCOMPARE(readFileBytes(path), QByteArray("new"));
    }

    // Temporary files of writers that no longer run go when a file is next
    // saved in their folder: never one of a running writer, another user's,
    // a link, or a name without the mark.
    void staleTemporariesGo()
    {
        const QString folder = m_dir->filePath("src");
        QVERIFY(QDir().mkpath(folder));
        // A writer killed while it wrote: its temporary file is left.
        QByteArray dead;
        QCOMPARE(killedBy([&] {
                     QByteArray name;
                     TemporaryFiles::create(AT_FDCWD, encoded(folder), "a.pas", name);
                     ::raise(SIGKILL);
                 }),
                 SIGKILL);
        const QStringList afterKill = entries(folder);
        QCOMPARE(afterKill.size(), 1);
        QVERIFY2(afterKill[0].startsWith(".a.pas.korvane-tmp-"), qPrintable(afterKill[0]));
        // This program's own, another user's, and files that only look alike.
        const ProcessStamp self = ProcessStamp::current();
        const QString live = QStringLiteral(".b.pas.korvane-tmp-%1-%2-AbC123").arg(self.pid).arg(self.start);
        const QString gone = QStringLiteral(".c.pas.korvane-tmp-%1-%2-AbC123").arg(self.pid).arg(self.start + 1);
        const QString theirs = QStringLiteral(".d.pas.korvane-tmp-%1-%2-AbC123").arg(self.pid).arg(self.start + 1);
        const QString link = QStringLiteral(".h.pas.korvane-tmp-%1-%2-AbC123").arg(self.pid).arg(self.start + 1);
        const QStringList kept{live, ".e.pas.Xy12ab", ".f.pas.korvane-tmp-1-2-toolong7",
                               "g.pas.korvane-tmp-1-2-AbC123"};
        for (const QString &name : kept + QStringList{gone, theirs})
            QVERIFY(writeFileBytes(folder + '/' + name, "part"));
        QVERIFY(QFile::link(folder + '/' + gone, folder + '/' + link));
        const bool root = ::geteuid() == 0;
        if (root)
            QCOMPARE(::chown(encoded(folder + '/' + theirs).constData(), 65534, 65534), 0);

        QString error;
        QVERIFY2(writeFileSafely(folder + "/a.pas", "saved", error), qPrintable(error));
        QStringList expected = kept + QStringList{"a.pas", link};
        if (root)
            expected << theirs;
        expected.sort();
        QCOMPARE(entries(folder), expected);
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QTemporaryDir> m_stateDir; // the user's state folder, for journals
    std::unique_ptr<EnvironmentOverride> m_state;
};

QTEST_GUILESS_MAIN(TestSafeFile)
#include "test_safefile.moc"
