// Saving never destroys the file on disk: a save that cannot write keeps the
// old file and the page modified and says why; a save killed midway leaves
// the old or the new file whole; a saved file keeps its permissions, owner
// and links.
//
// Run as root, this test prepares another user's file in a shared folder,
// then runs as an ordinary user (nobody), since the permission checks it
// relies on do not apply to root.
#include "ProgramFixture.h"
#include "TestSupport.h"

#include "pages/PageCommands.h"
#include "pages/PageManager.h"
#include "pages/PageWindow.h"
#include "editor/EditorControl.h"
#include "files/SafeFile.h"
#include "files/TextFile.h"
#include "app/MainWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <grp.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
const char kChildVariable[] = "KORVANE_SAVE_CHILD";
const char kStepVariable[] = "KORVANE_SAVE_STOP_AT";
const char kBackgroundVariable[] = "KORVANE_SAVE_FOLDER_IN_BACKGROUND"; // 1: as a save before a compile

// Another user's (daemon's) writable file in a folder the saver may write
// to; prepared by root, empty when the test does not run as root.
QString gSharedFile;

mode_t modeOf(const QString &path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

bool setMode(const QString &path, mode_t mode) { return ::chmod(QFile::encodeName(path).constData(), mode) == 0; }

// The text the killed child saves: about 1 MB of program lines behind a
// header line that names the save.
const QByteArray &savedBody()
{
    static const QByteArray body = [] {
        const int lines = 40000;
        const char pattern[] = "  WriteLn('line 0000000');\n";
        const int width = int(sizeof pattern) - 1;
        QByteArray b(qsizetype(lines) * width, Qt::Uninitialized);
        for (int i = 0; i < lines; ++i) {
            char *line = b.data() + qsizetype(i) * width;
            std::memcpy(line, pattern, size_t(width));
            for (int n = i, digit = 22; n > 0; n /= 10, --digit)
                line[digit] = char('0' + n % 10);
        }
        return b;
    }();
    return body;
}

QByteArray savedHeader(int generation)
{
    return "{ save " + QByteArray::number(generation).rightJustified(6, '0') + " }\n";
}

// Child mode: saves the text over the file through the writer a page's save
// uses, and stops itself (SIGSTOP) when the save reaches the step named by
// number in kStepVariable, for the test to kill it there; with no such step
// the save runs to its end. With `background` the folder is synced as a save
// before a compile does it.
int runSaveChild(const QString &path, int stopAt, bool background)
{
    std::puts("ready");
    std::fflush(stdout);
    QString error;
    const auto stopHere = [stopAt](SafeWriteStep step) {
        if (int(step) != stopAt)
            return;
        std::puts("stopped");
        std::fflush(stdout);
        ::raise(SIGSTOP);
    };
    if (!writeFileSafely(path, encodeTextFile(savedHeader(1) + savedBody(), TextFileFormat()), error, stopHere,
                         LinkHandling::WriteThrough,
                         background ? FolderSync::InBackground : FolderSync::BeforeReturn)) {
        std::fprintf(stderr, "save failed: %s\n", qPrintable(error));
        return 2;
    }
    std::puts("saved");
    std::fflush(stdout);
    return 0;
}

struct stat statOf(const QString &path)
{
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}

// A text of size bytes in lines, without the banner's mark.
QByteArray textOf(qsizetype size)
{
    QByteArray b(size, 'x');
    for (qsizetype i = 39; i < size; i += 40)
        b[i] = '\n';
    return b;
}

} // namespace

class TestSaveSafety : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        QDir::setCurrent(m_dir->path());
    }
    void cleanup()
    {
        if (m) {
            m_program.stop();
            m = nullptr;
        }
        // Give the folders their rights back, so the temporary folder goes.
        QDirIterator it(m_dir->path(), QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            setMode(it.next(), 0700);
        m_dir.reset();
    }

    void permissionsReallyApply()
    {
        // Everything below is meaningless when writes into read-only folders
        // succeed.
        QVERIFY2(::geteuid() != 0, "still root");
    }

    // A save the rights refuse: the error is shown, the old file and the
    // page stay; the save-changes question's Yes then keeps the page open.
    void refusedSaveKeepsFileAndPage_data()
    {
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<int>("fileMode");
        QTest::newRow("read-only file") << 0755 << 0444;
        QTest::newRow("read-only file in a read-only folder") << 0555 << 0444;
    }
    void refusedSaveKeepsFileAndPage()
    {
        QFETCH(int, folderMode);
        QFETCH(int, fileMode);
        const QString folder = m_dir->filePath("src");
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + "/p.pas";
        QVERIFY(writeFileBytes(path, "{ Korvane IDE }\nbegin\nend.\n"));
        m = m_program.start();
        m->openFileInPage(path);
        settle();
        PageWindow *form = ProgramFixture::pageWindow(0);
        QVERIFY(form);
        QVERIFY(form->editor()->isAncestorOf(QApplication::focusWidget()));

        // With rights, Ctrl+S from the editor saves: the key reaches the action.
        QTest::keyClicks(form->editor()->textArea(), "a");
        pressKey(form->editor()->textArea(), Qt::Key_S, Qt::ControlModifier);
        const QByteArray saved = readFileBytes(path);
        QCOMPARE(saved, form->editor()->text().toUtf8());
        QVERIFY(saved.startsWith('a'));
        QVERIFY(!form->editor()->isModified());

        QTest::keyClicks(form->editor()->textArea(), "b");
        QVERIFY(setMode(path, mode_t(fileMode)));
        QVERIFY(setMode(folder, mode_t(folderMode)));
        const QString refused =
            QStringLiteral("Cannot save file \"%1\". %2.").arg(path, QString::fromLocal8Bit(std::strerror(EACCES)));
        {
            ModalAnswerer watch(ModalAnswerer::clicking(QMessageBox::Ok));
            pressKey(form->editor()->textArea(), Qt::Key_S, Qt::ControlModifier);
            QCOMPARE(watch.texts, QStringList{refused});
        }
        QCOMPARE(readFileBytes(path), saved);
        QVERIFY(form->editor()->isModified());
        QVERIFY(form->isModified());
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList({"p.pas"}));

        // Yes to the question: the save fails again, says so, and the page stays.
        {
            ModalAnswerer watch([](QWidget *w) {
                auto *box = qobject_cast<QMessageBox *>(w);
                box->button(box->button(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok)->click();
            });
            m->commands()->actFileClose->trigger();
            settle();
            QCOMPARE(watch.texts.size(), 2);
            QVERIFY(watch.texts.at(0).contains("\"p.pas\""));
            QCOMPARE(watch.texts.at(1), refused);
        }
        QCOMPARE(m->pageManager()->pageCount(), 1);
        QVERIFY(form->editor()->isModified());
        QCOMPARE(readFileBytes(path), saved);
    }

    // A full disk, stood in for by a file-size limit the size of the old
    // file: the new text does not fit, whatever its size.
    void fullDiskKeepsFileAndPage_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("linked");
        for (int size : {10, 10 * 1024, 100 * 1024, 10 * 1024 * 1024})
            QTest::newRow(qPrintable(QStringLiteral("%1 bytes").arg(size))) << size << false;
        QTest::newRow("10240 bytes, hard-linked (written in place)") << 10 * 1024 << true;
    }
    void fullDiskKeepsFileAndPage()
    {
        QFETCH(int, size);
        QFETCH(bool, linked);
        const QString path = m_dir->filePath("p.pas");
        const QByteArray old = textOf(size);
        QVERIFY(writeFileBytes(path, old));
        if (linked)
            QVERIFY(::link(QFile::encodeName(path).constData(), QFile::encodeName(m_dir->filePath("q.pas")).constData())
                    == 0);
        m = m_program.start();
        m->openFileInPage(path);
        settle();
        PageWindow *form = ProgramFixture::pageWindow(0);
        QVERIFY(form);
        QTest::keyClicks(form->editor()->textArea(), "a");

        rlimit saved{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        rlimit full = saved;
        full.rlim_cur = rlim_t(old.size());
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &full), 0);
        QStringList shown;
        {
            ModalAnswerer watch(ModalAnswerer::clicking(QMessageBox::Ok));
            pressKey(form->editor()->textArea(), Qt::Key_S, Qt::ControlModifier);
            shown = watch.texts;
        }
        ::setrlimit(RLIMIT_FSIZE, &saved);

        // In place, the journal is written first, and does not fit either.
        const QString reason = QString::fromLocal8Bit(std::strerror(EFBIG));
        QCOMPARE(shown, QStringList(QStringLiteral("Cannot save file \"%1\". %2.")
                                        .arg(path, linked ? QStringLiteral("The file is rewritten in place, and the "
                                                                           "journal that keeps it whole meanwhile "
                                                                           "cannot be written: ")
                                                                + reason
                                                          : reason)));
        QVERIFY(readFileBytes(path) == old);
        QVERIFY(form->editor()->isModified());
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
                 linked ? QStringList({"p.pas", "q.pas"}) : QStringList{"p.pas"});
        // With room again the same save goes through.
        pressKey(form->editor()->textArea(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!form->editor()->isModified());
        QCOMPARE(readFileBytes(path), form->editor()->text().toUtf8());
    }

    // Saves that a new file renamed over the old one could not make without
    // changing the file's identity are made in place: owner, group, mode,
    // inode and links stay.
    void saveKeepsIdentity_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("writable file in a read-only folder") << "read-only folder";
        QTest::newRow("hard-linked file") << "hard link";
        QTest::newRow("another user's file in a shared folder") << "shared";
    }
    void saveKeepsIdentity()
    {
        QFETCH(QString, kind);
        QString path = m_dir->filePath("ro/p.pas");
        const QByteArray old("{ Korvane IDE }\nold\n");
        if (kind == "shared") {
            if (gSharedFile.isEmpty())
                QSKIP("another user's file needs root to prepare");
            path = gSharedFile;
        } else {
            QVERIFY(writeFileBytes(path, old));
            QVERIFY(setMode(path, 0640));
        }
        const QString other = m_dir->filePath("other.pas");
        if (kind == "hard link")
            QVERIFY(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()) == 0);
        const QString folder = QFileInfo(path).absolutePath();
        if (kind == "read-only folder")
            QVERIFY(setMode(folder, 0555));
        const struct stat before = statOf(path);
        m = m_program.start();
        m->openFileInPage(path);
        settle();
        PageWindow *form = ProgramFixture::pageWindow(0);
        QVERIFY(form);
        QTest::keyClicks(form->editor()->textArea(), "new ");
        {
            ModalAnswerer watch(ModalAnswerer::clicking(QMessageBox::Ok));
            pressKey(form->editor()->textArea(), Qt::Key_S, Qt::ControlModifier);
            QCOMPARE(watch.texts, QStringList());
        }
        QVERIFY(!form->editor()->isModified());
        QCOMPARE(readFileBytes(path), "new " + old);
        const struct stat after = statOf(path);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_uid, before.st_uid);
        QCOMPARE(after.st_gid, before.st_gid);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_nlink, before.st_nlink);
        if (kind == "hard link")
            QCOMPARE(readFileBytes(other), "new " + old);
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{QFileInfo(path).fileName()});
    }

    // A loop of links is no file to save to: an error, and the links stay.
    void linkLoopIsAnError()
    {
        const QString path = m_dir->filePath("loop.pas");
        QVERIFY(QFile::link("loop2.pas", path));
        QVERIFY(QFile::link("loop.pas", m_dir->filePath("loop2.pas")));
        m = m_program.start();
        m->openFileInPage(path); // cannot be read: an empty page of that name
        settle();
        PageWindow *form = ProgramFixture::pageWindow(0);
        QVERIFY(form);
        QTest::keyClicks(form->editor()->textArea(), "x");
        {
            ModalAnswerer watch(ModalAnswerer::clicking(QMessageBox::Ok));
            pressKey(form->editor()->textArea(), Qt::Key_S, Qt::ControlModifier);
            QCOMPARE(watch.texts, QStringList(QStringLiteral("Cannot save file \"%1\". %2.")
                                                  .arg(path, QString::fromLocal8Bit(std::strerror(ELOOP)))));
        }
        QVERIFY(form->editor()->isModified());
        QVERIFY(QFileInfo(path).isSymLink());
        QCOMPARE(QFile::symLinkTarget(path), m_dir->filePath("loop2.pas"));
    }

    // A save killed at any step leaves the old file or the new one whole:
    // the writer is stopped at each step in turn and killed there.
    void killedSaveLeavesOldOrNewFile_data()
    {
        QTest::addColumn<int>("stopAt"); // a SafeWriteStep, -1: none
        QTest::addColumn<bool>("replaced");
        QTest::addColumn<bool>("background"); // the folder synced on a worker thread
        QTest::newRow("temporary file created") << int(SafeWriteStep::TemporaryCreated) << false << false;
        QTest::newRow("data written, not synced") << int(SafeWriteStep::DataWritten) << false << false;
        QTest::newRow("data synced, not renamed") << int(SafeWriteStep::DataSynced) << false << false;
        QTest::newRow("renamed, folder not synced") << int(SafeWriteStep::Renamed) << true << false;
        QTest::newRow("save finished") << -1 << true << false;
        QTest::newRow("before a compile: data synced, not renamed") << int(SafeWriteStep::DataSynced) << false << true;
        QTest::newRow("before a compile: save finished, program ended") << -1 << true << true;
    }
    void killedSaveLeavesOldOrNewFile()
    {
        QFETCH(int, stopAt);
        QFETCH(bool, replaced);
        QFETCH(bool, background);
        const QString path = m_dir->filePath("big.pas");
        QVERIFY(writeFileBytes(path, "program old;\n"));
        const QByteArray &body = savedBody();
        const int headerSize = savedHeader(0).size();
        auto isWholeNewFile = [&](const QByteArray &b) {
            return b.size() == headerSize + body.size() && b.startsWith("{ save ")
                   && std::equal(body.begin(), body.end(), b.begin() + headerSize);
        };
        const QByteArray before = readFileBytes(path);

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kChildVariable, path);
        env.insert(kStepVariable, QString::number(stopAt));
        env.insert(kBackgroundVariable, background ? "1" : "0");
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForStarted());
        QByteArray output;
        auto waitFor = [&](const QByteArray &word) {
            while (!output.contains(word)) {
                if (!child.waitForReadyRead(30000))
                    return false;
                output += child.readAllStandardOutput();
            }
            return true;
        };
        QVERIFY2(waitFor("ready"), child.readAllStandardError().constData());
        if (stopAt < 0) {
            QVERIFY2(waitFor("saved"), child.readAllStandardError().constData());
            QVERIFY(child.waitForFinished());
            QCOMPARE(child.exitCode(), 0);
        } else {
            QVERIFY2(waitFor("stopped"), child.readAllStandardError().constData());
            QCOMPARE(child.state(), QProcess::Running); // killed while saving
            child.kill();
            QVERIFY(child.waitForFinished());
        }
        const QByteArray after = readFileBytes(path);
        QVERIFY2(after == before || isWholeNewFile(after),
                 qPrintable(QStringLiteral("a mixed file of %1 bytes").arg(after.size())));
        QCOMPARE(after != before, replaced);
    }

    void saveKeepsPermissions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("mode");
        QTest::newRow("group-readable") << "prog.pas" << 0640;
        QTest::newRow("executable script") << "run.sh" << 0755;
        QTest::newRow("private") << "secret.pas" << 0600;
    }
    void saveKeepsPermissions()
    {
        QFETCH(QString, name);
        QFETCH(int, mode);
        const QString path = m_dir->filePath(name);
        QVERIFY(writeFileBytes(path, "{ Korvane IDE }\nx\n"));
        QVERIFY(setMode(path, mode_t(mode)));
        m = m_program.start();
        m->openFileInPage(path);
        settle();
        PageWindow *form = ProgramFixture::pageWindow(0);
        QTest::keyClicks(form->editor()->textArea(), "y");
        pressKey(form->editor()->textArea(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(readFileBytes(path).startsWith('y'));
        QCOMPARE(int(modeOf(path)), mode);
    }

    void symbolicLinkIsSavedThrough_data()
    {
        QTest::addColumn<bool>("targetExists");
        QTest::newRow("link") << true;
        QTest::newRow("dangling link") << false;
    }
    void symbolicLinkIsSavedThrough()
    {
        QFETCH(bool, targetExists);
        QVERIFY(QDir().mkpath(m_dir->filePath("real")));
        const QString target = m_dir->filePath("real/t.pas");
        if (targetExists)
            QVERIFY(writeFileBytes(target, "{ Korvane IDE }\n"));
        const QString link = m_dir->filePath("l.pas");
        QVERIFY(QFile::link("real/t.pas", link));
        m = m_program.start();
        m->openFileInPage(link);
        settle();
        PageWindow *form = ProgramFixture::pageWindow(0);
        QTest::keyClicks(form->editor()->textArea(), "z");
        pressKey(form->editor()->textArea(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!form->editor()->isModified());
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(QFile::symLinkTarget(link), target);
        QVERIFY(readFileBytes(target).startsWith('z'));
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::System | QDir::Hidden), QStringList({"l.pas"}));
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    ProgramFixture m_program;
    MainWindow *m = nullptr;
};

namespace {
// Root ignores file permissions: become nobody before anything else runs,
// with a home and a runtime folder of one's own (made by root beforehand).
bool dropRoot(const QByteArray &home)
{
    if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) {
        std::perror("dropping root");
        return false;
    }
    ::setenv("HOME", home.constData(), 1);
    ::setenv("XDG_RUNTIME_DIR", home.constData(), 1);
    for (const char *v : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XAUTHORITY"})
        ::unsetenv(v);
    // Root's X authority is out of reach now; the test needs no display.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return true;
}

// As root: a folder everybody may write to, holding a file of daemon's
// (uid and gid 1) that everybody may write. Answers the folder.
QByteArray prepareSharedFolder()
{
    char pattern[] = "/tmp/korvane-shared-XXXXXX";
    if (!::mkdtemp(pattern) || ::chmod(pattern, 0777) != 0)
        return QByteArray();
    const QByteArray file = QByteArray(pattern) + "/theirs.pas";
    QFile f(QString::fromLocal8Bit(file));
    if (!f.open(QIODevice::WriteOnly) || f.write("{ Korvane IDE }\nold\n") != 20)
        return QByteArray();
    f.close();
    if (::chown(file.constData(), 1, 1) != 0 || ::chmod(file.constData(), 0666) != 0)
        return QByteArray();
    gSharedFile = QString::fromLocal8Bit(file);
    return pattern;
}

int runTests(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestSaveSafety test;
    return QTest::qExec(&test, argc, argv);
}
} // namespace

int main(int argc, char **argv)
{
    if (const char *target = ::getenv(kChildVariable))
        return runSaveChild(QString::fromLocal8Bit(target), qEnvironmentVariableIntValue(kStepVariable),
                            qEnvironmentVariableIntValue(kBackgroundVariable) == 1);
    if (::geteuid() != 0)
        return runTests(argc, argv);
    // Root prepares, runs the tests in a child that becomes nobody, and
    // clears up after it.
    const QByteArray shared = prepareSharedFolder();
    char home[] = "/tmp/korvane-nobody-XXXXXX";
    if (!::mkdtemp(home) || ::chown(home, 65534, 65534) != 0) {
        std::perror("home for nobody");
        return 1;
    }
    std::fflush(stdout);
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (!dropRoot(home))
            ::_exit(1);
        std::exit(runTests(argc, argv)); // with the exit handlers (leak checks)
    }
    int status = 0;
    const bool waited = pid > 0 && ::waitpid(pid, &status, 0) == pid;
    if (!shared.isEmpty())
        QDir(QString::fromLocal8Bit(shared)).removeRecursively();
    QDir(QString::fromLocal8Bit(home)).removeRecursively();
    return waited && WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

#include "test_savesafety.moc"
