#include "platform/ProcessWindow.h"
#include "process/ProcessControl.h"
#include "process/ProgramLauncher.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {
bool installSleeper(const QString &path)
{
    return QFile::copy(buildDir() + QStringLiteral("/tests/children/child_sleeper"), path)
           && QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
}

qint64 pidIn(const QString &file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll().toLongLong() : 0;
}

bool processGone(qint64 pid) { return !QFile::exists(QStringLiteral("/proc/%1").arg(pid)); }

} // namespace

class TestProgramLauncher : public QObject {
    Q_OBJECT

private slots:
    void targetProgramPath_data();
    void targetProgramPath();
    void startsTheProgramAloneWithoutTerminal();
    void startsTheProgramInATerminal_data();
    void startsTheProgramInATerminal();
    void answersFalseWhenNothingStarts_data();
    void answersFalseWhenNothingStarts();
    void windowSearchWithoutDisplay();
};

void TestProgramLauncher::targetProgramPath_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");

    QTest::newRow("one extension") << "/src/prog.pas"
                                   << "/src/prog";
    QTest::newRow("last extension only") << "/src/my.prog.pas"
                                         << "/src/my.prog";
    QTest::newRow("no extension") << "/src/prog"
                                  << "/src/prog";
    QTest::newRow("dot in folder") << "/my.src/prog"
                                   << "/my.src/prog";
    QTest::newRow("leading dot only") << "/src/.pas"
                                      << "/src/.pas";
    QTest::newRow("trailing dot") << "/src/prog."
                                  << "/src/prog";
    QTest::newRow("spaces") << "/my src/my prog.pas"
                            << "/my src/my prog";
    QTest::newRow("relative") << "prog.pp" << QDir::current().filePath("prog");
}

void TestProgramLauncher::targetProgramPath()
{
    QFETCH(QString, source);
    QFETCH(QString, target);
    QCOMPARE(::targetProgramPath(source), target);
}

void TestProgramLauncher::startsTheProgramAloneWithoutTerminal()
{
    QTemporaryDir emptyPath;
    QTemporaryDir root;
    const QString folder = root.filePath("run here");
    QVERIFY(QDir().mkpath(folder));
    const QString program = QDir(folder).filePath("my prog");
    QVERIFY(installSleeper(program));

    qint64 pid = 0;
    {
        const EnvironmentOverride path("PATH", QFile::encodeName(emptyPath.path()));
        QVERIFY(executeAndFindWindow(program, folder, &pid));
    }
    QVERIFY(pid > 0);
    // The program ran, in the given folder, as the very process answered.
    const QString pidFile = QDir(folder).filePath("sleeper.pid");
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(pidFile), 5000);
    QCOMPARE(pidIn(pidFile), pid);

    QCOMPARE(killProcessByName(program), 1);
    // Nobody waits for it, yet it leaves no zombie.
    QTRY_VERIFY_WITH_TIMEOUT(processGone(pid), 3000);
}

void TestProgramLauncher::startsTheProgramInATerminal_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("inTerminal");

    QTest::newRow("plain path") << "bin"
                                << "prog" << true;
    QTest::newRow("spaced working folder") << "my folder"
                                           << "prog" << true;
    QTest::newRow("shell characters in name") << "bin"
                                              << "a;b $(c)" << false;
}

void TestProgramLauncher::startsTheProgramInATerminal()
{
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(bool, inTerminal);

    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("no X display");
    if (QStandardPaths::findExecutable("x-terminal-emulator").isEmpty()
        && QStandardPaths::findExecutable("xterm").isEmpty())
        QSKIP("no terminal emulator");
    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkpath(folder));
    const QDir dir(root.filePath(folder));
    const QString program = dir.filePath(name);
    QVERIFY(installSleeper(program));

    qint64 pid = 0;
    QVERIFY(executeAndFindWindow(program, dir.path(), &pid));
    const QString pidFile = dir.filePath("sleeper.pid");
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(pidFile), 10000);
    // In a terminal the answered pid is the terminal's, not the program's.
    QCOMPARE(pidIn(pidFile) != pid, inTerminal);
    if (inTerminal)
        QVERIFY(raiseWindowOfProcess(pid, 5000));

    // The terminal closes with its program, and both are reaped.
    QCOMPARE(killProcessByName(program), 1);
    QTRY_VERIFY_WITH_TIMEOUT(processGone(pid), 5000);
}

void TestProgramLauncher::answersFalseWhenNothingStarts_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("folder");

    static QTemporaryDir root;
    const QString plain = root.filePath("plain");
    QFile file(plain);
    file.open(QIODevice::WriteOnly);
    file.close();
    const QString runnable = root.filePath("runnable");
    installSleeper(runnable);
    // Executable, but no program the system can load: only the exec fails.
    const QString garbage = root.filePath("garbage");
    QFile bad(garbage);
    bad.open(QIODevice::WriteOnly);
    bad.write("not a program\n");
    bad.close();
    bad.setPermissions(bad.permissions() | QFile::ExeOwner);
    QTest::newRow("missing program") << root.filePath("missing") << root.path();
    QTest::newRow("not executable") << plain << root.path();
    QTest::newRow("a folder") << root.path() << root.path();
    QTest::newRow("exec fails") << garbage << root.path();
    QTest::newRow("missing folder") << runnable << root.filePath("no-such-folder");
}

void TestProgramLauncher::answersFalseWhenNothingStarts()
{
    QFETCH(QString, program);
    QFETCH(QString, folder);

    QTemporaryDir emptyPath;
    const EnvironmentOverride path("PATH", QFile::encodeName(emptyPath.path()));
    qint64 pid = -5;
    QVERIFY(!executeAndFindWindow(program, folder, &pid));
    QCOMPARE(pid, qint64(-5));
}

void TestProgramLauncher::windowSearchWithoutDisplay()
{
    QElapsedTimer timer;
    bool found;
    qint64 took;
    {
        const EnvironmentOverride noDisplay("DISPLAY", QByteArray());
        timer.start();
        found = raiseWindowOfProcess(::getpid(), 2000);
        took = timer.elapsed();
    }
    QVERIFY(!found);
    QVERIFY(took < 1000); // skipped, not searched
}

QTEST_GUILESS_MAIN(TestProgramLauncher)
#include "test_programlauncher.moc"
