// Unsaved pages kept for recovery: the built program edited with real keys
// and killed, then a new program offering its pages back; copies going when
// a page is saved or let go; a recovery folder that takes no file, or that
// others could write to; planted, damaged and oversized copies, and copies
// of programs still running; saves cut off midway completed at start and
// when their file is opened.
#include "ProgramFixture.h"
#include "TestSupport.h"

#include "pages/PageManager.h"
#include "pages/PageRecovery.h"
#include "pages/PageWindow.h"
#include "pages/RecoveryStore.h"
#include "editor/EditorControl.h"
#include "process/ProcessStamp.h"
#include "files/SaveJournal.h"
#include "files/UserFolders.h"
#include "app/MainWindow.h"

#include <QAbstractButton>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <csignal>
#include <cstring>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
const QByteArray kSeparator = "// " + QByteArray(60, '-');
// The pause after a change before its copy is written, in the program under
// test here (the built program started on its own keeps its own pause).
constexpr int kCopyDelayMs = 50;

// The copies in a recovery folder.
QStringList copiesIn(const QString &folder)
{
    QStringList paths;
    for (const QString &name : QDir(folder).entryList({QStringLiteral("*.copy")}, QDir::Files))
        paths << folder + QLatin1Char('/') + name;
    return paths;
}

// What the recovery dialog showed, and the button it was answered with.
struct OfferSeen {
    bool shown = false;
    QStringList rows;    // the columns of each row, joined with " | "
    QList<bool> checked; // each row's check box
    QString note;        // the note on damaged copies
};

// A save in place of `now` over the file at path, in a forked copy of the
// program killed while it writes the file: the journal stays behind.
bool interruptSaveInPlace(const QString &path, const QByteArray &now)
{
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        SaveJournal journal;
        journal.setStepHook([](SaveJournal::Step s) {
            if (s == SaveJournal::Step::Writing)
                ::raise(SIGKILL);
        });
        QString error;
        journal.writeInPlace(QFile::encodeName(path), now, error);
        ::_exit(0);
    }
    int status = 0;
    return ::waitpid(pid, &status, 0) == pid && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

std::shared_ptr<OfferSeen> answerOffer(const char *button)
{
    auto seen = std::make_shared<OfferSeen>();
    whenModal(
        [seen, button](QWidget *w) {
            seen->shown = true;
            if (auto *list = w->findChild<QTreeWidget *>(QStringLiteral("recoveryList")))
                for (int i = 0; i < list->topLevelItemCount(); ++i) {
                    QStringList columns;
                    for (int c = 0; c < list->columnCount(); ++c)
                        columns << list->topLevelItem(i)->text(c);
                    seen->rows << columns.join(QStringLiteral(" | "));
                    seen->checked << (list->topLevelItem(i)->checkState(0) == Qt::Checked);
                }
            if (auto *note = w->findChild<QLabel *>(QStringLiteral("damagedNote")))
                seen->note = note->text();
            if (auto *b = w->findChild<QPushButton *>(QLatin1String(button)))
                b->click();
            else
                w->close();
        },
        3000);
    return seen;
}

// The page window that shows a file (empty: an untitled page).
PageWindow *pageOf(const QString &fileName)
{
    for (int i = 0; ProgramFixture::pageWindow(i); ++i)
        if (ProgramFixture::pageWindow(i)->fileName() == fileName)
            return ProgramFixture::pageWindow(i);
    return nullptr;
}

// A copy of a program that no longer runs (this one, with another start
// time), written by the store.
RecoveryCopy deadCopy(const QString &fileName, const QByteArray &bytes)
{
    RecoveryCopy copy;
    copy.fileName = fileName;
    copy.bytes = bytes;
    copy.changedMs = QDateTime::currentMSecsSinceEpoch();
    const QFileInfo file(fileName);
    if (!fileName.isEmpty() && file.isFile()) {
        copy.diskSize = file.size();
        copy.diskTimeMs = file.lastModified().toMSecsSinceEpoch();
    }
    return copy;
}

// A copy written by the store, then given another owner.
void writeCopyOwnedBy(RecoveryStore &store, const QString &path, RecoveryCopy copy, qint64 pid, quint64 start)
{
    QString error;
    QVERIFY2(store.writeCopy(path, copy, error), qPrintable(error));
    QByteArray data = readFileBytes(path);
    const qsizetype from = data.indexOf("\nowner ") + 1;
    data.replace(from, data.indexOf('\n', from) - from,
                 "owner " + QByteArray::number(pid) + ' ' + QByteArray::number(start));
    QVERIFY(writeFileBytes(path, data));
}
} // namespace

class TestRecovery : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void killedProgramsPagesComeBack();
    void quitSignalKeepsTextAtOnce_data();
    void quitSignalKeepsTextAtOnce();
    void textOnNoDiskIsCopiedAtOnce();
    void quitSignalStopsACompile();
    void copyGoesWhenPageSavedOrLetGo_data();
    void copyGoesWhenPageSavedOrLetGo();
    void unwritableFolderLosesNoEdit();
    void fileSizeLimitLosesNoEdit();
    void offerSkipsDamagedAndLiveCopies();
    void folderOthersCouldWriteToIsRefused_data();
    void folderOthersCouldWriteToIsRefused();
    void plantedCopiesAreNeitherFollowedNorRead();
    void offerShowsFullPathsAndChecksReachableFiles();
    void interruptedSavesAreCompleted();
    void interruptedSaveOfAFileChangedSinceAsks_data();
    void interruptedSaveOfAFileChangedSinceAsks();
    void zombieOwnerDoesNotRun();

private:
    // Starts the built program (or `exe`) on the X display with this test's
    // home and state folders, and `pathFirst` ahead of the PATH when given;
    // answers its main window (empty when it never showed).
    QString startProgram(QProcess &process, const QStringList &args, const QString &exe = QString(),
                         const QString &pathFirst = QString());
    // Starts the program in this process with an untitled page open.
    MainWindow *startWithNewPage();
    QString recoveryFolder() const { return m_dir->filePath(QStringLiteral("state/korvane/recovery")); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<EnvironmentOverride> m_state;
    std::unique_ptr<ProgramFixture> m_fixture;
};

void TestRecovery::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_state = std::make_unique<EnvironmentOverride>("XDG_STATE_HOME", QFile::encodeName(m_dir->filePath("state")));
    m_fixture = std::make_unique<ProgramFixture>();
}

void TestRecovery::cleanup()
{
    m_fixture.reset();
    m_state.reset();
    ::chmod(QFile::encodeName(recoveryFolder()).constData(), 0700);
    m_dir.reset();
}

// The built program edits a Latin-1 file with CR LF line ends and an
// untitled page and is killed; a program started meanwhile takes nothing,
// the next one restores both pages as they were.
void TestRecovery::killedProgramsPagesComeBack()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs an X display (make test runs the tests under Xvfb)");
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(), "xdotool missing: make deps");
    const QString exe = buildDir() + QStringLiteral("/korvane");
    QVERIFY2(QFileInfo(exe).isExecutable(), "the program korvane is not built");
    const QString source = m_dir->filePath(QStringLiteral("caf\u00e9.pas"));
    QVERIFY(writeFileBytes(source, "program caf\xe9;\r\nbegin\r\nend.\r\n"));

    QProcess first;
    auto killFirst = qScopeGuard([&] {
        first.kill();
        first.waitForFinished();
    });
    const QString window = startProgram(first, {source});
    QVERIFY(!window.isEmpty());
    QVERIFY(pressKeys(window, QStringLiteral("ctrl+End")));
    QVERIFY(typeText(window, QStringLiteral("// edited")));
    QVERIFY(pressKeys(window, QStringLiteral("ctrl+n")));
    QVERIFY(typeText(window, QStringLiteral("hello untitled")));
    QTRY_COMPARE_WITH_TIMEOUT(copiesIn(recoveryFolder()).size(), 2, 15000);
    const QStringList written = copiesIn(recoveryFolder());

    // A second program while the first runs: nothing offered, nothing taken.
    m_fixture->start();
    {
        ModalAnswerer anyDialog([](QWidget *w) { w->close(); });
        m_fixture->mainWindow()->offerRecovery();
        QCOMPARE(anyDialog.names, QStringList());
    }
    m_fixture->stop();
    QCOMPARE(copiesIn(recoveryFolder()), written);

    QCOMPARE(::kill(pid_t(first.processId()), SIGKILL), 0);
    QVERIFY(first.waitForFinished());

    // Started on the file again: its page takes the recovered text.
    m_fixture->start({source});
    auto offer = answerOffer("restoreButton");
    m_fixture->mainWindow()->offerRecovery();
    settle();
    QVERIFY(offer->shown);
    QCOMPARE(offer->rows.size(), 2);
    QVERIFY2(offer->rows.filter(QStringLiteral("caf\u00e9.pas | ")).size() == 1, qPrintable(offer->rows.join('\n')));
    QVERIFY2(offer->rows.filter(QStringLiteral("Untitled | ")).size() == 1, qPrintable(offer->rows.join('\n')));

    QCOMPARE(ProgramFixture::pages()->pageCount(), 2);
    const QByteArray banner = "// Korvane IDE ver. 1.0\r\n" + kSeparator + "\r\n";
    PageWindow *latin = pageOf(source);
    QVERIFY(latin);
    QCOMPARE(latin->editor()->textBytes(), banner + "program caf\xc3\xa9;\r\nbegin\r\nend.\r\n// edited");
    QVERIFY(latin->editor()->isModified());
    QVERIFY(latin->editor()->fileFormat().latin1);
    QVERIFY(latin->editor()->fileFormat().crlf);
    PageWindow *untitled = pageOf(QString());
    QVERIFY(untitled);
    QCOMPARE(untitled->editor()->textBytes(), QByteArray("hello untitled"));
    QVERIFY(untitled->editor()->isModified());
    QVERIFY(untitled->title().startsWith(QStringLiteral("Untitled")));

    // The pages are this program's copies now; the dead program's are gone.
    const QStringList adopted = copiesIn(recoveryFolder());
    QCOMPARE(adopted.size(), 2);
    for (const QString &path : written)
        QVERIFY(!adopted.contains(path));

    QVERIFY(latin->saveFile());
    QCOMPARE(readFileBytes(source), banner + "program caf\xe9;\r\nbegin\r\nend.\r\n// edited");
    QVERIFY(!latin->editor()->isModified());
    QCOMPARE(copiesIn(recoveryFolder()).size(), 1);
    // No undo makes the restored text count as saved.
    untitled->editor()->undo();
    QVERIFY(untitled->editor()->isModified());
    m_fixture->stop(); // a normal exit takes its copies away
    QCOMPARE(copiesIn(recoveryFolder()), QStringList());
}

QString TestRecovery::startProgram(QProcess &process, const QStringList &args, const QString &exe,
                                   const QString &pathFirst)
{
    return startKorvaneOnDisplay(process, m_dir->path(), args, exe, pathFirst);
}

MainWindow *TestRecovery::startWithNewPage()
{
    MainWindow *w = m_fixture->start();
    w->recoveryStore()->setCopyDelayMs(kCopyDelayMs);
    w->actFileNew->trigger();
    settle();
    return w;
}

void TestRecovery::quitSignalKeepsTextAtOnce_data()
{
    QTest::addColumn<int>("signal");
    // A dialog open in its own loop when the signal comes (Search).
    QTest::addColumn<bool>("searchOpen");
    QTest::newRow("SIGTERM") << int(SIGTERM) << false;
    QTest::newRow("SIGHUP") << int(SIGHUP) << false;
    QTest::newRow("SIGINT") << int(SIGINT) << false;
    QTest::newRow("SIGTERM, Search open") << int(SIGTERM) << true;
    QTest::newRow("SIGINT, Search open") << int(SIGINT) << true;
}

// A quit by a signal keeps the unsaved text at once, without waiting for
// the pause after typing. After SIGTERM and SIGHUP (a logout, kill, a
// script) the program then ends without a question and the next start
// offers the text; after SIGINT (Ctrl+C at its terminal) it asks, and
// killed while nobody answers, it leaves its copy.
void TestRecovery::quitSignalKeepsTextAtOnce()
{
    QFETCH(int, signal);
    QFETCH(bool, searchOpen);
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs an X display (make test runs the tests under Xvfb)");
    const QString source = m_dir->filePath(QStringLiteral("s.pas"));
    QVERIFY(writeFileBytes(source, "// Korvane IDE\nbegin\nend.\n"));
    QProcess program;
    auto killProgram = qScopeGuard([&] {
        program.kill();
        program.waitForFinished();
    });
    const QString window = startProgram(program, {source});
    QVERIFY(!window.isEmpty());
    QVERIFY(pressKeys(window, QStringLiteral("ctrl+End")));
    auto shownWindows = [&] {
        const std::optional<QByteArray> out =
            xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                     QString::number(program.processId()), QStringLiteral("--name"), QStringLiteral(".")});
        return out ? out->trimmed().split('\n').size() : 0;
    };
    const int before = shownWindows();
    QVERIFY(before > 0);
    QElapsedTimer sinceTyping;
    sinceTyping.start();
    QVERIFY(typeText(window, QStringLiteral("x := 1;")));
    // The keys reached the page once a menu opened after them shows.
    QVERIFY(pressKeys(window, QStringLiteral("alt+f")));
    QVERIFY(QTest::qWaitFor([&] { return shownWindows() > before; }, 10000));
    // No copy yet within the pause after the last key (a coarse timer may
    // end it a little early); a machine too slow to look in time shows
    // nothing here.
    if (sinceTyping.elapsed() < PageRecovery::kDelayMs * 9 / 10)
        QCOMPARE(copiesIn(recoveryFolder()), QStringList());
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    QVERIFY(QTest::qWaitFor([&] { return shownWindows() == before; }, 10000));
    const auto searchShown = [&] {
        return xdotool({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                        QStringLiteral("--pid"), QString::number(program.processId()), QStringLiteral("--name"),
                        QStringLiteral("^Search Text$")})
                   .value_or(QByteArray())
                   .trimmed()
                   .isEmpty()
            == false;
    };
    if (searchOpen) {
        QVERIFY(pressKeys(window, QStringLiteral("ctrl+f")));
        QVERIFY(QTest::qWaitFor(searchShown, 10000));
    }
    QCOMPARE(::kill(pid_t(program.processId()), signal), 0);
    if (signal == SIGINT) {
        // Someone at the terminal: the dialog open is closed, and the save
        // question shows, one window more.
        QVERIFY(QTest::qWaitFor([&] { return !searchShown() && shownWindows() > before; }, 10000));
        QCOMPARE(copiesIn(recoveryFolder()).size(), 1);
        QCOMPARE(program.state(), QProcess::Running);
        QCOMPARE(::kill(pid_t(program.processId()), SIGKILL), 0);
        QVERIFY(program.waitForFinished());
    } else {
        // Nobody may be there: with the copy kept, the program ends unasked
        // and leaves the copy for the next start.
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(copiesIn(recoveryFolder()).size(), 1);
    }
    RecoveryCopy copy;
    QVERIFY(RecoveryStore::readCopy(copiesIn(recoveryFolder()).value(0), copy));
    QCOMPARE(copy.bytes, QByteArray("// Korvane IDE\nbegin\nend.\nx := 1;"));
    if (signal == SIGINT)
        return;
    m_fixture->start({source});
    auto offer = answerOffer("restoreButton");
    m_fixture->mainWindow()->offerRecovery();
    settle();
    QVERIFY(offer->shown);
    QCOMPARE(offer->rows.size(), 1);
    QCOMPARE(pageOf(source)->editor()->textBytes(), copy.bytes);
}

// A page whose text exists nowhere else gets its copy at once, whatever
// made it so, and again at each change: its folder removed under it (the
// page turns modified without a key pressed), then a save that fails.
void TestRecovery::textOnNoDiskIsCopiedAtOnce()
{
    const QString folder = m_dir->filePath(QStringLiteral("sub"));
    const QString source = folder + QStringLiteral("/ro.pas");
    QVERIFY(writeFileBytes(source, "// Korvane IDE\nbegin\nend.\n"));
    MainWindow *w = m_fixture->start({source});
    // No pause of the user's could make a copy within the test.
    w->recoveryStore()->setCopyDelayMs(600000);
    PageWindow *page = pageOf(source);
    QVERIFY(page);
    QTest::keyClicks(page->editor()->textArea(), "x");
    QVERIFY(page->saveFile());
    QVERIFY(!page->isModified());
    ModalAnswerer anyBox([](QWidget *box) { box->close(); });

    QVERIFY(QDir(folder).removeRecursively());
    QTRY_VERIFY(page->isModified());
    QTRY_COMPARE(copiesIn(recoveryFolder()).size(), 1);
    RecoveryCopy copy;
    QVERIFY(RecoveryStore::readCopy(copiesIn(recoveryFolder()).value(0), copy));
    QCOMPARE(copy.bytes, QByteArray("x// Korvane IDE\nbegin\nend.\n"));
    QTest::keyClicks(page->editor()->textArea(), "y");
    QVERIFY(RecoveryStore::readCopy(copiesIn(recoveryFolder()).value(0), copy));
    QCOMPARE(copy.bytes, QByteArray("xy// Korvane IDE\nbegin\nend.\n"));

    // Saved again (the folder made anew), then a save that fails: the text
    // is on no disk once more.
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(page->saveFile());
    QTRY_COMPARE(copiesIn(recoveryFolder()), QStringList());
    QTest::keyClicks(page->editor()->textArea(), "z");
    QCOMPARE(copiesIn(recoveryFolder()), QStringList()); // an edit of a saved file waits for the pause
    rlimit saved{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit tight = saved;
    tight.rlim_cur = 16; // less than the text
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    const bool written = page->saveFile();
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &saved), 0);
    QVERIFY(!written);
    QTest::keyClicks(page->editor()->textArea(), "w");
    QCOMPARE(copiesIn(recoveryFolder()).size(), 1);
    QVERIFY(RecoveryStore::readCopy(copiesIn(recoveryFolder()).value(0), copy));
    QCOMPARE(copy.bytes, QByteArray("xyzw// Korvane IDE\nbegin\nend.\n"));
}

// A quit signal while the compiler hangs stops the compile, the compiler
// and everything it started, and the program then ends as usual (nothing
// is unsaved: F9 saved the page).
void TestRecovery::quitSignalStopsACompile()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs an X display (make test runs the tests under Xvfb)");
    // An installed copy has no compiler below its folder: it runs the fpc
    // on PATH, here one that never ends, deaf to SIGTERM, with a helper in
    // its group and one in a session of its own.
    const QString exe = stageInstall(m_dir->filePath(QStringLiteral("stage")));
    QVERIFY(!exe.isEmpty());
    const QString bin = m_dir->filePath(QStringLiteral("bin"));
    const QString pidFile = m_dir->filePath(QStringLiteral("pids"));
    QVERIFY(writeFileBytes(bin + QStringLiteral("/fpc"),
                           "#!/bin/sh\ncase \"$1\" in -i* | -P*) exit 1;; esac\ntrap '' TERM\nfor a; do :; done\necho "
                           "\"Compiling $a\"\nsleep 60 &\na=$!\nsetsid sleep 60 &\n"
                           "echo $$ $a $! > '"
                               + QFile::encodeName(pidFile) + "'\nwait\n"));
    QVERIFY(
        QFile::setPermissions(bin + QStringLiteral("/fpc"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString source = m_dir->filePath(QStringLiteral("hang.pas"));
    QVERIFY(writeFileBytes(source, "// Korvane IDE\nbegin\nend.\n"));
    const auto pids = [&] { return readFileBytes(pidFile).simplified().split(' '); };
    QProcess program;
    auto cleanUp = qScopeGuard([&] {
        program.kill();
        program.waitForFinished();
        for (const QByteArray &id : pids())
            if (id.toLongLong() > 0)
                ::kill(pid_t(id.toLongLong()), SIGKILL);
    });
    const QString window = startProgram(program, {source}, exe, bin);
    QVERIFY(!window.isEmpty());

    QVERIFY(pressKeys(window, QStringLiteral("F9")));
    QVERIFY(QTest::qWaitFor([&] { return pids().size() == 3; }, 30000));
    QCOMPARE(::kill(pid_t(program.processId()), SIGTERM), 0);

    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    for (const QByteArray &id : pids())
        QVERIFY2(!processAlive(id.toLongLong()), id.constData());
}

void TestRecovery::copyGoesWhenPageSavedOrLetGo_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("saved") << true;
    QTest::newRow("closed with No") << false;
}

// The copy holds the page's bytes, name and format; saving the page, or
// answering No when it closes, removes it.
void TestRecovery::copyGoesWhenPageSavedOrLetGo()
{
    QFETCH(bool, save);
    const QString path = m_dir->filePath(QStringLiteral("a.pas"));
    QVERIFY(writeFileBytes(path, "\xef\xbb\xbf// Korvane IDE\nbegin\nend.\n"));
    m_fixture->start({path})->recoveryStore()->setCopyDelayMs(kCopyDelayMs);
    PageWindow *form = ProgramFixture::activePageWindow();
    QVERIFY(form);
    pressKey(form->editor()->textArea(), Qt::Key_X);
    QVERIFY(form->editor()->isModified());
    QTRY_COMPARE(copiesIn(recoveryFolder()).size(), 1);
    RecoveryCopy copy;
    QVERIFY(RecoveryStore::readCopy(copiesIn(recoveryFolder()).value(0), copy));
    QCOMPARE(copy.fileName, path);
    QCOMPARE(copy.bytes, form->editor()->textBytes());
    QVERIFY(copy.format.bom);
    QCOMPARE(copy.ownerPid, qint64(::getpid()));
    QVERIFY(!copy.fileChangedOnDisk());

    if (save) {
        QVERIFY(form->saveFile());
    } else {
        auto box = answerMessageBox(QMessageBox::No);
        ProgramFixture::pages()->currentPage()->closePage();
        settle();
        QVERIFY(box->seen);
        QCOMPARE(ProgramFixture::pages()->pageCount(), 0);
    }
    QCOMPARE(copiesIn(recoveryFolder()), QStringList());
    // Nothing is left due either: no copy comes after the pause.
    QTest::qWait(kCopyDelayMs * 4);
    QCOMPARE(copiesIn(recoveryFolder()), QStringList());
}

// A recovery folder that takes no file: one status-bar warning for the
// run, no box, the edit stays; once the folder takes files again the next
// change is kept.
void TestRecovery::unwritableFolderLosesNoEdit()
{
    const QString folder = recoveryFolder();
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0500) == 0);
    // Root writes into a read-only folder: a file in its place then.
    const bool root = QFileInfo(folder).isWritable();
    if (root) {
        QVERIFY(QDir(folder).removeRecursively());
        QVERIFY(writeFileBytes(folder, "not a folder"));
    }
    MainWindow *w = startWithNewPage();
    PageWindow *form = ProgramFixture::activePageWindow();
    QVERIFY(form);
    ModalAnswerer boxes(ModalAnswerer::clicking(QMessageBox::Ok));
    pressKey(form->editor()->textArea(), Qt::Key_A);
    const QString warning = QStringLiteral("Unsaved changes cannot be kept for recovery");
    QTRY_VERIFY(w->panelText(3).startsWith(warning));
    w->setStatusText(QString());
    pressKey(form->editor()->textArea(), Qt::Key_B);
    // The next copy fails as well, after the pause, and says nothing.
    QTest::qWait(kCopyDelayMs * 4);
    QCOMPARE(w->panelText(3), QString());
    QCOMPARE(boxes.names, QStringList());
    QCOMPARE(form->editor()->textBytes(), QByteArray("ab"));
    QVERIFY(form->editor()->isModified());

    if (root)
        QVERIFY(QFile::remove(folder));
    else
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0700) == 0);
    pressKey(form->editor()->textArea(), Qt::Key_C);
    QTRY_COMPARE(copiesIn(folder).size(), 1);
    RecoveryCopy copy;
    QVERIFY(RecoveryStore::readCopy(copiesIn(folder).value(0), copy));
    QCOMPARE(copy.bytes, QByteArray("abc"));
}

// Under a file-size limit (ulimit -f) the copy cannot be written: the
// program goes on, warns once in the status bar, keeps the edit and leaves
// no part of a copy behind.
void TestRecovery::fileSizeLimitLosesNoEdit()
{
    MainWindow *w = startWithNewPage();
    PageWindow *form = ProgramFixture::activePageWindow();
    QVERIFY(form);
    ModalAnswerer boxes(ModalAnswerer::clicking(QMessageBox::Ok));
    pressKey(form->editor()->textArea(), Qt::Key_A);
    QVERIFY(form->recovery()->isPending());

    rlimit saved{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit tight = saved;
    tight.rlim_cur = 16; // less than a copy's first line
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    w->recoveryStore()->flushAll();
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &saved), 0);

    QCOMPARE(w->panelText(3), QStringLiteral("Unsaved changes cannot be kept for recovery: %1.")
                                  .arg(QString::fromLocal8Bit(std::strerror(EFBIG))));
    QCOMPARE(boxes.names, QStringList());
    QCOMPARE(form->editor()->textBytes(), QByteArray("a"));
    QVERIFY(form->editor()->isModified());
    QCOMPARE(QDir(recoveryFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

// At start only copies of programs no longer running are offered: a copy
// whose owner runs, or whose process id now belongs to another process, is
// told apart by the start time; a damaged copy is named and left in place;
// a page whose file changed since says so. Decide later keeps the copies,
// Discard all removes them.
void TestRecovery::offerSkipsDamagedAndLiveCopies()
{
    const QString folder = recoveryFolder();
    const QString changed = m_dir->filePath(QStringLiteral("changed.pas"));
    QVERIFY(writeFileBytes(changed, "old"));
    RecoveryStore store(folder);
    RecoveryCopy copy;
    copy.fileName = changed;
    copy.bytes = "kept text";
    copy.diskSize = 3;
    copy.diskTimeMs = QFileInfo(changed).lastModified().toMSecsSinceEpoch();
    const qint64 self = ::getpid();
    const quint64 selfStart = ProcessStamp::startTimeOf(self);
    QVERIFY(selfStart > 0);
    writeCopyOwnedBy(store, folder + "/live.copy", copy, self, selfStart);
    writeCopyOwnedBy(store, folder + "/reused.copy", copy, self, selfStart + 1);
    QVERIFY(writeFileBytes(changed, "changed on disk"));
    QByteArray damaged = readFileBytes(folder + "/reused.copy");
    damaged.chop(1);
    QVERIFY(writeFileBytes(folder + "/damaged.copy", damaged));

    m_fixture->start();
    auto offer = answerOffer("decideLaterButton");
    m_fixture->mainWindow()->offerRecovery();
    QVERIFY(offer->shown);
    QCOMPARE(offer->rows.size(), 1);
    QVERIFY2(offer->rows[0].startsWith(QStringLiteral("changed.pas | ")), qPrintable(offer->rows[0]));
    QVERIFY2(offer->rows[0].endsWith(QStringLiteral(" | The file has changed on disk since")),
             qPrintable(offer->rows[0]));
    const QString damagedNote = QStringLiteral("Damaged recovery copy skipped: %1/damaged.copy").arg(folder);
    QCOMPARE(offer->note, damagedNote);
    QCOMPARE(ProgramFixture::pages()->pageCount(), 0);
    const QStringList all{folder + "/damaged.copy", folder + "/live.copy", folder + "/reused.copy"};
    QCOMPARE(copiesIn(folder), all);

    offer = answerOffer("discardAllButton");
    m_fixture->mainWindow()->offerRecovery();
    QVERIFY(offer->shown);
    QCOMPARE(ProgramFixture::pages()->pageCount(), 0);
    QCOMPARE(copiesIn(folder), QStringList({folder + "/damaged.copy", folder + "/live.copy"}));

    // With nothing to offer the damaged copy still gets its message.
    auto box = answerMessageBox(QMessageBox::Ok);
    m_fixture->mainWindow()->offerRecovery();
    QVERIFY(box->seen);
    QCOMPARE(box->text, damagedNote);
    QVERIFY(QFileInfo::exists(folder + "/damaged.copy"));
}

void TestRecovery::folderOthersCouldWriteToIsRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("readable by others (0755)") << "0755";
    QTest::newRow("writable by everybody (0777)") << "0777";
    QTest::newRow("another user's") << "theirs";
    QTest::newRow("a link to a private folder") << "link";
}

// A recovery folder that is not the user's alone is refused: a copy found
// there is not offered, none is written there, and the first copy due says
// why, once.
void TestRecovery::folderOthersCouldWriteToIsRefused()
{
    QFETCH(QString, kind);
    if (kind == "theirs" && ::geteuid() != 0)
        QSKIP("giving a folder to another user needs root");
    const QString folder = recoveryFolder();
    const QString real = kind == "link" ? m_dir->filePath(QStringLiteral("elsewhere")) : folder;
    {
        RecoveryStore store(real);
        writeCopyOwnedBy(store, real + "/planted.copy", deadCopy(QString(), "planted text"), ::getpid(),
                         ProcessStamp::startTimeOf(::getpid()) + 1);
    }
    const QByteArray path = QFile::encodeName(folder);
    if (kind == "link")
        QVERIFY(QDir().mkpath(QFileInfo(folder).absolutePath()) && QFile::link(real, folder));
    else if (kind == "theirs")
        QCOMPARE(::chown(path.constData(), 65534, 65534), 0);
    else
        QCOMPARE(::chmod(path.constData(), kind.toUInt(nullptr, 8)), 0);
    const QStringList before = copiesIn(folder);

    MainWindow *w = startWithNewPage();
    {
        ModalAnswerer anyDialog([](QWidget *dialog) { dialog->close(); });
        w->offerRecovery();
        settle();
        QCOMPARE(anyDialog.names, QStringList());
    }
    PageWindow *form = ProgramFixture::activePageWindow();
    QVERIFY(form);
    pressKey(form->editor()->textArea(), Qt::Key_A);
    w->recoveryStore()->flushAll();
    QCOMPARE(w->panelText(3), QStringLiteral("Unsaved changes cannot be kept for recovery: The folder \"%1\" is not "
                                             "yours alone: it must be your own folder (not a link), with mode 0700.")
                                  .arg(folder));
    w->setStatusText(QString());
    pressKey(form->editor()->textArea(), Qt::Key_B);
    w->recoveryStore()->flushAll();
    QCOMPARE(w->panelText(3), QString()); // said once
    QVERIFY(form->editor()->isModified());
    QCOMPARE(copiesIn(folder), before);
    QCOMPARE(QDir(real).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"planted.copy"});
    ::chown(path.constData(), ::geteuid(), ::getegid());
}

// In the user's own folder, a link in a copy's place is replaced, not
// written through, and copies are the user's alone (0600). Of the copies
// found at start, a link, another user's copy, a copy too large to restore
// (not read at all) and one that names a field twice are not offered; the
// last two are named.
void TestRecovery::plantedCopiesAreNeitherFollowedNorRead()
{
    const QString folder = recoveryFolder();
    const QString victim = m_dir->filePath(QStringLiteral("important.txt"));
    QVERIFY(writeFileBytes(victim, "important"));
    const quint64 deadStart = ProcessStamp::startTimeOf(::getpid()) + 1;
    {
        RecoveryStore store(folder);
        QVERIFY(makePrivateFolder(folder));
        const QString next = store.newCopyPath();
        QVERIFY(QFile::link(victim, next));
        QString error;
        QVERIFY2(store.writeCopy(next, deadCopy(QString(), "unsaved"), error), qPrintable(error));
        QCOMPARE(readFileBytes(victim), QByteArray("important"));
        QVERIFY(!QFileInfo(next).isSymLink());
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(next).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, mode_t(0600));
        QVERIFY(QFile::remove(next));

        writeCopyOwnedBy(store, folder + "/good.copy", deadCopy(QString(), "good"), ::getpid(), deadStart);
        RecoveryStore outside(m_dir->filePath("outside"));
        writeCopyOwnedBy(outside, m_dir->filePath("outside/linked.copy"), deadCopy(QString(), "linked"), ::getpid(),
                         deadStart);
        QVERIFY(QFile::link(m_dir->filePath("outside/linked.copy"), folder + "/linked.copy"));
        if (::geteuid() == 0) {
            writeCopyOwnedBy(store, folder + "/theirs.copy", deadCopy(QString(), "theirs"), ::getpid(), deadStart);
            QCOMPARE(::chown(QFile::encodeName(folder + "/theirs.copy").constData(), 65534, 65534), 0);
        }
        QByteArray twice = readFileBytes(folder + "/good.copy");
        twice.replace("untitled -1\n",
                      "owner " + QByteArray::number(::getpid()) + ' ' + QByteArray::number(deadStart) + '\n');
        QVERIFY(writeFileBytes(folder + "/twice.copy", twice));
    }
    QFile huge(folder + "/huge.copy");
    QVERIFY(huge.open(QIODevice::WriteOnly));
    QVERIFY(huge.resize(kMaxTextFileSize + 1024 * 1024)); // sparse: costs no disk
    huge.close();
    const QStringList before = copiesIn(folder);

    m_fixture->start();
    auto offer = answerOffer("decideLaterButton");
    m_fixture->mainWindow()->offerRecovery();
    QVERIFY(offer->shown);
    QCOMPARE(offer->rows.size(), 1);
    QVERIFY2(offer->rows[0].startsWith(QStringLiteral("Untitled |  | ")), qPrintable(offer->rows[0]));
    QCOMPARE(offer->note, QStringLiteral("Damaged recovery copy skipped: %1/twice.copy\n"
                                         "Recovery copy larger than 512 MB skipped: %1/huge.copy")
                              .arg(folder));
    QCOMPARE(copiesIn(folder), before);
}

// The dialog names each page's file by its full path, and leaves a page
// unchecked whose file the user could not have been editing (in a folder
// that is gone); Restore restores the checked pages and keeps the others'
// copies for a later start.
void TestRecovery::offerShowsFullPathsAndChecksReachableFiles()
{
    const QString folder = recoveryFolder();
    const QString mine = m_dir->filePath(QStringLiteral("mine.pas"));
    QVERIFY(writeFileBytes(mine, "old"));
    const QString gone = m_dir->filePath(QStringLiteral("gone/passwd"));
    const quint64 deadStart = ProcessStamp::startTimeOf(::getpid()) + 1;
    {
        RecoveryStore store(folder);
        RecoveryCopy a = deadCopy(mine, "mine, edited");
        RecoveryCopy b = deadCopy(gone, "root:x:0:0");
        b.changedMs = a.changedMs + 1;
        writeCopyOwnedBy(store, folder + "/a.copy", a, ::getpid(), deadStart);
        writeCopyOwnedBy(store, folder + "/b.copy", b, ::getpid(), deadStart);
    }
    m_fixture->start();
    auto offer = answerOffer("restoreButton");
    m_fixture->mainWindow()->offerRecovery();
    settle();
    QVERIFY(offer->shown);
    QCOMPARE(offer->rows.size(), 2);
    QVERIFY2(offer->rows[0].startsWith(QStringLiteral("mine.pas | %1 | ").arg(mine)), qPrintable(offer->rows[0]));
    QVERIFY2(offer->rows[0].endsWith(QStringLiteral(" | ")), qPrintable(offer->rows[0]));
    QVERIFY2(offer->rows[1].startsWith(QStringLiteral("passwd | %1 | ").arg(gone)), qPrintable(offer->rows[1]));
    QVERIFY2(offer->rows[1].endsWith(QStringLiteral(" | Not checked: you may not write this file")),
             qPrintable(offer->rows[1]));
    QCOMPARE(offer->checked, QList<bool>({true, false}));

    QCOMPARE(ProgramFixture::pages()->pageCount(), 1);
    PageWindow *form = pageOf(mine);
    QVERIFY(form);
    QCOMPARE(form->editor()->textBytes(), QByteArray("mine, edited"));
    QVERIFY(copiesIn(folder).contains(folder + "/b.copy"));
    QVERIFY(!copiesIn(folder).contains(folder + "/a.copy"));
}

// A save in place cut off by a kill is completed when its file is opened,
// or when the program starts; the user is told each time.
void TestRecovery::interruptedSaveOfAFileChangedSinceAsks_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("keep the other text") << "Keep the Other Text";
    QTest::newRow("complete the save") << "Complete the Save";
    QTest::newRow("keep both") << "Keep Both";
}

// A save in place cut off by a kill, then another program rewrites the file
// in place (an editor, echo > f: the same file, its device, inode and birth
// time kept): File > Open asks what stays instead of completing the save
// over the other text.
void TestRecovery::interruptedSaveOfAFileChangedSinceAsks()
{
    QFETCH(QString, button);
    const QString path = m_dir->filePath(QStringLiteral("shared.pas"));
    const QByteArray old = "{ Korvane IDE }\n" + QByteArray(2 * 1024 * 1024, 'o') + '\n';
    const QByteArray now = "{ Korvane IDE }\n" + QByteArray(3 * 1024 * 1024, 'n') + '\n';
    const QByteArray theirs = "{ Korvane IDE }\nprogram theirs;\nbegin\nend.\n";
    QVERIFY(writeFileBytes(path, old));
    QVERIFY(interruptSaveInPlace(path, now));
    QFile inPlace(path);
    QVERIFY(inPlace.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(inPlace.write(theirs), qint64(theirs.size()));
    inPlace.close();

    m_fixture->start();
    QString asked;
    QStringList told;
    ModalAnswerer boxes([&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        if (box && box->objectName() == QLatin1String("interruptedSaveBox")) {
            asked = box->text();
            for (QAbstractButton *b : box->buttons())
                if (b->text() == button)
                    b->click();
            return;
        }
        if (box)
            told << box->text();
        w->close();
    });
    m_fixture->mainWindow()->openFileInPage(path);
    settle();
    QCOMPARE(asked, QStringLiteral("Korvane was stopped while it saved \"%1\", and another program has changed "
                                   "the file since.")
                        .arg(path));
    QCOMPARE(told.size(), 1);
    const bool completed = button == "Complete the Save";
    QVERIFY(readFileBytes(path) == (completed ? now : theirs));
    QCOMPARE(QFile::exists(path + ".interrupted-save"), button == "Keep Both");
    if (button == "Keep Both")
        QVERIFY(readFileBytes(path + ".interrupted-save") == now);
    PageWindow *page = pageOf(path);
    QVERIFY(page);
    QVERIFY(page->editor()->textBytes() == readFileBytes(path));
    QCOMPARE(QDir(SaveJournal::defaultFolder()).entryList({QStringLiteral("*.journal")}), QStringList());
}

void TestRecovery::interruptedSavesAreCompleted()
{
    const QString opened = m_dir->filePath(QStringLiteral("opened.pas"));
    const QString other = m_dir->filePath(QStringLiteral("other.pas"));
    const QByteArray old = "{ Korvane IDE }\n" + QByteArray(2 * 1024 * 1024, 'o') + '\n';
    const QByteArray now = "{ Korvane IDE }\n" + QByteArray(3 * 1024 * 1024, 'n') + '\n';
    for (const QString &path : {opened, other}) {
        QVERIFY(writeFileBytes(path, old));
        QVERIFY(interruptSaveInPlace(path, now));
        QVERIFY(readFileBytes(path) != old && readFileBytes(path) != now);
    }
    const QString told = QStringLiteral("Korvane was stopped while it saved \"%1\"; the save has now been completed.");

    m_fixture->start();
    auto box = answerMessageBox(QMessageBox::Ok);
    m_fixture->mainWindow()->openFileInPage(opened);
    settle();
    QVERIFY(box->seen);
    QCOMPARE(box->text, told.arg(opened));
    QVERIFY(readFileBytes(opened) == now);
    PageWindow *form = pageOf(opened);
    QVERIFY(form);
    QVERIFY(form->editor()->textBytes() == now);
    QVERIFY(readFileBytes(other) != now);

    box = answerMessageBox(QMessageBox::Ok);
    m_fixture->mainWindow()->offerRecovery();
    QVERIFY(box->seen);
    QCOMPARE(box->text, told.arg(other));
    QVERIFY(readFileBytes(other) == now);
    QCOMPARE(QDir(SaveJournal::defaultFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

QTEST_MAIN(TestRecovery)
// A program that crashed a moment ago and is not yet reaped by its parent
// (a zombie) runs no more: its copies are offered at once. A copy of one
// byte says so in the singular.
void TestRecovery::zombieOwnerDoesNotRun()
{
    const QString folder = recoveryFolder();
    const QString file = m_dir->filePath(QStringLiteral("crashed.pas"));
    QVERIFY(writeFileBytes(file, "old"));
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::pause();
        ::_exit(0);
    }
    const auto reap = qScopeGuard([pid] {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    });
    const quint64 start = ProcessStamp::startTimeOf(pid);
    QVERIFY(start > 0);
    QVERIFY((ProcessStamp{pid, start}.isRunning()));
    {
        RecoveryStore store(folder);
        writeCopyOwnedBy(store, folder + "/z.copy", deadCopy(file, "x"), pid, start);
    }
    QCOMPARE(::kill(pid, SIGKILL), 0);
    // Ended, not reaped: /proc still has it, as state Z.
    QTRY_VERIFY(readFileBytes(QString("/proc/%1/stat").arg(pid)).contains(") Z "));

    m_fixture->start();
    auto offer = answerOffer("decideLaterButton");
    m_fixture->mainWindow()->offerRecovery();
    QVERIFY(offer->shown);
    QCOMPARE(offer->rows.size(), 1);
    QVERIFY2(offer->rows[0].startsWith(QStringLiteral("crashed.pas | %1 | ").arg(file)), qPrintable(offer->rows[0]));
    QVERIFY2(offer->rows[0].contains(QStringLiteral(" | 1 byte | ")), qPrintable(offer->rows[0]));
}

#include "test_recovery.moc"
