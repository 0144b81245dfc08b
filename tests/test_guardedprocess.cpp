// Helper programs started by the IDE end with it, their children included.
#include "TestSupport.h"
#include "files/SafeFile.h"
#include "process/GroupGuard.h"
#include "process/GuardedProcess.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <QtTest>

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

namespace {
// A shell is the simplest program that starts a child of its own; here it
// is the program under test, not a way to start one.
pid_t startFamily(GuardedProcess &process, const QString &pidFile)
{
    process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("sleep 60 & echo $! > \"$1\"; wait"),
                                              QStringLiteral("sh"), pidFile});
    if (!process.waitForStarted())
        return -1;
    QFile file(pidFile);
    for (int i = 0; i < 500 && file.size() == 0; ++i)
        QTest::qWait(10);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return pid_t(file.readAll().trimmed().toInt());
}
} // namespace

class TestGuardedProcess : public QObject {
    Q_OBJECT
private slots:
    void runsInAGroupOfItsOwn()
    {
        GuardedProcess process;
        process.start(QStringLiteral("/bin/sh"),
                      {QStringLiteral("-c"), QStringLiteral("echo $$ $(cut -d' ' -f5 /proc/$$/stat)")});
        QVERIFY(process.waitForFinished());
        const QList<QByteArray> ids = process.readAllStandardOutput().simplified().split(' ');
        QCOMPARE(ids.size(), 2);
        QCOMPARE(ids.at(1), ids.at(0)); // the leader of its own group
        QVERIFY(ids.at(0).toLongLong() != ::getpgrp());
    }

    // The IDE ignores SIGXFSZ (see letWritesFailAtFileSizeLimit); the helper
    // gets its default back, as a program started from a shell has it.
    void fileSizeSignalIsNotInherited()
    {
        letWritesFailAtFileSizeLimit();
        GuardedProcess process;
        process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("grep SigIgn /proc/$$/status")});
        QVERIFY(process.waitForFinished());
        const QByteArray ignored = process.readAllStandardOutput().simplified().split(' ').value(1);
        QVERIFY(!ignored.isEmpty());
        QCOMPARE((ignored.toULongLong(nullptr, 16) >> (SIGXFSZ - 1)) & 1, 0ULL);
    }

    void destroyingItEndsTheWholeFamily()
    {
        QTemporaryDir dir;
        pid_t grandchild = -1;
        qint64 child = -1;
        {
            GuardedProcess process;
            grandchild = startFamily(process, dir.filePath(QStringLiteral("pid")));
            QVERIFY(grandchild > 0);
            child = process.processId();
            QVERIFY(processAlive(grandchild));
        }
        QTRY_VERIFY(!processAlive(grandchild));
        QVERIFY(!processAlive(pid_t(child)));
    }

    // The IDE killed while a helper runs (a stand-in gdb that started a
    // program of its own): the helper dies with it, and the guard ends what
    // the helper started. A forked copy of this test stands in for the IDE.
    void killedStarterLeavesNoGrandchild()
    {
        const QString guard = buildDir() + QStringLiteral("/tests/korvane-guard");
        QVERIFY2(QFileInfo(guard).isExecutable(), "korvane-guard is not beside the tests");
        QTemporaryDir dir;
        const QString pidFile = dir.filePath(QStringLiteral("pid"));
        std::fflush(nullptr);
        const pid_t starter = ::fork();
        QVERIFY(starter >= 0);
        if (starter == 0) {
            GroupGuard::start(guard);
            GuardedProcess process;
            if (startFamily(process, pidFile) > 0)
                ::pause(); // until killed
            ::_exit(0);
        }
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(pidFile).size() > 0, 10000);
        const qint64 grandchild = readFileBytes(pidFile).trimmed().toLongLong();
        QVERIFY(processAlive(grandchild));
        ::kill(starter, SIGKILL);
        QCOMPARE(::waitpid(starter, nullptr, 0), starter);
        QTRY_VERIFY_WITH_TIMEOUT(!processAlive(grandchild), 5000);
    }

    void signalGroupAnswersFalseWhenNothingRuns()
    {
        GuardedProcess process;
        QVERIFY(!process.signalGroup(SIGTERM));
        process.killGroup(); // harmless
    }
};

QTEST_GUILESS_MAIN(TestGuardedProcess)
#include "test_guardedprocess.moc"
