// korvane-check as a teacher runs it: a class's sources against the example
// exercise with the real compiler, each program's verdicts and the exit
// code, the CSV table byte for byte, parallel jobs, and the folders and
// arguments it refuses (exit code 2 with the reason).
#include "ExerciseFixture.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Holds what one run of the checker left for a test to compare: the exit code and both output
// streams. check() fills it, and the test functions first prepare an exercise and sources through
// m_exercise, then run the checker as a separate process and compare these fields. A field keeps
// its default when the run did not get far enough to set it.
struct CheckRun {
    // Negative values come from check() and not from the checker: -1 for a run that timed out, did
    // not start or crashed, -2 for one that left processes or files behind. A Unix exit code lies
    // between 0 and 255, so neither can be taken for a real one.
    int exitCode = -1;
    QString out;
    QString err;
};

// The checker is looked up in the folder of the test program itself, so both must be built into
// the same place. It needs the application object to exist, as applicationDirPath() does.
QString checker() { return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("korvane-check")); }
} // namespace

// The slots share no state that one of them must leave for the next: init() replaces the folder
// and the exercise before each function and each data row, so a test may delete or overwrite parts
// of the exercise freely.
class TestKorvaneCheck : public QObject {
    Q_OBJECT
private slots:
    void init();
    void verdictsAndExitCodes_data();
    void verdictsAndExitCodes();
    void linesAgainstExact();
    void csvTable();
    void jobsGiveTheSameReport();
    void unusableFolderOrArguments_data();
    void unusableFolderOrArguments();
    void iniValuesNamedAndDefaultsUsed();
    void programThatForksOrFloods();
    void buildsWithTheIdesCompilerSettings();

private:
    CheckRun check(const QStringList &args);

    // Declared before m_exercise, which is built on this folder's path: members are destroyed in
    // reverse order, so the fixture goes first and its folder after it.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ExerciseFixture> m_exercise;
    QString m_tmp; // the checker's temporary folders go here
};

// QtTest calls this before each test function and again before each row of a data-driven one. If a
// check fails here, the test function itself is not run.
void TestKorvaneCheck::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_exercise = std::make_unique<ExerciseFixture>(m_dir->path());
    QVERIFY(m_exercise->isValid());
    // A subfolder of its own, next to the exercise and the pupils' sources, so that check() can
    // demand that it is empty without tripping over files the test wrote.
    m_tmp = m_dir->filePath(QStringLiteral("tmp"));
    QVERIFY(QDir().mkpath(m_tmp));
}

// Runs the checker once with the given arguments and waits for its end. The child inherits the
// current folder of the test, which is how relative source paths in the arguments are resolved;
// the tests that pass such paths set that folder first.
CheckRun TestKorvaneCheck::check(const QStringList &args)
{
    QProcess p;
    // Starts from the full environment and overrides two variables, because the checker still has
    // to find the compiler the way it would in a normal session.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), m_tmp);
    // The IDE's settings the checker builds with: the test's own.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir->filePath(QStringLiteral("config")));
    p.setProcessEnvironment(env);
    p.start(checker(), args);
    CheckRun run;
    // Two minutes is a bound against a hang, not an expected duration. The process is killed and
    // waited for, so that it has ended before its QProcess is destroyed; the caller then sees -1
    // and two empty strings.
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return run;
    }
    // After a crash exitCode() has no meaningful value, so the exit status is looked at first.
    run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    run.out = QString::fromUtf8(p.readAllStandardOutput());
    run.err = QString::fromUtf8(p.readAllStandardError());
    // Nothing of the check runs on, and its folders are gone.
    if (!processesRunningFrom(m_tmp).isEmpty() || !QDir(m_tmp).isEmpty())
        run.exitCode = -2;
    // The -2 set above replaces even a correct exit code, so a test that compares exitCode also
    // checks that nothing was left over, without a line of its own for it.
    return run;
}

// The line column is the complete standard output without its final newline. The exercise has five
// cases, numbered 1, 2, 3, 4 and 10, and they are reported in numeric order, so 10 comes after 4
// and not after 1.
void TestKorvaneCheck::verdictsAndExitCodes_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("right") << ExerciseFixture::rightProgram() << "p.pas: 5/5 passed" << 0;
    // The line given with a wrong verdict counts lines of the program's output, while the one
    // given with a runtime error, as in the next row, is a line of the source.
    QTest::newRow("wrong on one case") << ExerciseFixture::wrongOnCase4() << "p.pas: 4/5 passed; 4: wrong (line 2)" << 1;
    QTest::newRow("runtime error") << ExerciseFixture::divisionByZeroOnCase3()
                                   << "p.pas: 4/5 passed; 3: runtime-error (Division by zero, line 9)" << 1;
    // The 0.5 s in the text is the limit that the test function writes into the ini file for this
    // row, found by the row's name. Renaming the row would leave the default limit in force and
    // change the text.
    QTest::newRow("endless loop") << ExerciseFixture::endlessOnCase2() << "p.pas: 4/5 passed; 2: timeout (0.5 s)" << 1;
    QTest::newRow("compile error") << ExerciseFixture::compileError()
                                   << "p.pas: 0/5 passed; compile-error (line 3: Identifier not found \"totl\")" << 1;
    // A unit compiles without an error yet leaves nothing to run, so it is reported under
    // compile-error with an explanation in place of a compiler message.
    QTest::newRow("a unit") << QByteArray("unit p;\ninterface\nimplementation\nend.\n")
                            << "p.pas: 0/5 passed; compile-error (it built no program: a unit is not one, check the "
                               "program that uses it)"
                            << 1;
    // An exit code other than 0 gives runtime-error even where the program printed something
    // first. All five cases fail here, which also fixes how several failures are joined on one
    // line.
    QTest::newRow("exit code") << QByteArray("begin WriteLn('Items: 3'); Halt(3); end.\n")
                               << "p.pas: 0/5 passed; 1: runtime-error (exit code 3); 2: runtime-error (exit code 3); "
                                  "3: runtime-error (exit code 3); 4: runtime-error (exit code 3); 10: runtime-error "
                                  "(exit code 3)"
                               << 1;
}

void TestKorvaneCheck::verdictsAndExitCodes()
{
    QFETCH(QByteArray, source);
    QFETCH(QString, line);
    QFETCH(int, exitCode);
    // A short limit only where it is met (the right cases keep the default).
    if (QByteArray(QTest::currentDataTag()) == "endless loop")
        QVERIFY(m_exercise->writeIni("[check]\ntimelimit=0.5\n"));
    const QString program = m_exercise->writeProgram(QStringLiteral("p.pas"), source);
    // The report repeats the source path as it was given. Running from the source's own folder
    // lets the argument, and so the expected line, be plain p.pas instead of a path that differs
    // on each run.
    QVERIFY(QDir::setCurrent(QFileInfo(program).absolutePath()));
    const CheckRun run = check({m_exercise->folder(), QStringLiteral("p.pas")});
    QCOMPARE(run.out, line + QLatin1Char('\n'));
    QCOMPARE(run.exitCode, exitCode);
    // Failed cases belong to the report on standard output, so standard error stays empty even
    // with exit code 1. For the endless loop this also shows that the section and key in small
    // letters are accepted without a warning.
    QCOMPARE(run.err, QString());
}

// Checks one source twice, changing nothing but the ini file in between. Spaces at line ends pass
// under the default comparison and fail under the exact one, so the difference can come from the
// Compare key alone.
void TestKorvaneCheck::linesAgainstExact()
{
    const QString program = m_exercise->writeProgram(QStringLiteral("spaces.pas"), ExerciseFixture::trailingSpaces());
    CheckRun run = check({m_exercise->folder(), program});
    QCOMPARE(run.out, program + QStringLiteral(": 5/5 passed\n"));
    QCOMPARE(run.exitCode, 0);
    QVERIFY(m_exercise->writeIni("[Check]\nCompare=exact\n"));
    run = check({m_exercise->folder(), program});
    QCOMPARE(run.out, program + QStringLiteral(": 0/5 passed; 1: wrong (line 2); 2: wrong (line 2); 3: wrong (line 2); "
                                               "4: wrong (line 2); 10: wrong (line 2)\n"));
    QCOMPARE(run.exitCode, 1);
}

void TestKorvaneCheck::csvTable()
{
    // The sources are given relative to this folder, and the table must repeat them in that form,
    // with the pupils/ part kept.
    QVERIFY(QDir::setCurrent(m_dir->path()));
    m_exercise->writeProgram(QStringLiteral("anna.pas"), ExerciseFixture::wrongOnCase4());
    // A name that needs quoting, and a source that does not compile.
    m_exercise->writeProgram(QStringLiteral("bo, \"the\" best.pas"), ExerciseFixture::compileError());
    // One source with a wrong case and one that does not compile are enough for exit code 1, and
    // the table still lists the five cases of both.
    const CheckRun run = check({QStringLiteral("--csv"), m_exercise->folder(), QStringLiteral("pupils/anna.pas"),
                                QStringLiteral("pupils/bo, \"the\" best.pas")});
    QCOMPARE(run.exitCode, 1);
    // The output is compared with its carriage returns, since every row of the table ends in CR LF
    // and the pattern below relies on that.
    QString table = run.out;
    // Times vary; everything else is fixed.
    table.replace(QRegularExpression(QStringLiteral(",\\d+\r\n")), QStringLiteral(",T\r\n"));
    // The pattern takes digits just before a line end, so ",4,wrong,17" becomes ",4,wrong,T" while
    // the case number stays. Rows of the source that did not compile have an empty time, which the
    // pattern leaves alone, so a time appearing there would fail. A name with a comma or quotes is
    // put in quotes, with its inner quotes doubled.
    QCOMPARE(table, QStringLiteral("source,case,verdict,time_ms\r\n"
                                   "pupils/anna.pas,1,passed,T\r\n"
                                   "pupils/anna.pas,2,passed,T\r\n"
                                   "pupils/anna.pas,3,passed,T\r\n"
                                   "pupils/anna.pas,4,wrong,T\r\n"
                                   "pupils/anna.pas,10,passed,T\r\n"
                                   "\"pupils/bo, \"\"the\"\" best.pas\",1,compile-error,\r\n"
                                   "\"pupils/bo, \"\"the\"\" best.pas\",2,compile-error,\r\n"
                                   "\"pupils/bo, \"\"the\"\" best.pas\",3,compile-error,\r\n"
                                   "\"pupils/bo, \"\"the\"\" best.pas\",4,compile-error,\r\n"
                                   "\"pupils/bo, \"\"the\"\" best.pas\",10,compile-error,\r\n"));
}

// Mixes right and wrong programs in turn, so that a report that lost its order when jobs end at
// different moments would no longer match the expected text.
void TestKorvaneCheck::jobsGiveTheSameReport()
{
    QStringList sources;
    QString expected;
    for (int i = 0; i < 6; ++i) {
        const bool right = i % 2 == 0;
        sources << m_exercise->writeProgram(QStringLiteral("pupil%1.pas").arg(i),
                                            right ? ExerciseFixture::rightProgram() : ExerciseFixture::wrongOnCase4());
        expected += sources.last() + (right ? QStringLiteral(": 5/5 passed\n") : QStringLiteral(": 4/5 passed; 4: wrong (line 2)\n"));
    }
    // Reported in the order given, however many run at a time.
    for (const QString &jobs : {QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("50")}) {
        // With six sources, 1 runs them singly, 4 is fewer than there are sources and 50 is more,
        // so the number of jobs may exceed the work without changing the report.
        const CheckRun run = check(QStringList{QStringLiteral("--jobs"), jobs, m_exercise->folder()} + sources);
        QCOMPARE(run.out, expected);
        QCOMPARE(run.exitCode, 1);
    }
    // Sources 0 and 2 are both right programs. This gives the exit code 0 for several sources at
    // once, after the runs above showed that one wrong program among them is enough for 1.
    const CheckRun all = check({m_exercise->folder(), sources[0], sources[2]});
    QCOMPARE(all.exitCode, 0);
}

// The change column is compared word for word with the branches of the test function. A text that
// matches none of them changes nothing, the check then succeeds, and the row fails on its exit
// code.
void TestKorvaneCheck::unusableFolderOrArguments_data()
{
    QTest::addColumn<QString>("change"); // what is done to the exercise or the arguments
    QTest::addColumn<QString>("reason"); // a part of the message
    QTest::newRow("no such folder") << "missing-folder" << "there is no folder";
    QTest::newRow("no exercise.txt") << "remove exercise.txt" << "holds no exercise.txt";
    QTest::newRow("exercise.txt not text") << "binary exercise.txt" << "is not text in UTF-8";
    QTest::newRow("no case") << "remove cases" << "holds no case";
    QTest::newRow("a case twice") << "case in both" << "the case 2 is both in";
    QTest::newRow("an .in without .out") << "remove 3.out" << "has no 3.out beside it";
    // The file is replaced by a symbolic link to a name that does not exist, so 4.out is still
    // listed in the folder but cannot be opened.
    QTest::newRow("a case that cannot be read") << "dangling 4.out" << "4.out is not a regular file";
    QTest::newRow("no such source") << "missing source" << "there is no source";
    QTest::newRow("jobs below 1") << "--jobs 0" << "--jobs needs a whole number of 1 or more";
    QTest::newRow("no source given") << "no source" << "usage: korvane-check";
}

// Begins with an exercise and a source that would pass, and breaks exactly one thing for each row.
// The exit code 2 can therefore only come from that change.
void TestKorvaneCheck::unusableFolderOrArguments()
{
    QFETCH(QString, change);
    QFETCH(QString, reason);
    const QString folder = m_exercise->folder();
    const QString tests = QDir(folder).filePath(QStringLiteral("tests"));
    QString exercise = folder;
    QStringList args;
    QStringList sources{m_exercise->writeProgram(QStringLiteral("p.pas"), ExerciseFixture::rightProgram())};
    // The bytes for the binary exercise.txt are given with their length, 9, because they contain a
    // zero that would otherwise end the string early; the last byte, 0xff, occurs in no valid
    // UTF-8 text.
    if (change == QLatin1String("missing-folder"))
        exercise = folder + QStringLiteral("-not-there");
    else if (change == QLatin1String("remove exercise.txt"))
        QVERIFY(QFile::remove(QDir(folder).filePath(QStringLiteral("exercise.txt"))));
    else if (change == QLatin1String("binary exercise.txt"))
        QVERIFY(writeFileBytes(QDir(folder).filePath(QStringLiteral("exercise.txt")), QByteArray("Title\n\0\x01\xff", 9)));
    else if (change == QLatin1String("remove cases"))
        QVERIFY(QDir(tests).removeRecursively());
    else if (change == QLatin1String("case in both"))
        QVERIFY(writeFileBytes(QDir(folder).filePath(QStringLiteral("2.out")), "Items: 1\n"));
    else if (change == QLatin1String("remove 3.out"))
        QVERIFY(QFile::remove(QDir(tests).filePath(QStringLiteral("3.out"))));
    else if (change == QLatin1String("dangling 4.out"))
        QVERIFY(QFile::remove(QDir(tests).filePath(QStringLiteral("4.out")))
                && QFile::link(QStringLiteral("gone.txt"), QDir(tests).filePath(QStringLiteral("4.out"))));
    else if (change == QLatin1String("missing source"))
        sources << m_dir->filePath(QStringLiteral("nobody.pas"));
    else if (change == QLatin1String("--jobs 0"))
        args << QStringLiteral("--jobs") << QStringLiteral("0");
    else if (change == QLatin1String("no source"))
        sources.clear();
    const CheckRun run = check(args + QStringList{exercise} + sources);
    // 2 means that no check took place, as opposed to 1, where programs were checked and some
    // failed.
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.startsWith(QStringLiteral("korvane-check: ")) && run.err.contains(reason), qPrintable(run.err));
    // Nothing may be reported before the refusal. In the row with a missing source the first
    // source is usable, yet no line appears for it, so the arguments are checked before any result
    // is printed.
    QCOMPARE(run.out, QString());
}

void TestKorvaneCheck::iniValuesNamedAndDefaultsUsed()
{
    // Keys in any case; a value it cannot use and an unknown key are named,
    // and the check goes on with the defaults. An .out without .in has empty
    // input.
    QVERIFY(m_exercise->writeIni("[CHECK]\nTIMELIMIT=soon\ncompare=Lines\nColour=blue\n"));
    // Adds a sixth case whose input file does not exist. A right program that reads nothing prints
    // zeros, which is what this expected output holds.
    QVERIFY(writeFileBytes(QDir(m_exercise->folder()).filePath(QStringLiteral("tests/20.out")), "Items: 0\nTotal: 0\nMost expensive: 0\n"));
    const QString program = m_exercise->writeProgram(QStringLiteral("p.pas"), ExerciseFixture::rightProgram());
    const CheckRun run = check({m_exercise->folder(), program});
    // Six are the five cases of the exercise and case 20 added above; the warnings do not keep any
    // of them from running.
    QCOMPARE(run.out, program + QStringLiteral(": 6/6 passed\n"));
    QCOMPARE(run.exitCode, 0);
    // The whole text is compared, so compare=Lines must cause no warning: its key and value are
    // accepted in any case. Names are repeated in the warnings as the ini file spells them.
    QCOMPARE(run.err, QStringLiteral("korvane-check: warning: exercise.ini: TIMELIMIT=soon is not a number of seconds "
                                     "above 0 and at most 300; 2 s is used\n"
                                     "korvane-check: warning: exercise.ini: the key Colour is unknown and not used "
                                     "(the keys are TimeLimit, Compare and Tolerance)\n"));
}

void TestKorvaneCheck::programThatForksOrFloods()
{
    // A child left sleeping and megabytes of output: both are ended with the
    // program's group (check() sees that nothing runs on).
    const QString forks = m_exercise->writeProgram(
        QStringLiteral("forks.pas"), "uses BaseUnix;\nbegin\n  if fpFork = 0 then begin fpSleep(60); Halt(0); end;\n"
                                     "  WriteLn('Items: 3');\nend.\n");
    // Never ends by itself, so it has to be stopped by the output limit or by the time limit; the
    // verdicts below tell which.
    const QString floods =
        m_exercise->writeProgram(QStringLiteral("floods.pas"), "begin\n  while True do WriteLn('Items: many');\nend.\n");
    const CheckRun run = check({QStringLiteral("--csv"), m_exercise->folder(), forks, floods});
    QCOMPARE(run.exitCode, 1);
    // The parent prints one right line and ends, so case 1 is wrong and not a timeout. The child
    // still holds the inherited output open for up to 60 seconds, so the verdict must follow the
    // program's own end and not the closing of its output.
    QVERIFY2(run.out.contains(QStringLiteral("forks.pas,1,wrong,")), qPrintable(run.out));
    // The first count gives the rows for this source, the second those that are wrong with a time.
    // Both being 5 rules out a timeout in any case.
    QCOMPARE(run.out.count(QStringLiteral("floods.pas,")), 5);
    QCOMPARE(run.out.count(QRegularExpression(QStringLiteral("floods.pas,\\d+,wrong,\\d+\r\n"))), 5);
    // The table has no column for the reason, so a second run in the line format shows that the
    // size of the output decided.
    const CheckRun line = check({m_exercise->folder(), floods});
    QVERIFY2(line.out.contains(QStringLiteral("1: wrong (printed more than 1 MB)")), qPrintable(line.out));
}

void TestKorvaneCheck::buildsWithTheIdesCompilerSettings()
{
    // An index past the array's end: the IDE's default range checks stop the
    // program there; with them off in its settings file it runs on.
    const QString program = m_exercise->writeProgram(
        QStringLiteral("range.pas"), "var a: array[1..2] of Integer; n: Integer;\nbegin\n  n := 3;\n  a[n] := 5;\n"
                                     "  WriteLn('Items: ', a[1] * 0 + 3);\nend.\n");
    CheckRun run = check({m_exercise->folder(), program});
    QVERIFY2(run.out.contains(QStringLiteral("1: runtime-error (Range check error, line 4)")), qPrintable(run.out));
    // The path must lie under the config folder that check() passes on, or the checker would not
    // see the change.
    QVERIFY(writeFileBytes(m_dir->filePath(QStringLiteral("config/korvane/korvane.cfg")), "[Compiler]\nRangeChecks=0\n"));
    run = check({m_exercise->folder(), program});
    QVERIFY2(run.out.contains(QStringLiteral("1: wrong (line 2)")), qPrintable(run.out));
}

// Runs with a plain QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestKorvaneCheck)
#include "test_korvanecheck.moc"
