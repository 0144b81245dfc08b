// The writer every file replacement goes through: whatever fails (a full
// disk, a file-size limit, rights), the old file stays byte for byte; a
// saved file keeps its mode, owner, group and hard links; links are written
// through and a loop of links is an error.
#include "TestSupport.h"

#include "platform/SafeFile.h"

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
// whom permissions bind); answers f's result.
bool asOrdinaryUser(const std::function<bool()> &f)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(3);
        ::_exit(f() ? 0 : 1);
    }
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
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
    }
    void cleanup()
    {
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

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

QTEST_GUILESS_MAIN(TestSafeFile)
#include "test_safefile.moc"
