// Saving never destroys the file on disk: a save that cannot write keeps the
// old file and the page modified; a save killed midway leaves the old or the
// new file whole; a saved file keeps its permissions and its links.
//
// Run as root, this test first becomes an ordinary user (nobody), since the
// permission checks it relies on do not apply to root.
#include "ProgramFixture.h"
#include "TestSupport.h"

#include "pages/CommandModule.h"
#include "pages/PageDocument.h"
#include "pages/PageInterfaces.h"
#include "pages/PageWindow.h"
#include "platform/EditorControl.h"
#include "shell/Workbench.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <cstdio>
#include <grp.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const char kChildVariable[] = "KORVANE_SAVE_CHILD";

mode_t modeOf(const QString &path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

bool setMode(const QString &path, mode_t mode) { return ::chmod(QFile::encodeName(path).constData(), mode) == 0; }

// The big text the killed child saves: about 50 MB of program lines behind a
// header line that counts the saves.
const QByteArray &bigBody()
{
    static const QByteArray body = [] {
        QByteArray b;
        const int lines = 1800000;
        b.reserve(lines * 29);
        for (int i = 0; i < lines; ++i)
            b += QByteArray("  WriteLn('line ") + QByteArray::number(i).rightJustified(7, '0') + "');\n";
        return b;
    }();
    return body;
}

QByteArray bigHeader(int generation)
{
    return "{ save " + QByteArray::number(generation).rightJustified(6, '0') + " }\n";
}

// Child mode: saves the big text over the file again and again until killed.
int runSaveChild(int argc, char **argv, const QString &path)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    EditorControl editor;
    editor.setText(QString::fromLatin1(bigHeader(0) + bigBody()));
    std::puts("ready");
    std::fflush(stdout);
    const int headerChars = bigHeader(0).size() - 1;
    for (int generation = 1;; ++generation) {
        editor.setCaretAndSelection({1, 1}, {1, 1}, {headerChars + 1, 1});
        editor.replaceSelection(QString::fromLatin1(bigHeader(generation).chopped(1)));
        QString error;
        if (!editor.saveToFile(path, error)) {
            std::fprintf(stderr, "save failed: %s\n", qPrintable(error));
            return 2;
        }
    }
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

    void failedSaveKeepsFileAndPage_data()
    {
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<int>("fileMode");
        QTest::newRow("read-only folder") << 0555 << 0644;
        QTest::newRow("read-only file") << 0755 << 0444;
    }
    void failedSaveKeepsFileAndPage()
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
        {
            ModalAnswerer watch(ModalAnswerer::clicking(QMessageBox::Cancel));
            pressKey(form->editor()->textArea(), Qt::Key_S, Qt::ControlModifier);
            QCOMPARE(watch.texts, QStringList()); // a failed save shows nothing
        }
        QCOMPARE(readFileBytes(path), saved);
        QVERIFY(form->editor()->isModified());
        QVERIFY(form->document()->modifiedFlag());
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList({"p.pas"}));

        // Yes to the question: the save fails again and the page stays.
        {
            ModalAnswerer watch(ModalAnswerer::clicking(QMessageBox::Yes));
            gCommandModule->actFileClose->trigger();
            settle();
            QCOMPARE(watch.texts.size(), 1);
            QVERIFY(watch.texts.at(0).contains("\"p.pas\""));
        }
        QCOMPARE(gPageFactory->pageCount(), 1);
        QVERIFY(form->editor()->isModified());
        QCOMPARE(readFileBytes(path), saved);
    }

    void killedSaveLeavesOldOrNewFile()
    {
        const QString path = m_dir->filePath("big.pas");
        QVERIFY(writeFileBytes(path, "program old;\n"));
        const QByteArray &body = bigBody();
        const int headerSize = bigHeader(0).size();
        auto isWholeNewFile = [&](const QByteArray &b) {
            return b.size() == headerSize + body.size() && b.startsWith("{ save ")
                   && std::equal(body.begin(), body.end(), b.begin() + headerSize);
        };
        const quint32 seed = QRandomGenerator::global()->generate();
        QRandomGenerator random(seed);
        int changed = 0;
        for (int round = 0; round < 6; ++round) {
            const QByteArray before = readFileBytes(path);
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(kChildVariable, path);
            child.setProcessEnvironment(env);
            child.start(QCoreApplication::applicationFilePath(), {});
            QVERIFY(child.waitForStarted());
            while (!child.readAllStandardOutput().contains("ready"))
                QVERIFY2(child.waitForReadyRead(60000), child.readAllStandardError().constData());
            QThread::msleep(random.bounded(600));
            QCOMPARE(child.state(), QProcess::Running); // killed while saving
            child.kill();
            QVERIFY(child.waitForFinished());
            const QByteArray after = readFileBytes(path);
            QVERIFY2(after == before || isWholeNewFile(after),
                     qPrintable(QStringLiteral("round %1, seed %2: a mixed file of %3 bytes")
                                    .arg(round)
                                    .arg(seed)
                                    .arg(after.size())));
            if (after != before)
                ++changed;
        }
        QVERIFY(changed > 0); // the saves did reach the disk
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
    Workbench *m = nullptr;
};

namespace {
// Root ignores file permissions: become nobody before anything else runs,
// with a home and a runtime folder of one's own.
bool dropRoot(QByteArray &home)
{
    if (::geteuid() != 0)
        return true;
    if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) {
        std::perror("dropping root");
        return false;
    }
    char pattern[] = "/tmp/korvane-nobody-XXXXXX";
    if (!::mkdtemp(pattern)) {
        std::perror("mkdtemp");
        return false;
    }
    home = pattern;
    ::setenv("HOME", pattern, 1);
    ::setenv("XDG_RUNTIME_DIR", pattern, 1);
    for (const char *v : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XAUTHORITY"})
        ::unsetenv(v);
    // Root's X authority is out of reach now; the test needs no display.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return true;
}
} // namespace

int main(int argc, char **argv)
{
    if (const char *target = ::getenv(kChildVariable))
        return runSaveChild(argc, argv, QString::fromLocal8Bit(target));
    QByteArray home;
    if (!dropRoot(home))
        return 1;
    int result;
    {
        QApplication app(argc, argv);
        TestSaveSafety test;
        result = QTest::qExec(&test, argc, argv);
    }
    if (!home.isEmpty())
        QDir(QString::fromLocal8Bit(home)).removeRecursively();
    return result;
}

#include "test_savesafety.moc"
