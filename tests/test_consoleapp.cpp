#include "process/ConsoleRunner.h"
#include "process/OsError.h"
#include "process/OutputLines.h"

#include "TestSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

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

const QRegularExpression kDiagnostic(QStringLiteral(R"(^Debug: \(readcount = (\d+)\), ExecTime = \d+\.\d{3} ms$)"));

} // namespace

class TestConsoleApp : public QObject {
    Q_OBJECT

private slots:
    void lines_data();
    void lines();
    void silentChildDiagnostic();
    void appendsToExistingListAndRunsWithoutList();
    void linesShowWhileTheProgramRuns();
    void programThatOutlivesItsOutput();
    void grandchildKeepsTheOutputOpen();
    void startFailureRaisesOSError_data();
    void startFailureRaisesOSError();
    void shouldStopKillsTheProcessGroup();
    void programEndsWithItsStarter();
};

void TestConsoleApp::lines_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("exitCode");

    const QString pause = QStringLiteral("pause:150");
    const QString longLine(300, QLatin1Char('x'));
    QTest::newRow("silent") << QStringList{} << QStringList{QString()} << 0;
    QTest::newRow("CR LF") << QStringList{"abc\\r\\ndef\\r\\n"} << QStringList{"abc", "def", ""} << 0;
    QTest::newRow("LF") << QStringList{"a\\nb\\n"} << QStringList{"a", "b", ""} << 0;
    QTest::newRow("no final break") << QStringList{"a\\nb"} << QStringList{"a", "b"} << 0;
    QTest::newRow("progress") << QStringList{"50%\\r60%\\r\\n"} << QStringList{"60%", ""} << 0;
    QTest::newRow("progress across reads")
        << QStringList{"50%\\r", pause, "60%\\r", pause, "\\ndone\\n"} << QStringList{"60%", "done", ""} << 0;
    QTest::newRow("CR LF across reads") << QStringList{"abc\\r", pause, "\\ndef\\r", pause, "\\n"}
                                        << QStringList{"abc", "def", ""} << 0;
    QTest::newRow("trailing lone CR") << QStringList{"abc\\r"} << QStringList{"abc"} << 0;
    QTest::newRow("CR CR LF") << QStringList{"abc\\r\\r\\n"} << QStringList{"abc", ""} << 0;
    QTest::newRow("long line whole") << QStringList{longLine + "\\n"} << QStringList{longLine, ""} << 0;
    QTest::newRow("long line across reads")
        << QStringList{longLine, pause, longLine + "\\r\\n"} << QStringList{longLine + longLine, ""} << 0;
    QTest::newRow("zero byte kept visible")
        << QStringList{"a\\0b\\n"} << QStringList{QStringLiteral("a\u2400b"), ""} << 0;
    QTest::newRow("UTF-8") << QStringList{QStringLiteral("Zażółć\\n")} << QStringList{QStringLiteral("Zażółć"), ""}
                           << 0;
    QTest::newRow("UTF-8 across reads") << QStringList{"\\xc5", pause, "\\xbc\\n"}
                                        << QStringList{QStringLiteral("ż"), ""} << 0;
    QTest::newRow("invalid UTF-8") << QStringList{"a\\xffb\\n"} << QStringList{QStringLiteral("a\uFFFDb"), ""} << 0;
    QTest::newRow("stderr joins stdout") << QStringList{"out\\n", "err:err\\n", "out2\\n"}
                                         << QStringList{"out", "err", "out2", ""} << 0;
    QTest::newRow("argument not split") << QStringList{"a b \"c\" $HOME;\\n"} << QStringList{"a b \"c\" $HOME;", ""}
                                        << 0;
    QTest::newRow("exit code") << QStringList{"fail\\n", "exit:7"} << QStringList{"fail", ""} << 7;
}

void TestConsoleApp::lines()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, entries);
    QFETCH(int, exitCode);

    OutputLines lines;
    QCOMPARE(runConsoleApp(child("emit"), arguments, &lines), quint32(exitCode));
    QStringList output = lines.texts();
    QVERIFY(!output.isEmpty());
    QVERIFY2(kDiagnostic.match(output.takeLast()).hasMatch(), qPrintable(output.join('|')));
    QCOMPARE(output, entries);
}

void TestConsoleApp::silentChildDiagnostic()
{
    OutputLines lines;
    QCOMPARE(runConsoleApp(child("emit"), {}, &lines), 0u);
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
    QCOMPARE(runConsoleApp(child("emit"), {"x\\n"}, &output), 0u);
    QCOMPARE(output.texts().mid(0, 3), (QStringList{"Executing", "x", ""}));
    QCOMPARE(output.count(), 4);

    int hookCalls = 0;
    QCOMPARE(runConsoleApp(child("emit"), {"x\\n", "exit:4"}, nullptr, [&] { ++hookCalls; }), 4u);
    QCOMPARE(hookCalls, 0);
}

void TestConsoleApp::linesShowWhileTheProgramRuns()
{
    OutputLines output;
    QStringList seenMidway;
    const auto onLines = [&] {
        if (seenMidway.isEmpty() && output.texts().contains(QStringLiteral("first")))
            seenMidway = output.texts();
    };
    runConsoleApp(child("emit"), {"first\\n", "pause:600", "second\\n"}, &output, onLines);
    QCOMPARE(seenMidway.value(0), QStringLiteral("first"));
    QVERIFY(!seenMidway.contains(QStringLiteral("second")));
    QVERIFY(output.texts().contains(QStringLiteral("second")));
}

void TestConsoleApp::programThatOutlivesItsOutput()
{
    OutputLines output;
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(runConsoleApp(child("lingers"), {"7"}, &output), kStillActive);
    // It waited the 5 s (259 alone shows that it gave up before the end).
    QVERIFY(timer.elapsed() >= 4900);
    QCOMPARE(output.count(), 3);
    const qint64 pid = output.text(0).section(' ', 1).toLongLong();
    QVERIFY(pid > 0);
    QVERIFY(QFile::exists(QStringLiteral("/proc/%1").arg(pid))); // not stopped

    // It is reaped once it ends: no zombie stays behind.
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(QStringLiteral("/proc/%1").arg(pid)), 8000);
}

void TestConsoleApp::grandchildKeepsTheOutputOpen()
{
    OutputLines lines;
    QCOMPARE(runConsoleApp(child("grandchild"), {}, &lines), 3u);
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
    QTest::newRow("not a program") << garbage.fileName() << ENOEXEC;
    QTest::newRow("missing") << dir.filePath(QStringLiteral("missing")) << ENOENT;
    QTest::newRow("missing in PATH") << QStringLiteral("korvane-no-such-program") << ENOENT;
    QTest::newRow("not executable") << plain.fileName() << EACCES;
    QTest::newRow("a folder") << dir.path() << EACCES;
}

void TestConsoleApp::startFailureRaisesOSError()
{
    QFETCH(QString, program);
    QFETCH(int, error);

    OutputLines output;
    output.append(QStringLiteral("before"));
    try {
        runConsoleApp(program, {}, &output);
        QFAIL("no error raised");
    } catch (const OsError &e) {
        QCOMPARE(e.code(), error);
        QCOMPARE(QString::fromLocal8Bit(e.what()),
                 QStringLiteral("System Error. Code: %1. %2").arg(error).arg(QString::fromLocal8Bit(strerror(error))));
    }
    QCOMPARE(output.texts(), QStringList{"before"});
}

void TestConsoleApp::shouldStopKillsTheProcessGroup()
{
    OutputLines output;
    const auto started = [&] { return !output.isEmpty() && output.text(0).startsWith("pids "); };
    QElapsedTimer timer;
    timer.start();
    const quint32 code = runConsoleApp(child("family"), {}, &output, {}, started);
    QCOMPARE(code, quint32(128 + SIGKILL));
    QVERIFY(timer.elapsed() < 10000); // long before the minute the family sleeps
    const QStringList pids = output.text(0).split(' ');
    QCOMPARE(pids.size(), 3);
    // The parent is reaped by the runner; its child, outside the runner's
    // reach but in the killed group, must have ended too.
    QVERIFY(!QFile::exists("/proc/" + pids.at(1)));
    QTRY_VERIFY_WITH_TIMEOUT(endedOrZombie(pids.at(2).toLongLong()), 3000);
    QVERIFY(kDiagnostic.match(output.text(output.count() - 1)).hasMatch());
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
            runConsoleApp(child("sleeper"), {pidFile, QStringLiteral("60")}, nullptr);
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
