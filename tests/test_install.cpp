// The installed program as a user meets it: installed with DESTDIR into a
// temporary folder, started from there on the X display with an empty home
// folder and no compiler beside it (fpc only on PATH), and driven with real
// key presses through xdotool.
#include "TestSupport.h"

#include "files/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>

namespace {
// The file name has no folder, so ran.txt appears wherever the program is started. The test
// expects it beside the source, while the IDE itself was started in the home folder.
const QByteArray kWritesMark("program hello;\nvar f: text;\nbegin\n  assign(f, 'ran.txt');\n  rewrite(f);\n"
                             "  writeln(f, 'ran');\n  close(f);\nend.\n");
} // namespace

// The installation is staged once and shared. Each test gets a new work folder and starts its own
// process, finds the window by process id and title, and then judges by files, output and exit
// code.
class TestInstall : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void compilesAndRunsWithF9AndCtrlF9();
    void unsavedSettingsToldAfterExit();
    void bigFileStartsThroughTheLoader();

private:
    void start(const QStringList &args, const QProcessEnvironment &env) { start(m_program, args, env); }
    // Starts a program (the installed one, or one that runs it).
    void start(const QString &program, const QStringList &args, const QProcessEnvironment &env);
    // All the program printed so far.
    QByteArray printed();

    QTemporaryDir m_root;
    QString m_program;
    std::unique_ptr<QTemporaryDir> m_work;
    std::unique_ptr<QProcess> m_process;
    // Reading takes the output away from the process, so it is collected here. That way each
    // failure message, and the final count, sees everything since start().
    QByteArray m_printed;
};

void TestInstall::initTestCase()
{
    // Skipping here skips the tests of the whole class. Missing tools, in contrast, count as
    // failures below.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs an X display (make test runs the tests under Xvfb)");
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(), "xdotool missing: make deps");
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("fpc")).isEmpty(), "fpc missing: make deps");
    QVERIFY(m_root.isValid());
    m_program = stageInstall(m_root.filePath(QStringLiteral("stage")));
    QVERIFY(!m_program.isEmpty());
    // A compiler beside the program could be picked up in place of the one on PATH, and the tests
    // would then say nothing about a plain installation.
    QVERIFY(!QFileInfo::exists(QFileInfo(m_program).absolutePath() + QStringLiteral("/lib/rtl/fpc")));
}

void TestInstall::init()
{
    m_work = std::make_unique<QTemporaryDir>();
    QVERIFY(m_work->isValid());
}

void TestInstall::cleanup()
{
    // A test that fails midway leaves its program running. It is killed and waited for before its
    // work folder is deleted.
    if (m_process && m_process->state() != QProcess::NotRunning) {
        m_process->kill();
        m_process->waitForFinished();
    }
    m_process.reset();
    m_work.reset();
}

QByteArray TestInstall::printed()
{
    if (m_process)
        m_printed += m_process->readAll();
    return m_printed;
}

void TestInstall::start(const QString &program, const QStringList &args, const QProcessEnvironment &env)
{
    m_printed.clear();
    m_process = std::make_unique<QProcess>();
    m_process->setProcessEnvironment(env);
    // Each caller must put HOME into env, since that folder is also where the program starts.
    m_process->setWorkingDirectory(env.value(QStringLiteral("HOME")));
    // Standard error is merged in, so messages written there are found by printed() too.
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    m_process->start(program, args);
    // A failure here leaves start() and not the test, which goes on to look for a window.
    QVERIFY(m_process->waitForStarted(10000));
}

// Compile (F9) builds the program, Run (Ctrl+F9) starts it, and on exit the
// settings go to ~/.config/korvane/korvane.cfg.
void TestInstall::compilesAndRunsWithF9AndCtrlF9()
{
    const QString home = m_work->filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(home));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    // With this variable unset the settings go to .config under the home folder, the path checked
    // at the end.
    env.remove(QStringLiteral("XDG_CONFIG_HOME"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    const QString folder = m_work->filePath(QStringLiteral("src"));
    const QString source = folder + QStringLiteral("/hello.pas");
    QVERIFY(writeFileBytes(source, kWritesMark));

    start({source}, env);
    const QString window = windowOf(m_process->processId(), QStringLiteral("^Korvane"));
    QVERIFY2(!window.isEmpty(), printed().constData());

    QVERIFY(pressKeys(window, QStringLiteral("F9")));
    QVERIFY2(QTest::qWaitFor([&] { return QFileInfo(folder + QStringLiteral("/hello")).isExecutable(); }, 60000),
             printed().constData());
    // Gives a program wrongly started by the compile key time to write its file before the absence
    // is checked.
    QTest::qWait(300);
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/ran.txt"))); // compiled, not run

    QVERIFY(pressKeys(window, QStringLiteral("ctrl+F9")));
    // Waits for the content, not for the file: it exists but is empty between the program's
    // rewrite and close.
    QVERIFY2(QTest::qWaitFor([&] { return readFileBytes(folder + QStringLiteral("/ran.txt")) == "ran\n"; }, 60000),
             printed().constData());

    QVERIFY(pressKeys(window, QStringLiteral("alt+F4")));
    QVERIFY2(m_process->waitForFinished(30000), printed().constData());
    // Checked before the exit code, which means nothing after a crash.
    QCOMPARE(m_process->exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_process->exitCode(), 0);

    const QString cfg = home + QStringLiteral("/.config/korvane/korvane.cfg");
    QVERIFY2(QFileInfo(cfg).isFile(), qPrintable(cfg));
    const IniFile ini(cfg);
    QCOMPARE(ini.readString(QStringLiteral("MRUFiles"), QStringLiteral("MRUFile1"), QString()), source);
    QVERIFY(ini.readInteger(QStringLiteral("Main"), QStringLiteral("Width"), 0) > 0);
    QVERIFY(!QFileInfo::exists(QFileInfo(m_program).absolutePath() + QStringLiteral("/korvane.cfg")));
}

// Settings that can be written nowhere: after Exit the user is told in a
// box (and on standard error, once); the program ends when it is answered.
void TestInstall::unsavedSettingsToldAfterExit()
{
    const QString home = m_work->filePath(QStringLiteral("home"));
    const QString notAFolder = m_work->filePath(QStringLiteral("file"));
    QVERIFY(QDir().mkpath(home));
    QVERIFY(writeFileBytes(notAFolder, "a file, not a folder\n"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    // The configured folder would have to lie inside a plain file. Creating it fails for root as
    // well, which removing permissions would not achieve.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), notAFolder + QStringLiteral("/config"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));

    start({}, env);
    const QString window = windowOf(m_process->processId(), QStringLiteral("^Korvane"));
    QVERIFY2(!window.isEmpty(), printed().constData());
    QVERIFY(pressKeys(window, QStringLiteral("alt+F4")));

    // The main window is closing, so the same process is searched again for the message box.
    const QString box = windowOf(m_process->processId(), QStringLiteral("^Korvane IDE"));
    QVERIFY2(!box.isEmpty(), printed().constData());
    QTest::qWait(200);
    QCOMPARE(m_process->state(), QProcess::Running); // waits for the answer
    QVERIFY(pressKeys(box, QStringLiteral("Return")));
    QVERIFY2(m_process->waitForFinished(30000), printed().constData());
    QCOMPARE(m_process->exitCode(), 0);
    const QByteArray output = printed();
    // Ends at the folder, leaving the file name and the reason free. The count must be exactly
    // one, so a repeated message fails like a missing one.
    const QByteArray report =
        QFile::encodeName(QStringLiteral("Settings not saved to ") + notAFolder + QStringLiteral("/config/korvane/"));
    QVERIFY2(output.count(report) == 1, output.constData());
}

// Started through the dynamic loader, as a debugger or a tool that sets up
// the process does, with a file of several megabytes: the window opens with
// the file, and the compiler's environment is the user's own.
void TestInstall::bigFileStartsThroughTheLoader()
{
    const QString loader = QStringLiteral("/lib64/ld-linux-x86-64.so.2");
    if (!QFileInfo(loader).isExecutable())
        QSKIP("no dynamic loader at /lib64/ld-linux-x86-64.so.2");
    const QString home = m_work->filePath(QStringLiteral("home"));
    const QString bin = m_work->filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(home));
    QVERIFY(QDir().mkpath(bin));
    const QString seen = m_work->filePath(QStringLiteral("compiler-env"));
    const QString compiler = bin + QStringLiteral("/fpc");
    // Written whole, then renamed: the test never reads half of it. The
    // part file is each run's own ($$): the window also asks the compiler
    // for its version and folders while it compiles, and two runs writing
    // one part file could rename an emptied one.
    const QByteArray seenName = QFile::encodeName(seen);
    QVERIFY(writeFileBytes(compiler, "#!/bin/sh\nenv > '" + seenName + ".'$$ && mv '" + seenName + ".'$$ '"
                                         + seenName + "'\nexit 0\n"));
    QVERIFY(QFile::setPermissions(compiler, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("PATH"), bin + QLatin1Char(':') + env.value(QStringLiteral("PATH")));
    env.remove(QStringLiteral("GLIBC_TUNABLES"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    const QString source = m_work->filePath(QStringLiteral("big.pas"));
    QByteArray text = "program big;\nbegin\n";
    while (text.size() < 7 * 1024 * 1024)
        text += "  writeln('a line of a big program to open');\n";
    QVERIFY(writeFileBytes(source, text + "end.\n"));

    start(loader, {m_program, source}, env);
    const QString window = windowOf(m_process->processId(), QStringLiteral("^Korvane"));
    QVERIFY2(!window.isEmpty(), printed().constData());
    QCOMPARE(m_process->state(), QProcess::Running);

    QVERIFY(pressKeys(window, QStringLiteral("F9")));
    QVERIFY2(QTest::qWaitFor([&] { return QFileInfo::exists(seen); }, 60000), printed().constData());
    const QByteArray compilerEnv = readFileBytes(seen);
    QVERIFY2(compilerEnv.contains("\nHOME=" + QFile::encodeName(home) + "\n"), compilerEnv.constData());
    QVERIFY2(!compilerEnv.contains("GLIBC_TUNABLES") && !compilerEnv.contains("KORVANE_HUGE_PAGES"),
             compilerEnv.constData());
}

QTEST_GUILESS_MAIN(TestInstall)
#include "test_install.moc"
