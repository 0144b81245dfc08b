/*
 * Starts real child processes through launchProgram() and through the run helper, and checks which
 * process id, window kind and exit code come back. Most launches use a copy of a sleeping child
 * that leaves its process id in sleeper.pid, which the tests compare with the id answered by the
 * launcher. The helper is driven on pipes and on a terminal, where it must report the program's
 * end and then wait for Enter. Tests that open a terminal window are skipped without a display or
 * a terminal emulator. Started processes are ended by the tests themselves, first the program and
 * then its terminal.
 */
#include "desktop/ProcessWindow.h"
#include "process/CopyStopper.h"
#include "process/ProgramLauncher.h"
#include "process/TerminalLocale.h"

#include "TerminalRun.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QtTest>

#include <cerrno>
#include <clocale>
#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

namespace {
// Each copy has a path of its own, so killAll(program) finds and counts just the process of that
// test. QFile::copy does not overwrite, so a path that already exists makes this fail.
bool installSleeper(const QString &path)
{
    return QFile::copy(buildDir() + QStringLiteral("/tests/children/child_sleeper"), path)
           && QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
}

// Gives 0 both when the file cannot be opened and when its content is not a number; no started
// program has that id.
qint64 pidIn(const QString &file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll().toLongLong() : 0;
}

// A zombie keeps its /proc entry until its parent has waited for it, so this turns true only once
// the process has ended and been reaped.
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
    void theTerminalShowsUtf8();
    void helperReportsTheEnd_data();
    void helperReportsTheEnd();
    void helperOnATerminalWaitsForANewEnter();
    void answersWhyNothingStarts_data();
    void answersWhyNothingStarts();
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
    // The only dot starts the name, so it marks no extension; cutting there would leave just the
    // folder.
    QTest::newRow("leading dot only") << "/src/.pas"
                                      << "/src/.pas";
    QTest::newRow("trailing dot") << "/src/prog."
                                  << "/src/prog";
    QTest::newRow("spaces") << "/my src/my prog.pas"
                            << "/my src/my prog";
    // A relative source gives an absolute target, resolved against the current folder.
    QTest::newRow("relative") << "prog.pp" << QDir::current().filePath("prog");
}

void TestProgramLauncher::targetProgramPath()
{
    QFETCH(QString, source);
    QFETCH(QString, target);
    // The :: is needed because the test method of the same name hides the free function.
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
        // A PATH that holds just an empty folder leaves no terminal emulator to be found. The
        // block ends the override before the rest of the test runs.
        const EnvironmentOverride path("PATH", QFile::encodeName(emptyPath.path()));
        // Starts with the wrong value, so the check for NoTerminal passes only if the launcher
        // wrote it.
        ProgramWindow shown = ProgramWindow::Terminal;
        QCOMPARE(launchProgram(program, folder, &pid, &shown), 0);
        QCOMPARE(shown, ProgramWindow::NoTerminal);
    }
    QVERIFY(pid > 0);
    // The program ran, in the given folder, as the very process answered.
    const QString pidFile = QDir(folder).filePath("sleeper.pid");
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(pidFile), 5000);
    QCOMPARE(pidIn(pidFile), pid);

    QCOMPARE(CopyStopper::killAll(program), 1);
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
    // This name would fall apart into two commands and a substitution if it went through a shell
    // unquoted.
    QTest::newRow("shell characters in name") << "bin"
                                              << "a;b $(c)" << true;
    QTest::newRow("quotes, dollar and UTF-8 in folder") << "it's a \"test\" $(x) żółw"
                                                        << "prog" << true;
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
    ProgramWindow shown = ProgramWindow::NoHelper;
    QCOMPARE(launchProgram(program, dir.path(), &pid, &shown), 0);
    QCOMPARE(shown == ProgramWindow::Terminal, inTerminal);
    const QString pidFile = dir.filePath("sleeper.pid");
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(pidFile), 10000);
    // In a terminal the answered pid is the terminal's, not the program's.
    QCOMPARE(pidIn(pidFile) != pid, inTerminal);
    // The answered id belongs to the terminal, which owns the window, so the window can be found
    // by it.
    if (inTerminal)
        QVERIFY(raiseWindowOfProcess(pid, 5000));

    // The terminal stays open after its program ends, waiting for Enter;
    // closed, it is reaped.
    QCOMPARE(CopyStopper::killAll(program), 1);
    if (inTerminal) {
        // The program is dead by now, but its one helper must still be there, reading from the
        // terminal; that is what keeps the window open.
        const QList<qint64> helpers = runHelpersOf(program);
        QCOMPARE(helpers.size(), 1);
        QTRY_VERIFY(waitsForInput(helpers.first()));
    }
    QVERIFY(!processGone(pid));
    ::kill(pid_t(pid), SIGTERM);
    // The entry in /proc disappears only after the ended terminal has been waited for, so this
    // also checks that no zombie stays behind.
    QTRY_VERIFY_WITH_TIMEOUT(processGone(pid), 5000);
}

// Under a locale that is not UTF-8 (C, or a language not installed) the
// terminal gets C.UTF-8, else it would show the helper's German or Russian
// words and the program's UTF-8 output as Latin-1; a UTF-8 locale is kept.
void TestProgramLauncher::theTerminalShowsUtf8()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("no X display");
    if (terminalEmulatorPath().isEmpty())
        QSKIP("no terminal emulator");
    // Copied into a QByteArray because the text that setlocale() returns may be overwritten by the
    // next call to it.
    const QByteArray before = setlocale(LC_ALL, nullptr);
    const auto restore = qScopeGuard([&before] { setlocale(LC_ALL, before.constData()); });
    QVERIFY(setlocale(LC_ALL, "C.UTF-8"));
    // With a UTF-8 locale active, LC_ALL is passed on just as this process has it.
    QCOMPARE(terminalEnvironment().value("LC_ALL"), QProcessEnvironment::systemEnvironment().value("LC_ALL"));
    QVERIFY(setlocale(LC_ALL, "C"));

    QTemporaryDir dir;
    const QString program = dir.filePath("prog");
    QVERIFY(installSleeper(program));
    qint64 pid = 0;
    ProgramWindow shown = ProgramWindow::NoHelper;
    QCOMPARE(launchProgram(program, dir.path(), &pid, &shown), 0);
    // A failed check returns from the test at once; the guard still ends the sleeper and the
    // terminal then.
    const auto end = qScopeGuard([&] {
        CopyStopper::killAll(program);
        ::kill(pid_t(pid), SIGTERM);
    });
    QCOMPARE(shown, ProgramWindow::Terminal);
    // The terminal may be a script that execs the terminal (lxterm, uxterm):
    // its environment is read once that is done.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dir.filePath("sleeper.pid")), 10000);
    // The kernel separates the entries with NUL bytes. The id is the terminal's, so this is the
    // environment the terminal itself was started with.
    const QList<QByteArray> environment = readFileBytes(QStringLiteral("/proc/%1/environ").arg(pid)).split('\0');
    QVERIFY2(environment.contains("LC_ALL=C.UTF-8"), environment.join(' ').constData());
    QCOMPARE(CopyStopper::killAll(program), 1);
    ::kill(pid_t(pid), SIGTERM);
    QTRY_VERIFY_WITH_TIMEOUT(processGone(pid), 5000);
}

void TestProgramLauncher::helperReportsTheEnd_data()
{
    QTest::addColumn<QStringList>("arguments"); // the program and its arguments
    QTest::addColumn<QString>("output");        // a regular expression
    QTest::addColumn<int>("code");

    const QString emitter = buildDir() + QStringLiteral("/tests/children/child_emit");
    // %1 takes the exit code through ended.arg(). The line break in front is expected whether or
    // not the output ended with one: "no end" is followed directly by the report, while output
    // with its own line end gets an empty line between.
    const QString ended = QStringLiteral("\\nProgram ended with exit code %1 after \\d+\\.\\d\\d s\\. "
                                         "Press Enter to close\\.\\n$");
    QTest::newRow("exit code and arguments as they are")
        << QStringList{emitter, "$(x) 'a b'\\n", "exit:3"} << "^\\$\\(x\\) 'a b'\\n" + ended.arg(3) << 3;
    QTest::newRow("output without line end") << QStringList{emitter, "no end"} << "^no end" + ended.arg(0) << 0;
    // A program ended by a signal gives 128 plus the signal's number, here 137, as shells do.
    QTest::newRow("ended by a signal")
        << QStringList{"/bin/sh", "-c", "kill -KILL $$"}
        << "^\\nProgram ended by signal 9 \\(Killed\\) after \\d+\\.\\d\\d s\\. Press Enter to close\\.\\n$" << 128 + 9;
    QTest::newRow("missing program")
        << QStringList{"/no/such/prog"}
        << "^\\nCannot start /no/such/prog: No such file or directory\\. Press Enter to close\\.\\n$" << 127;
}

// The helper on pipes: the program's output, then the line that tells how it
// ended; it waits for a line of input before it ends itself.
void TestProgramLauncher::helperReportsTheEnd()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, output);
    QFETCH(int, code);

    const QString helper = runHelperPath();
    QVERIFY2(!helper.isEmpty(), "korvane-run is not beside the tests");
    QProcess run;
    run.start(helper, arguments);
    QVERIFY(run.waitForStarted());
    QByteArray out;
    // The condition is evaluated again and again, and each read takes the bytes out of the
    // process's buffer, so they are collected in out instead of being searched piece by piece.
    QTRY_VERIFY_WITH_TIMEOUT((out += run.readAllStandardOutput()).contains("Press Enter to close."), 10000);
    QTRY_VERIFY(waitsForInput(run.processId()));
    QCOMPARE(run.state(), QProcess::Running); // waits for Enter
    run.write("\n");
    QVERIFY(run.waitForFinished(5000));
    out += run.readAllStandardOutput();
    QVERIFY2(QRegularExpression(output).match(QString::fromUtf8(out)).hasMatch(), out.constData());
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    // The helper ends with the program's own code, so whoever started the helper can still learn
    // it.
    QCOMPARE(run.exitCode(), code);
}

// The helper in a terminal: Enter typed while the program ran, and that it
// did not read, does not close the window; Enter afterwards does.
void TestProgramLauncher::helperOnATerminalWaitsForANewEnter()
{
    const QString helper = runHelperPath();
    QVERIFY(!helper.isEmpty());
    // The pause keeps the program running long enough for the first Enter to be typed before it
    // ends.
    TerminalRun run(helper, {buildDir() + QStringLiteral("/tests/children/child_emit"), "started\\n", "pause:600",
                             "done\\n", "exit:5"});
    QVERIFY(run.started());
    QTRY_VERIFY_WITH_TIMEOUT(run.screen().contains("started"), 5000);
    QVERIFY(run.type("\r")); // typed while the program runs
    QTRY_VERIFY_WITH_TIMEOUT(run.screen().contains("Press Enter to close."), 5000);
    // The terminal turns each \n into \r\n, hence the pairs here; the second pair is the empty
    // line before the helper's report.
    QVERIFY(run.screen().contains("done\r\n\r\nProgram ended with exit code 5 after "));
    // The helper is still reading although an Enter was typed earlier, so that one was discarded
    // and did not count as the answer.
    QTRY_VERIFY(waitsForInput(run.pid()));
    QVERIFY(!run.ended());
    QVERIFY(run.type("\r"));
    QTRY_VERIFY_WITH_TIMEOUT(run.ended(), 5000);
    QVERIFY(WIFEXITED(run.status()));
    QCOMPARE(WEXITSTATUS(run.status()), 5);
}

void TestProgramLauncher::answersWhyNothingStarts_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("error");

    // Static, because the rows are used after this function has returned and the folder with its
    // files must last until then.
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
    // The execute bit lets the file pass a permission check, so the error has to come from the
    // exec itself, as ENOEXEC.
    bad.setPermissions(bad.permissions() | QFile::ExeOwner);
    QTest::newRow("missing program") << root.filePath("missing") << root.path() << ENOENT;
    QTest::newRow("not executable") << plain << root.path() << EACCES;
    QTest::newRow("a folder") << root.path() << root.path() << EACCES;
    QTest::newRow("exec fails") << garbage << root.path() << ENOEXEC;
    // The program itself is fine here; ENOENT stands for the working folder.
    QTest::newRow("missing folder") << runnable << root.filePath("no-such-folder") << ENOENT;
}

void TestProgramLauncher::answersWhyNothingStarts()
{
    QFETCH(QString, program);
    QFETCH(QString, folder);
    QFETCH(int, error);

    QTemporaryDir emptyPath;
    const EnvironmentOverride path("PATH", QFile::encodeName(emptyPath.path()));
    // The id and the window kind start with recognisable values, since a failed launch must leave
    // both outputs untouched.
    qint64 pid = -5;
    ProgramWindow shown = ProgramWindow::NoHelper;
    QCOMPARE(launchProgram(program, folder, &pid, &shown), error);
    QCOMPARE(pid, qint64(-5));
    QCOMPARE(shown, ProgramWindow::NoHelper);
}

void TestProgramLauncher::windowSearchWithoutDisplay()
{
    QElapsedTimer timer;
    bool found;
    qint64 took;
    {
        const EnvironmentOverride noDisplay("DISPLAY", QByteArray());
        timer.start();
        // The limit is 2000 ms, so an answer in under 1000 ms shows that the search did not wait
        // for a window to appear.
        found = raiseWindowOfProcess(::getpid(), 2000);
        took = timer.elapsed();
    }
    QVERIFY(!found);
    QVERIFY(took < 1000); // skipped, not searched
}

QTEST_GUILESS_MAIN(TestProgramLauncher)
#include "test_programlauncher.moc"
