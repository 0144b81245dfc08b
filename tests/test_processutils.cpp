/*
 * Checks that CopyStopper finds and ends the running copies of one program file and leaves other
 * processes alone. The tests that need a victim copy a small sleeper program into a temporary
 * folder, start it, wait for the pid file it writes, then stop it by path and look at how it
 * ended. QProcess starts it where it is enough to know that it was ended by a signal; fork and
 * exec are used where the test has to change the user or read the exact signal.
 */
#include "process/CopyStopper.h"
#include "process/CopyStopper.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {
QString sleeperBinary() { return buildDir() + QStringLiteral("/tests/children/child_sleeper"); }

// A copy of the sleeper child at `path`, as a fresh build would leave it.
bool installCopy(const QString &path)
{
    // QFile::copy does not overwrite, so an older file has to go first. A copy already running
    // keeps the removed file while the path gets a new one, which is what the "rebuilt" row relies
    // on.
    QFile::remove(path);
    return QFile::copy(sleeperBinary(), path)
           && QFile::setPermissions(path,
                                    QFile::permissions(path) | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
}

// Starts `program`, which writes its pid to pidFile, and waits until it has.
std::unique_ptr<QProcess> startCopy(const QString &program, const QString &pidFile)
{
    auto process = std::make_unique<QProcess>();
    process->start(program, {pidFile});
    if (!process->waitForStarted())
        return nullptr;
    // Started only means that the process exists; the pid file shows that the program's own code
    // is running. The wait gives up after 5 seconds and returns the process all the same.
    QElapsedTimer timer;
    timer.start();
    while (!QFile::exists(pidFile) && timer.elapsed() < 5000)
        QThread::msleep(10);
    return process;
}

// waitForFinished also returns false for a process that is not running, so a timeout alone proves
// nothing and the state is asked as well.
bool stillRunning(QProcess &process) { return !process.waitForFinished(200) && process.state() == QProcess::Running; }

// QProcess reports an end by a signal as CrashExit, whichever signal it was; endingSignal is for
// telling them apart.
bool endedByKill(QProcess &process)
{
    return process.waitForFinished(3000) && process.exitStatus() == QProcess::CrashExit;
}

// The signal that ended a child of ours (0: it ended otherwise).
int endingSignal(pid_t pid)
{
    // Blocks until the child ends and collects it, so it can be asked only once per child.
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFSIGNALED(status))
        return 0;
    return WTERMSIG(status);
}

} // namespace

class TestProcessUtils : public QObject {
    Q_OBJECT

private slots:
    void killStopsOnlyTheTargetFile_data();
    void killStopsOnlyTheTargetFile();
    void otherUsersCopyIsNeverTouched();
    void ownProcessIsNeverTouched();
    void stopNowEndsEveryCopy();
    void copiesAreAskedToEndFirst_data();
    void copiesAreAskedToEndFirst();
};

void TestProcessUtils::killStopsOnlyTheTargetFile_data()
{
    // The word picks the branch in the test that changes the file or the path after both copies
    // have started.
    QTest::addColumn<QString>("how");
    QTest::newRow("as started") << "plain";
    QTest::newRow("rebuilt while running") << "rebuilt";
    QTest::newRow("through a linked folder") << "link";
    QTest::newRow("with dot-dot") << "dotdot";
}

void TestProcessUtils::killStopsOnlyTheTargetFile()
{
    QFETCH(QString, how);

    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkpath("a") && QDir(root.path()).mkpath("b"));
    // Two files with the same name and content in different folders: only the path can tell their
    // processes apart.
    const QString target = root.filePath("a/prog");
    const QString sameName = root.filePath("b/prog");
    QVERIFY(installCopy(target) && installCopy(sameName));
    QCOMPARE(CopyStopper::killAll(target), 0); // nothing running yet

    const auto copy = startCopy(target, root.filePath("a.pid"));
    const auto other = startCopy(sameName, root.filePath("b.pid"));
    QVERIFY(copy && other);

    QString given = target;
    if (how == "rebuilt") {
        QVERIFY(installCopy(target)); // new file, the running copy's is deleted
    } else if (how == "link") {
        QVERIFY(QFile::link(root.filePath("a"), root.filePath("linked")));
        given = root.filePath("linked/prog");
    } else if (how == "dotdot") {
        given = root.filePath("b/../a/prog");
    }

    // One copy counted and ended, whichever way its path was written; the second call then finds
    // none.
    QCOMPARE(CopyStopper::killAll(given), 1);
    QVERIFY(endedByKill(*copy));
    QVERIFY(stillRunning(*other));
    QCOMPARE(CopyStopper::killAll(given), 0);

    // Ended by hand, as the test has shown that it was left running.
    other->kill();
    other->waitForFinished();
}

void TestProcessUtils::otherUsersCopyIsNeverTouched()
{
    if (::getuid() != 0)
        QSKIP("needs root to start a process as another user");
    QTemporaryDir root;
    // A temporary folder is open to its owner only; the other user has to get in, run the program
    // and write the pid file there.
    QFile::setPermissions(root.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                           | QFile::WriteOther | QFile::ExeOther);
    const QString target = root.filePath("prog");
    const QString pidFile = root.filePath("prog.pid");
    QVERIFY(installCopy(target));
    // Prepared before the fork, so the child has nothing left to do but system calls.
    const QByteArray program = QFile::encodeName(target);
    const QByteArray pidArg = QFile::encodeName(pidFile);

    const pid_t pid = ::fork();
    if (pid == 0) {
        // The group goes first, since a process that has given up root may no longer change it. If
        // a step fails, _exit ends the child without running the test program's own exit code.
        if (::setgid(65534) == 0 && ::setuid(65534) == 0)
            ::execl(program.constData(), program.constData(), pidArg.constData(), nullptr);
        ::_exit(127);
    }
    QVERIFY(pid > 0);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(pidFile), 5000);

    QCOMPARE(CopyStopper::killAll(target), 0);
    // Leaves a signal sent by mistake time to act before the child is checked.
    QThread::msleep(100);
    QCOMPARE(::waitpid(pid, nullptr, WNOHANG), 0); // still running

    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

void TestProcessUtils::ownProcessIsNeverTouched()
{
    // The test program is itself a running copy of this file; it must not be counted, let alone
    // ended.
    QCOMPARE(CopyStopper::killAll(QCoreApplication::applicationFilePath()), 0);
}

void TestProcessUtils::stopNowEndsEveryCopy()
{
    QTemporaryDir root;
    const QString target = root.filePath("prog");
    QVERIFY(installCopy(target));
    const auto first = startCopy(target, root.filePath("1.pid"));
    const auto second = startCopy(target, root.filePath("2.pid"));
    QVERIFY(first && second);

    CopyStopper::stopNow(target);
    QVERIFY(endedByKill(*first));
    QVERIFY(endedByKill(*second));
    QCOMPARE(CopyStopper::killAll(target), 0);
}

// Both ways of stopping are crossed with both kinds of program, since each has to give SIGTERM its
// chance and still finish the job.
void TestProcessUtils::copiesAreAskedToEndFirst_data()
{
    QTest::addColumn<bool>("async");
    QTest::addColumn<bool>("ignoresTerm");
    QTest::newRow("blocking, a program that ends on SIGTERM") << false << false;
    QTest::newRow("blocking, a program that outlives SIGTERM") << false << true;
    QTest::newRow("from the event loop, a program that ends on SIGTERM") << true << false;
    QTest::newRow("from the event loop, a program that outlives SIGTERM") << true << true;
}

// SIGTERM first, so the program may end by itself; one that carries on
// after it still ends, by SIGKILL once the grace is over.
void TestProcessUtils::copiesAreAskedToEndFirst()
{
    QFETCH(bool, async);
    QFETCH(bool, ignoresTerm);
    QTemporaryDir root;
    const QString target = root.filePath("prog");
    const QString pidFile = root.filePath("prog.pid");
    const QString termMark = root.filePath("term");
    QVERIFY(installCopy(target));
    const QByteArray program = QFile::encodeName(target);
    const QByteArray pidArg = QFile::encodeName(pidFile);
    const QByteArray markArg = QFile::encodeName(termMark);
    // Forked directly, because QProcess would collect the child itself and not tell which signal
    // ended it.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The extra arguments make the sleeper outlive SIGTERM and name the file it leaves as a
        // mark when the signal arrives.
        if (ignoresTerm)
            ::execl(program.constData(), program.constData(), pidArg.constData(), "30", markArg.constData(), nullptr);
        else
            ::execl(program.constData(), program.constData(), pidArg.constData(), nullptr);
        ::_exit(127);
    }
    QVERIFY(pid > 0);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(pidFile), 5000);
    QCOMPARE(CopyStopper::countRunning(target), 1);

    if (async) {
        CopyStopper stopper;
        // Connected before stop() is called, so the signal cannot be missed.
        QSignalSpy finished(&stopper, &CopyStopper::finished);
        stopper.stop(target);
        QCOMPARE(finished.count(), 0); // told from the event loop only
        QVERIFY(stopper.isStopping());
        QVERIFY(finished.wait(5000));
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().at(0).toBool(), true);
        QVERIFY(!stopper.isStopping());
    } else {
        CopyStopper::stopNow(target);
    }
    // The child is collected only here. CopyStopper has to leave that to its parent: had it been
    // collected earlier, waitpid would fail and the result would be 0.
    QCOMPARE(endingSignal(pid), ignoresTerm ? SIGKILL : SIGTERM);
    QCOMPARE(QFile::exists(termMark), ignoresTerm); // the stubborn one had its SIGTERM
    QCOMPARE(CopyStopper::countRunning(target), 0);
}

// No widgets are used, so a QCoreApplication is enough and no display is needed; it still provides
// the event loop that the async rows wait in.
QTEST_GUILESS_MAIN(TestProcessUtils)
#include "test_processutils.moc"
