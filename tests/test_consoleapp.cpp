// The console program runner, ConsoleProcess, which reports through
// signals: each rule of the lines, the exit code and the stop, and that
// what its signals told rebuilds the store exactly, as a view would.
#include "process/ConsoleProcess.h"
#include "desktop/Errors.h"
#include "process/OutputLines.h"

#include "LinesMirror.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>

#include <sys/wait.h>
#include <unistd.h>

namespace {
QString child(const char *name) { return buildDir() + QStringLiteral("/tests/children/child_") + QLatin1String(name); }

// True once the process is gone or only a zombie waiting for a parent that
// is not us (the reaping of our own children is tested separately).
bool endedOrZombie(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = stat.readAll();
    return text.mid(text.lastIndexOf(')') + 2, 1) == "Z";
}

bool processGone(qint64 pid) { return !QFile::exists(QStringLiteral("/proc/%1").arg(pid)); }

const QRegularExpression kDiagnostic(QStringLiteral(R"(^Debug: \(readcount = (\d+)\), ExecTime = \d+\.\d{3} ms$)"));

// A view's copy of the store, fed by the process's reports.
void follow(ConsoleProcess &process, LinesMirror &mirror)
{
    QObject::connect(&process, &ConsoleProcess::linesChanged,
                     [&mirror](int firstNewRow, bool rewritten) { mirror.changed(firstNewRow, rewritten); });
}

// One run through ConsoleProcess to its end. A failed start throws an
// OsError with the errno of the failure, after checking that the signal
// told the same reason. A broken rule fails the test; the answer is then
// an exit code no program gives.
struct AsyncRun {
    quint32 code = 0;
    int signalCount = 0;
    qint64 elapsedMs = 0;
};

AsyncRun runAsync(const QString &program, const QStringList &arguments, OutputLines *output,
                  std::chrono::milliseconds exitWait = ConsoleProcess::kDefaultExitWait)
{
    const auto fail = [](const QString &message) {
        QTest::qFail(qPrintable(message), __FILE__, __LINE__);
        return AsyncRun{0xdead, 0, 0};
    };
    QElapsedTimer timer;
    timer.start();
    ConsoleProcess process;
    process.setOutput(output);
    process.setExitWait(exitWait);
    const OutputLines none;
    LinesMirror mirror(output ? *output : none);
    follow(process, mirror);
    QSignalSpy finished(&process, &ConsoleProcess::finished);
    QSignalSpy failed(&process, &ConsoleProcess::startFailed);
    if (!process.start(program, arguments)) {
        if (failed.size() != 1 || failed.at(0).at(0).toString() != QString::fromLocal8Bit(strerror(process.error())))
            return fail(QStringLiteral("start failure not told, or told without its reason"));
        throw OsError(process.error());
    }
    if (!finished.wait(60000) || finished.size() != 1)
        return fail(QStringLiteral("no end of ") + program);
    if (process.isRunning() || !failed.isEmpty())
        return fail(QStringLiteral("still running after finished()"));
    if (output && !mirror.matchesStore())
        return fail(QStringLiteral("linesChanged() did not tell what changed: %1\nvs\n%2")
                        .arg(mirror.rows().join('|'), output->texts().join('|')));
    return {finished.at(0).at(0).value<quint32>(), mirror.reports, timer.elapsed()};
}

quint32 run(const QString &program, const QStringList &arguments, OutputLines *output)
{
    return runAsync(program, arguments, output).code;
}

} // namespace

class TestConsoleApp : public QObject {
    Q_OBJECT

private slots:
    void lines_data();
    void lines();
    void silentChildDiagnostic();
    void appendsToExistingListAndRunsWithoutList();
    void linesShowWhileTheProgramRuns();
    void manyLinesComeInFewReports();
    void programThatOutlivesItsOutput();
    void grandchildKeepsTheOutputOpen();
    void startFailureRaisesOSError_data();
    void startFailureRaisesOSError();
    void stopKillsTheProcessGroup_data();
    void stopKillsTheProcessGroup();
    void stopDuringTheExitWait();
    void destroyingARunningProcessKillsIt();
    void programEndsWithItsStarter();
};

void TestConsoleApp::lines_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("exitCode");

    const QString pause = QStringLiteral("pause:150");
    const QString longLine(300, QLatin1Char('x'));
    const auto row = [](const char *name, const QStringList &arguments, const QStringList &entries, int code = 0) {
        QTest::newRow(name) << arguments << entries << code;
    };
    row("silent", {}, {QString()});
    row("CR LF", {"abc\\r\\ndef\\r\\n"}, {"abc", "def", ""});
    row("LF", {"a\\nb\\n"}, {"a", "b", ""});
    row("no final break", {"a\\nb"}, {"a", "b"});
    row("progress", {"50%\\r60%\\r\\n"}, {"60%", ""});
    // The pauses outlast a report's interval: the process tells
    // of a row, then of its rewrite.
    row("progress across reads", {"50%\\r", pause, "60%\\r", pause, "\\ndone\\n"}, {"60%", "done", ""});
    row("CR LF across reads", {"abc\\r", pause, "\\ndef\\r", pause, "\\n"}, {"abc", "def", ""});
    row("trailing lone CR", {"abc\\r"}, {"abc"});
    row("CR CR LF", {"abc\\r\\r\\n"}, {"abc", ""});
    row("long line whole", {longLine + "\\n"}, {longLine, ""});
    row("long line across reads", {longLine, pause, longLine + "\\r\\n"}, {longLine + longLine, ""});
    row("zero byte kept visible", {"a\\0b\\n"}, {QStringLiteral("a\u2400b"), ""});
    row("UTF-8", {QStringLiteral("Zażółć\\n")}, {QStringLiteral("Zażółć"), ""});
    row("UTF-8 across reads", {"\\xc5", pause, "\\xbc\\n"}, {QStringLiteral("ż"), ""});
    row("invalid UTF-8", {"a\\xffb\\n"}, {QStringLiteral("a\uFFFDb"), ""});
    row("stderr joins stdout", {"out\\n", "err:err\\n", "out2\\n"}, {"out", "err", "out2", ""});
    row("argument not split", {"a b \"c\" $HOME;\\n"}, {"a b \"c\" $HOME;", ""});
    row("exit code", {"fail\\n", "exit:7"}, {"fail", ""}, 7);
}

void TestConsoleApp::lines()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, entries);
    QFETCH(int, exitCode);

    OutputLines lines;
    QCOMPARE(run(child("emit"), arguments, &lines), quint32(exitCode));
    QStringList output = lines.texts();
    QVERIFY(!output.isEmpty());
    QVERIFY2(kDiagnostic.match(output.takeLast()).hasMatch(), qPrintable(output.join('|')));
    QCOMPARE(output, entries);
}

void TestConsoleApp::silentChildDiagnostic()
{
    OutputLines lines;
    QCOMPARE(run(child("emit"), {}, &lines), 0u);
    const QStringList output = lines.texts();
    QCOMPARE(output.size(), 2);
    QCOMPARE(output.first(), QString());
    // The end of the output is no read that delivered anything.
    QCOMPARE(kDiagnostic.match(output.last()).captured(1), QStringLiteral("0"));
}

void TestConsoleApp::appendsToExistingListAndRunsWithoutList()
{
    OutputLines output;
    output.append(QStringLiteral("Executing"));
    QCOMPARE(run(child("emit"), {"x\\n"}, &output), 0u);
    QCOMPARE(output.texts().mid(0, 3), (QStringList{"Executing", "x", ""}));
    QCOMPARE(output.count(), 4);

    const AsyncRun dropped = runAsync(child("emit"), {"x\\n", "exit:4"}, nullptr);
    QCOMPARE(dropped.code, 4u);
    QCOMPARE(dropped.signalCount, 0);
}

// The program holds its second line until the first one has been told of.
void TestConsoleApp::linesShowWhileTheProgramRuns()
{
    OutputLines output;
    ConsoleProcess process;
    process.setOutput(&output);
    QSignalSpy changed(&process, &ConsoleProcess::linesChanged);
    QSignalSpy finished(&process, &ConsoleProcess::finished);
    LinesMirror mirror(output);
    follow(process, mirror);
    QVERIFY(process.start(child("emit"), {"first\\n", "wait", "second\\n"}));
    QVERIFY(process.isRunning());
    QVERIFY(changed.wait(10000));
    QCOMPARE(changed.takeFirst(), (QVariantList{0, false}));
    QCOMPARE(output.texts(), QStringList{"first"});
    QVERIFY(process.isRunning());

    ::kill(pid_t(process.processId()), SIGUSR1);
    QVERIFY(finished.wait(10000));
    QCOMPARE(output.texts().mid(0, 3), (QStringList{"first", "second", ""}));
    // Told of before finished().
    QVERIFY(mirror.matchesStore());
}

// A program that prints without a pause is told of in reports about 50 ms
// apart, not one per read or per line.
void TestConsoleApp::manyLinesComeInFewReports()
{
    constexpr int kLines = 200000;
    OutputLines output;
    const AsyncRun result = runAsync(child("lines"), {QString::number(kLines)}, &output);
    QCOMPARE(result.code, 0u);
    QCOMPARE(output.count(), kLines + 2); // the final flush's empty row and the diagnostic
    QCOMPARE(output.text(kLines - 1), QStringLiteral("line 00199999 of the console runner benchmark ..."));
    const int reads = kDiagnostic.match(output.text(kLines + 1)).captured(1).toInt();
    QVERIFY2(reads > 100, qPrintable(output.text(kLines + 1))); // 10 MB: many reads
    // One report at the first lines, then at most one per 50 ms (a timer may
    // run a little early), and the last one.
    QVERIFY2(result.signalCount <= result.elapsedMs / 40 + 3,
             qPrintable(QStringLiteral("%1 reports in %2 ms").arg(result.signalCount).arg(result.elapsedMs)));
}

void TestConsoleApp::programThatOutlivesItsOutput()
{
    constexpr auto kWait = std::chrono::milliseconds(300);
    OutputLines output;
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(runAsync(child("lingers"), {}, &output, kWait).code, kStillActive);
    // It waited (259 alone shows that it gave up before the end).
    QVERIFY(timer.elapsed() >= kWait.count() - 5);
    QCOMPARE(output.count(), 3);
    const qint64 pid = output.text(0).section(' ', 1).toLongLong();
    QVERIFY(pid > 0);
    QVERIFY(!processGone(pid)); // not stopped

    // It is reaped once it ends: no zombie stays behind.
    ::kill(pid_t(pid), SIGUSR1);
    QTRY_VERIFY_WITH_TIMEOUT(processGone(pid), 10000);
}

void TestConsoleApp::grandchildKeepsTheOutputOpen()
{
    OutputLines lines;
    QCOMPARE(run(child("grandchild"), {}, &lines), 3u);
    QStringList output = lines.texts();
    output.removeLast();
    QCOMPARE(output, (QStringList{"child", "grandchild", ""}));
}

void TestConsoleApp::startFailureRaisesOSError_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<int>("error");

    static QTemporaryDir dir;
    QFile plain(dir.filePath(QStringLiteral("not-executable")));
    plain.open(QIODevice::WriteOnly);
    plain.write("text");
    plain.close();
    QFile garbage(dir.filePath(QStringLiteral("garbage")));
    garbage.open(QIODevice::WriteOnly);
    garbage.write("not a program\n");
    garbage.close();
    garbage.setPermissions(garbage.permissions() | QFile::ExeOwner);
    const auto row = [](const char *name, const QString &program, int error) {
        QTest::newRow(name) << program << error;
    };
    row("not a program", garbage.fileName(), ENOEXEC);
    row("missing", dir.filePath(QStringLiteral("missing")), ENOENT);
    row("missing in PATH", QStringLiteral("korvane-no-such-program"), ENOENT);
    row("not executable", plain.fileName(), EACCES);
    row("a folder", dir.path(), EACCES);
}

void TestConsoleApp::startFailureRaisesOSError()
{
    QFETCH(QString, program);
    QFETCH(int, error);

    OutputLines output;
    output.append(QStringLiteral("before"));
    try {
        run(program, {}, &output);
        QFAIL("no error raised");
    } catch (const OsError &e) {
        QCOMPARE(e.code(), error);
        QCOMPARE(QString::fromLocal8Bit(e.what()),
                 QStringLiteral("System Error. Code: %1. %2").arg(error).arg(QString::fromLocal8Bit(strerror(error))));
    }
    QCOMPARE(output.texts(), QStringList{"before"});
}

void TestConsoleApp::stopKillsTheProcessGroup_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("one group") << QStringList{};
    // Out of the group's reach, but still below the program.
    QTest::newRow("a process that left the group") << QStringList{"leave"};
}

void TestConsoleApp::stopKillsTheProcessGroup()
{
    QFETCH(QStringList, arguments);

    OutputLines output;
    const auto started = [&] { return !output.isEmpty() && output.text(0).startsWith("pids "); };
    QElapsedTimer timer;
    timer.start();
    ConsoleProcess process;
    process.setOutput(&output);
    QSignalSpy finished(&process, &ConsoleProcess::finished);
    QVERIFY(process.start(child("family"), arguments));
    QTRY_VERIFY_WITH_TIMEOUT(started(), 10000);
    process.stop();
    QVERIFY(process.wasStopped());
    QVERIFY(finished.isEmpty()); // never from within stop()
    QVERIFY(finished.wait(10000));
    const quint32 code = finished.at(0).at(0).value<quint32>();
    QCOMPARE(code, quint32(128 + SIGKILL));
    QVERIFY(timer.elapsed() < 10000); // long before the minute the family sleeps
    const QStringList pids = output.text(0).split(' ');
    QCOMPARE(pids.size(), 3);
    // The parent is reaped by the runner; its child, outside the runner's
    // reach, must have ended too.
    QVERIFY(processGone(pids.at(1).toLongLong()));
    QTRY_VERIFY_WITH_TIMEOUT(endedOrZombie(pids.at(2).toLongLong()), 3000);
    QVERIFY(kDiagnostic.match(output.text(output.count() - 1)).hasMatch());
}

// The program closed its output and lingers: a stop ends the wait for it.
void TestConsoleApp::stopDuringTheExitWait()
{
    OutputLines output;
    ConsoleProcess process;
    process.setOutput(&output);
    process.setExitWait(std::chrono::minutes(1));
    QSignalSpy finished(&process, &ConsoleProcess::finished);
    QVERIFY(process.start(child("lingers"), {}));
    QTRY_VERIFY_WITH_TIMEOUT(!output.isEmpty(), 10000);
    const qint64 pid = process.processId();
    process.stop();
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.at(0).at(0).value<quint32>(), quint32(128 + SIGKILL));
    QVERIFY(processGone(pid));
}

// Nothing the IDE started runs on once its process object is gone.
void TestConsoleApp::destroyingARunningProcessKillsIt()
{
    OutputLines output;
    auto process = std::make_unique<ConsoleProcess>();
    process->setOutput(&output);
    QSignalSpy finished(process.get(), &ConsoleProcess::finished);
    QVERIFY(process->start(child("family"), {}));
    QTRY_VERIFY_WITH_TIMEOUT(!output.isEmpty(), 10000);
    const QStringList pids = output.text(0).split(' ');
    QCOMPARE(pids.size(), 3);
    process.reset();
    QVERIFY(finished.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(processGone(pids.at(1).toLongLong()), 5000); // killed and reaped
    QTRY_VERIFY_WITH_TIMEOUT(endedOrZombie(pids.at(2).toLongLong()), 5000);
}

// The IDE killed while its compiler runs: the compiler does not run on as
// an orphan. A forked copy of this test stands in for the IDE.
void TestConsoleApp::programEndsWithItsStarter()
{
    QTemporaryDir dir;
    const QString pidFile = dir.filePath(QStringLiteral("sleeper.pid"));
    const pid_t starter = ::fork();
    QVERIFY(starter >= 0);
    if (starter == 0) {
        try {
            ConsoleProcess process;
            if (process.start(child("sleeper"), {pidFile, QStringLiteral("60")}))
                ::pause(); // until killed
        } catch (...) {}
        ::_exit(0);
    }
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(pidFile), 10000);
    const qint64 sleeper = QString::fromLatin1(readFileBytes(pidFile)).toLongLong();
    QVERIFY(sleeper > 0);
    QVERIFY(!endedOrZombie(sleeper));
    ::kill(starter, SIGKILL);
    int status = 0;
    QCOMPARE(::waitpid(starter, &status, 0), starter);
    QTRY_VERIFY_WITH_TIMEOUT(endedOrZombie(sleeper), 3000);
}

QTEST_GUILESS_MAIN(TestConsoleApp)
#include "test_consoleapp.moc"
