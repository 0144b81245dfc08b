// The run job through start() and its signals, with a real program: the
// status texts, the cleared messages, the reasons of a failed start, and
// the copy of the program that a new run replaces. (Run through the window
// is tested with the page, in test_compile.)
#include "LinesMirror.h"
#include "TestSupport.h"

#include "process/OutputLines.h"
#include "process/CopyStopper.h"
#include "build/RunJob.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <memory>

namespace {
struct RunOutcome {
    bool started = false;
    QStringList statuses;
};

// Runs the job to its end into `lines`; broken rules fail the test.
RunOutcome runJob(RunJob &job, OutputLines &lines)
{
    RunOutcome outcome;
    LinesMirror mirror(lines);
    job.setOutput(&lines);
    QObject::connect(&job, &RunJob::linesCleared, [&mirror] { mirror.cleared(); });
    QObject::connect(&job, &RunJob::linesChanged,
                     [&mirror](int firstNewRow, bool rewritten) { mirror.changed(firstNewRow, rewritten); });
    QObject::connect(&job, &RunJob::statusTextChanged,
                     [&outcome](const QString &text) { outcome.statuses.append(text); });
    QSignalSpy finished(&job, &RunJob::finished);
    job.start();
    if (!finished.isEmpty() || !job.isRunning())
        QTest::qFail("finished() from within start()", __FILE__, __LINE__);
    else if (!finished.wait(10000) || finished.size() != 1 || job.isRunning())
        QTest::qFail("no end, or more than one", __FILE__, __LINE__);
    else if (!mirror.matchesStore())
        QTest::qFail("linesCleared()/linesChanged() did not tell what changed", __FILE__, __LINE__);
    else
        outcome.started = finished.at(0).at(0).toBool();
    QObject::disconnect(&job, nullptr, nullptr, nullptr);
    return outcome;
}

qint64 pidIn(const QString &file) { return QString::fromLatin1(readFileBytes(file)).toLongLong(); }
bool processGone(qint64 pid) { return !QFile::exists(QStringLiteral("/proc/%1").arg(pid)); }
} // namespace

class TestRunJob : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_source = m_dir->filePath("prog.pas");
        m_program = m_dir->filePath("prog");
        QVERIFY(writeFileBytes(m_source, "begin\nend.\n"));
        // No terminal on PATH: the program starts alone, in the test's view.
        m_path = std::make_unique<EnvironmentOverride>("PATH", QFile::encodeName(m_emptyPath.path()));
    }
    void cleanup()
    {
        CopyStopper::killAll(m_program);
        m_path.reset();
    }

    // A second run stops the copy the first one left running and starts
    // the program anew, in the source's folder.
    void startsTheProgramAndReplacesItsCopy()
    {
        QVERIFY(QFile::copy(buildDir() + QStringLiteral("/tests/children/child_sleeper"), m_program));
        QVERIFY(QFile::setPermissions(m_program, QFile::permissions(m_program) | QFile::ExeOwner));
        const QString pidFile = m_dir->filePath("sleeper.pid"); // where the program runs
        OutputLines lines;
        lines.append(QStringLiteral("the compile's messages"));
        RunJob job(m_source);

        const RunOutcome first = runJob(job, lines);
        QVERIFY(first.started);
        QCOMPARE(first.statuses,
                 (QStringList{"Execute test ..., pleae wait", "prog  running (no terminal was found)"}));
        QVERIFY(lines.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(pidFile), 10000);
        const qint64 firstPid = pidIn(pidFile);
        QVERIFY(!processGone(firstPid));
        QFile::remove(pidFile);

        QVERIFY(runJob(job, lines).started);
        QTRY_VERIFY_WITH_TIMEOUT(processGone(firstPid), 5000); // stopped, and reaped
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(pidFile), 10000);
        QVERIFY(pidIn(pidFile) != firstPid);
    }

    void failedStartTellsWhy_data()
    {
        QTest::addColumn<QString>("sourceName");
        QTest::addColumn<QByteArray>("program"); // what lies at the target; empty: nothing
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        const QString missing = QString::fromLocal8Bit(std::strerror(ENOENT));
        const QString denied = QString::fromLocal8Bit(std::strerror(EACCES));
        QTest::newRow("no program built") << "prog.pas" << QByteArray() << "prog"
                                          << "Cannot start %1/prog: " + missing;
        QTest::newRow("not executable") << "prog.pas" << QByteArray("#!/bin/sh\n") << "prog"
                                        << "Cannot start %1/prog: " + denied;
        QTest::newRow("last extension only") << "my.prog.pas" << QByteArray() << "my.prog"
                                             << "Cannot start %1/my.prog: " + missing;
        QTest::newRow("source without extension")
            << "prog" << QByteArray() << "prog"
            << "Cannot start %1/prog: a source file without an extension builds no program of another name";
    }
    void failedStartTellsWhy()
    {
        QFETCH(QString, sourceName);
        QFETCH(QByteArray, program);
        QFETCH(QString, name);
        QFETCH(QString, reason);
        const QString source = m_dir->filePath(sourceName);
        QVERIFY(writeFileBytes(source, "begin\nend.\n"));
        if (!program.isEmpty())
            QVERIFY(writeFileBytes(m_program, program)); // left without the executable bit
        OutputLines lines;
        lines.append(QStringLiteral("the compile's messages"));
        RunJob job(source);
        const RunOutcome outcome = runJob(job, lines);
        QVERIFY(!outcome.started);
        QCOMPARE(outcome.statuses, (QStringList{"Execute test ..., pleae wait", name + "  can not be execute, sorry"}));
        QCOMPARE(lines.texts(), QStringList{reason.arg(m_dir->path())});
        QCOMPARE(job.errorString(), reason.arg(m_dir->path()));
    }

    // A stop ends the wait for the window; the program runs on.
    void stopEndsTheJobOnly()
    {
        QVERIFY(QFile::copy(buildDir() + QStringLiteral("/tests/children/child_sleeper"), m_program));
        QVERIFY(QFile::setPermissions(m_program, QFile::permissions(m_program) | QFile::ExeOwner));
        RunJob job(m_source);
        QSignalSpy finished(&job, &RunJob::finished);
        job.start();
        job.stop();
        QVERIFY(finished.isEmpty()); // never from within stop()
        QVERIFY(finished.wait(5000));
        QCOMPARE(finished.size(), 1);
        QVERIFY(finished.at(0).at(0).toBool());
        QVERIFY(!job.isRunning());
        const QString pidFile = m_dir->filePath("sleeper.pid");
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(pidFile), 10000);
        QVERIFY(!processGone(pidIn(pidFile)));
    }

private:
    QTemporaryDir m_emptyPath;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<EnvironmentOverride> m_path;
    QString m_source;
    QString m_program;
};

QTEST_GUILESS_MAIN(TestRunJob)
#include "test_runjob.moc"
