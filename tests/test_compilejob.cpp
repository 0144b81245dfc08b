// The compile job on its own, without a window: result codes, the error
// line, the stop request, and what it reports through its signals.
#include "LinesMirror.h"
#include "TestSupport.h"

#include "build/CompileJob.h"
#include "process/OutputLines.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
// What a job reported: the message lines (a store that may hold rows
// before the job starts), the reports of changed lines, the status text.
struct Recording {
    void addLine(const QString &line) { lines.append(line); }
    QStringList texts() const { return lines.texts(); }

    OutputLines lines;
    int changes = 0;
    QString status;
};

// Runs the job to its end through start() and its signals, and records
// what it reported. Broken rules of start() fail the test; the answer is
// then a result no compile gives.
int runJob(CompileJob &job, Recording &sink)
{
    // QTest::qFail() only records the failure and does not leave the function, and QVERIFY cannot
    // be used here because it returns without a value. So each broken rule returns this number,
    // which the caller's QCOMPARE then rejects as well.
    const auto fail = [](const char *message) {
        QTest::qFail(message, __FILE__, __LINE__);
        return -12345;
    };
    LinesMirror mirror(sink.lines);
    // The job gets a pointer into sink, so the tests declare sink before job: locals are destroyed
    // in reverse order, and the store outlives the job.
    job.setOutput(&sink.lines);
    QObject::connect(&job, &CompileJob::linesCleared, [&mirror] { mirror.cleared(); });
    QObject::connect(&job, &CompileJob::linesChanged, [&](int firstNewRow, bool rewritten) {
        mirror.changed(firstNewRow, rewritten);
        ++sink.changes;
    });
    QObject::connect(&job, &CompileJob::statusTextChanged, [&sink](const QString &text) { sink.status = text; });
    // The spy has to exist before start(), or a finished() sent from inside start() would go
    // unseen by the check below.
    QSignalSpy finished(&job, &CompileJob::finished);
    job.start();
    // Even a job that fails at once, as with a missing compiler, must count as running when
    // start() returns and report its end later, from the event loop.
    if (!finished.isEmpty() || !job.isRunning())
        return fail("finished() from within start()");
    if (!finished.wait(60000) || finished.size() != 1 || job.isRunning())
        return fail("no end, or more than one");
    if (!mirror.matchesStore())
        return fail("linesCleared()/linesChanged() did not tell what changed");
    // The lambdas above refer to the local mirror, while the job lives on in the test. This call
    // also drops connections the test itself made; the spy keeps the arguments it has already
    // recorded.
    QObject::disconnect(&job, nullptr, nullptr, nullptr);
    return finished.at(0).at(0).toInt();
}
} // namespace

class TestCompileJob : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and each data row, so no row sees files left by
    // another. Assigning the new folder deletes the previous one.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_source = m_dir->filePath("p.pas");
        QVERIFY(writeFileBytes(m_source, "begin\nend.\n"));
    }

    void missingCompilerTouchesNothing()
    {
        Recording sink;
        // This row must survive: a missing compiler is noticed before the store is cleared, unlike
        // a compiler that exists but cannot be started.
        sink.addLine("old");
        CompileJob job(m_source, m_dir->filePath("no/fpc"));
        QCOMPARE(runJob(job, sink), CompileJob::CompilerMissing);
        QCOMPARE(sink.texts(), QStringList{"old"});
        QVERIFY(!job.compilerRan());
    }

    void stepFailures_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QByteArray>("compiler");
        // The script would succeed if it were run, so in this row and the next the failure can
        // only come from the source path.
        QTest::newRow("untitled source") << QString() << QByteArray("#!/bin/sh\nexit 0\n");
        QTest::newRow("folder gone") << QString("gone/p.pas") << QByteArray("#!/bin/sh\nexit 0\n");
        QTest::newRow("compiler cannot start") << QString("p.pas") << QByteArray("#!/nonexistent/sh\n");
    }
    void stepFailures()
    {
        QFETCH(QString, source);
        QFETCH(QByteArray, compiler);
        Recording sink;
        // An empty source is passed on as it is, because filePath("") would give the folder's own
        // path instead of an untitled source.
        CompileJob job(source.isEmpty() ? source : m_dir->filePath(source), fakeCompiler(compiler));
        QCOMPARE(runJob(job, sink), CompileJob::StepFailed);
        QVERIFY(!job.compilerRan());
    }

    // A compiler that cannot be started leaves its reason under the line
    // that names it.
    void compilerThatCannotStartTellsWhy_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<bool>("executable");
        QTest::addColumn<int>("error");
        // The script itself exists; the system reports ENOENT for the interpreter named in its
        // first line.
        QTest::newRow("missing interpreter") << QByteArray("#!/nonexistent/sh\n") << true << ENOENT;
        QTest::newRow("not executable") << QByteArray("#!/bin/sh\nexit 0\n") << false << EACCES;
    }
    void compilerThatCannotStartTellsWhy()
    {
        QFETCH(QByteArray, script);
        QFETCH(bool, executable);
        QFETCH(int, error);
        const QString compiler = fakeCompiler(script);
        // fakeCompiler() sets the execute bit, so it is taken away afterwards. The file is still
        // there, which is why the job answers StepFailed and not CompilerMissing.
        if (!executable)
            QFile::setPermissions(compiler, QFile::ReadOwner | QFile::WriteOwner);
        Recording sink;
        sink.addLine("old");
        CompileJob job(m_source, compiler);
        QCOMPARE(runJob(job, sink), CompileJob::StepFailed);
        QVERIFY(!job.compilerRan());
        QCOMPARE(sink.texts(),
                 (QStringList{"Executing " + compiler + " " + m_source,
                              "Cannot start " + compiler + ": " + QString::fromLocal8Bit(strerror(error))}));
        QVERIFY(sink.status.isEmpty());
    }

    // Where the errors are, the page reads from the lines (one reader for
    // F9 and a double-click: parseCompilerMessage).
    void failedCompileGivesCode_data()
    {
        QTest::addColumn<QByteArray>("printed");
        QTest::addColumn<int>("code");
        QTest::newRow("error") << QByteArray("p.pas(4,3) Error: x\n") << 1;
        QTest::newRow("no position") << QByteArray("Fatal: out of memory\n") << 2;
        // A death by signal is reported as 128 plus the signal number: kill -9 gives 128 + 9 =
        // 137.
        QTest::newRow("killed by a signal") << QByteArray() << 137;
    }
    void failedCompileGivesCode()
    {
        QFETCH(QByteArray, printed);
        QFETCH(int, code);
        // Codes above 128 make the script kill itself with signal 9, so 137 is the only such code
        // this table can use; others become a plain exit.
        const QByteArray end = code > 128 ? "kill -9 $$\n" : "exit " + QByteArray::number(code) + "\n";
        // The quoted 'EOF' stops the shell from expanding the printed text. That text must be
        // empty or end in a newline, so that the closing EOF stands alone on its line.
        const QString compiler = fakeCompiler("#!/bin/sh\ncat <<'EOF'\n" + printed + "EOF\n" + end);
        Recording sink;
        sink.addLine("old");
        CompileJob job(m_source, compiler);
        QCOMPARE(runJob(job, sink), code);
        QVERIFY(job.compilerRan());
        QCOMPARE(job.folder(), m_dir->path());
        // The job changes the working directory of the whole test process and leaves it changed,
        // so paths in these tests are built from m_dir.
        QCOMPARE(QDir::currentPath(), m_dir->path());
        QCOMPARE(sink.texts().first(), "Executing " + compiler + " " + m_source);
        QCOMPARE(sink.texts().last(), QStringLiteral("Compilation failed: %1").arg(code));
        QVERIFY(sink.status.isEmpty());
    }

    void realCompilerSucceeds()
    {
        const QString fpc = QStandardPaths::findExecutable(QStringLiteral("fpc"));
        if (fpc.isEmpty())
            QSKIP("no Free Pascal compiler");
        QVERIFY(writeFileBytes(m_source, "program p;\nbegin\n  writeln('hi');\nend.\n"));
        Recording sink;
        CompileJob job(m_source, fpc);
        QCOMPARE(runJob(job, sink), CompileJob::Succeeded);
        QVERIFY(job.compilerRan());
        QCOMPARE(sink.status, QStringLiteral("Compilation completed successfully"));
        QCOMPARE(sink.texts().last(), QStringLiteral("Compilation completed successfully: 0"));
        // The count depends on what the compiler prints, so only the form of the line is checked,
        // and that it occurs once.
        QVERIFY(sink.texts().filter(QRegularExpression("^Debug: \\(readcount = \\d+\\)")).size() == 1);
        QVERIFY(sink.changes > 0);
        QVERIFY(QFileInfo(m_dir->filePath("p")).isExecutable());
    }

    void stopRequestEndsTheCompiler()
    {
        Recording sink;
        // The sleep lasts as long as runJob() is willing to wait, so the job has to end the script
        // early.
        CompileJob job(m_source, fakeCompiler("#!/bin/sh\necho started\necho 'x.pas(3,1) Error: y'\nsleep 60\n"));
        // Stopped once its lines show.
        connect(&job, &CompileJob::linesChanged, &job, [&] {
            // The matching row stays in the store, so a later report can call stop() again. This
            // slot was connected before those of runJob(), so stop() also runs before the mirror
            // has taken in the same report.
            if (sink.lines.findRow("Error: y") >= 0)
                job.stop();
        });
        QCOMPARE(runJob(job, sink), CompileJob::StepFailed);
        QVERIFY(job.compilerRan());
        QVERIFY(job.stopped());
        // Not a failed compile: one line saying what happened.
        QCOMPARE(sink.texts().last(), QStringLiteral("Compilation stopped by user"));
        QCOMPARE(sink.texts().filter("Compilation").size(), 1);
        QCOMPARE(sink.status, QStringLiteral("Compilation stopped by user"));
    }

    // A compile stopped midway leaves none of the files the compiler was
    // writing (objects, units, the linker's script, a half-built program);
    // what was there before, and what is no compiler's product, stays.
    void stoppedCompileLeavesNoFiles()
    {
        QVERIFY(writeFileBytes(m_dir->filePath("old.o"), "earlier"));
        Recording sink;
        CompileJob job(m_source, fakeCompiler("#!/bin/sh\n: > p.o; : > unit1.ppu; : > link123.res; : > p; "
                                              ": > notes.txt; : > old.o; echo written\nsleep 60\n"));
        connect(&job, &CompileJob::linesChanged, &job, [&] {
            if (sink.lines.findRow("written") >= 0)
                job.stop();
        });
        QCOMPARE(runJob(job, sink), CompileJob::StepFailed);
        QVERIFY(job.stopped());
        for (const char *gone : {"p.o", "unit1.ppu", "link123.res", "p"})
            QVERIFY2(!QFile::exists(m_dir->filePath(gone)), gone);
        for (const char *kept : {"old.o", "notes.txt", "p.pas"})
            QVERIFY2(QFile::exists(m_dir->filePath(kept)), kept);
    }

    // A copy of the program left running (by Run, or by hand) is stopped
    // before the compiler rebuilds it.
    void runningCopyIsStopped()
    {
        // The name matters: p is the program that p.pas compiles to, and the job has to find the
        // running copy by it.
        const QString target = m_dir->filePath("p");
        QVERIFY(QFile::copy(buildDir() + QStringLiteral("/tests/children/child_sleeper"), target));
        QVERIFY(QFile::setPermissions(target, QFile::permissions(target) | QFile::ExeOwner));
        QProcess copy;
        copy.setWorkingDirectory(m_dir->path());
        copy.start(target, {m_dir->filePath("copy.pid"), "60"});
        QVERIFY(copy.waitForStarted());
        // waitForStarted() only tells that the process was launched; the file shows that the child
        // has begun its own work.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_dir->filePath("copy.pid")), 10000);

        Recording sink;
        // This compiler never touches p, so the end of the copy can only be the job's doing.
        CompileJob job(m_source, fakeCompiler("#!/bin/sh\nexit 0\n"));
        QCOMPARE(runJob(job, sink), CompileJob::Succeeded);
        // QProcess learns of the child's death through the event loop, so the state may lag behind
        // the job's end.
        QTRY_COMPARE_WITH_TIMEOUT(copy.state(), QProcess::NotRunning, 5000);
        // CrashExit means the copy was ended by a signal and did not return by itself after its
        // sleep.
        QCOMPARE(copy.exitStatus(), QProcess::CrashExit);
    }

private:
    // Writes the script as an executable bin/fpc, replacing an earlier one. The bin folder is not
    // made here, so writeFileBytes() has to create it. A failed write aborts the whole run, since
    // no usable path could be returned.
    QString fakeCompiler(const QByteArray &script)
    {
        const QString path = m_dir->filePath("bin/fpc");
        if (!writeFileBytes(path, script))
            qFatal("cannot write %s", qPrintable(path));
        QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
        return path;
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_source;
};

// No display is needed, but the application object is: processes, signals and the waits above
// depend on its event loop.
QTEST_GUILESS_MAIN(TestCompileJob)
#include "test_compilejob.moc"
