// No process Korvane starts outlives it: the built program started as a
// user starts it, a compile, a run and a debugging session begun with its
// keys, then the program killed (or quit); the compiler's own child, the
// run program and what the debugged program forked all end with it.
#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kWaitMs = 60000;

// A program that forks: both processes write their pids to forked.pids and
// wait for ever.
const QByteArray kForker = R"(program forker;
uses BaseUnix;
var
  child: TPid;
  f: Text;
begin
  child := fpFork;
  if child = 0 then
  begin
    fpPause;
    Halt(0);
  end;
  Assign(f, 'forked.tmp');
  Rewrite(f);
  WriteLn(f, fpGetPid, ' ', child);
  Close(f);
  fpRename('forked.tmp', 'forked.pids');
  fpPause;
end.
)";

// The processes whose current folder is `folder` and whose name is `name`.
QList<qint64> processesIn(const QString &folder, const QByteArray &name)
{
    QList<qint64> found;
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool ok = false;
        const qint64 pid = entry.toLongLong(&ok);
        if (!ok)
            continue;
        const QString proc = QStringLiteral("/proc/") + entry;
        if (readFileBytes(proc + QStringLiteral("/comm")).trimmed() == name
            && QFileInfo(proc + QStringLiteral("/cwd")).canonicalFilePath() == canonical && processAlive(pid))
            found << pid;
    }
    return found;
}

} // namespace

class TestProcessesLeft : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void killedDuringCompile();
    void nothingOfARunOrDebugLeft_data();
    void nothingOfARunOrDebugLeft();

private:
    QString startProgram(const QString &file);
    void endProgram(bool kill);

    std::unique_ptr<QTemporaryDir> m_dir;
    QProcess m_ide;
    QList<qint64> m_left; // killed at the end whatever the test saw
};

void TestProcessesLeft::init()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs an X display (make test runs the tests under Xvfb)");
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(), "xdotool missing: make deps");
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("fpc")).isEmpty(), "fpc missing: make deps");
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_left.clear();
}

void TestProcessesLeft::cleanup()
{
    if (m_ide.state() != QProcess::NotRunning) {
        m_ide.kill();
        m_ide.waitForFinished();
    }
    for (const qint64 pid : std::as_const(m_left))
        if (processAlive(pid))
            ::kill(pid_t(pid), SIGKILL);
    m_dir.reset();
}

QString TestProcessesLeft::startProgram(const QString &file)
{
    return startKorvaneOnDisplay(m_ide, m_dir->path(), {file});
}

void TestProcessesLeft::endProgram(bool kill)
{
    if (kill) {
        QCOMPARE(::kill(pid_t(m_ide.processId()), SIGKILL), 0);
        QVERIFY(m_ide.waitForFinished(kWaitMs));
        return;
    }
    // Quit as a user does; a question about the session is answered with
    // its default button.
    const QString window = windowOf(m_ide.processId(), QStringLiteral("^Korvane"));
    QVERIFY(pressKeys(window, QStringLiteral("alt+F4")));
    for (int i = 0; i < 50 && !m_ide.waitForFinished(200); ++i)
        xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    QCOMPARE(m_ide.state(), QProcess::NotRunning);
}

// F9 on a source whose include never comes (a named pipe nobody writes):
// fpc's ppcx64 waits in it; the IDE killed, nothing of the compile runs on.
void TestProcessesLeft::killedDuringCompile()
{
    const QString source = m_dir->filePath(QStringLiteral("waits.pas"));
    QVERIFY(writeFileBytes(source, "program waits;\n{$I never.inc}\nbegin\nend.\n"));
    QCOMPARE(::mkfifo(QFile::encodeName(m_dir->filePath(QStringLiteral("never.inc"))).constData(), 0600), 0);
    const QString window = startProgram(source);
    QVERIFY(!window.isEmpty());
    QVERIFY(pressKeys(window, QStringLiteral("F9")));
    QTRY_VERIFY_WITH_TIMEOUT(!processesIn(m_dir->path(), "ppcx64").isEmpty(), kWaitMs);
    m_left = processesIn(m_dir->path(), "ppcx64") + processesIn(m_dir->path(), "fpc");
    endProgram(true);
    QTRY_VERIFY_WITH_TIMEOUT(processesIn(m_dir->path(), "ppcx64").isEmpty(), 10000);
    QVERIFY(processesIn(m_dir->path(), "fpc").isEmpty());
}

void TestProcessesLeft::nothingOfARunOrDebugLeft_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("kill");
    QTest::newRow("run, IDE killed") << "ctrl+F9" << true;
    QTest::newRow("debugged, IDE killed") << "ctrl+F7" << true;
    QTest::newRow("debugged, IDE quit") << "ctrl+F7" << false;
}

// A program that forks, run (Ctrl+F9) or debugged (Ctrl+F7): neither it nor
// its child outlives the IDE.
void TestProcessesLeft::nothingOfARunOrDebugLeft()
{
    QFETCH(QString, keys);
    QFETCH(bool, kill);
    const QString source = m_dir->filePath(QStringLiteral("forker.pas"));
    QVERIFY(writeFileBytes(source, kForker));
    const QString window = startProgram(source);
    QVERIFY(!window.isEmpty());
    QVERIFY(pressKeys(window, keys));
    const QString pidsFile = m_dir->filePath(QStringLiteral("forked.pids"));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(pidsFile), kWaitMs);
    const QList<QByteArray> pids = readFileBytes(pidsFile).simplified().split(' ');
    QCOMPARE(pids.size(), 2);
    const qint64 program = pids.at(0).toLongLong();
    const qint64 child = pids.at(1).toLongLong();
    m_left = QList<qint64>{program, child} + runHelpersOf(m_dir->filePath(QStringLiteral("forker")));
    QVERIFY(processAlive(program) && processAlive(child));
    endProgram(kill);
    QTRY_VERIFY_WITH_TIMEOUT(!processAlive(program), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!processAlive(child), 10000);
    // The run's terminal and its helper go too.
    QTRY_VERIFY_WITH_TIMEOUT(runHelpersOf(m_dir->filePath(QStringLiteral("forker"))).isEmpty(), 10000);
}

QTEST_GUILESS_MAIN(TestProcessesLeft)
#include "test_processesleft.moc"
