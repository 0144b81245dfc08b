// Checking an exercise below the window: the comparisons' rules on small
// outputs, the natural order of case names, and a check job run in the
// program itself with the real compiler, whose programs (and what they
// forked) are gone when it reports its end or is stopped.
#include "ExerciseFixture.h"
#include "TestSupport.h"

#include "build/CompilerLocation.h"
#include "exercises/CheckJob.h"
#include "exercises/ExerciseFolder.h"
#include "exercises/NaturalOrder.h"
#include "exercises/OutputComparison.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

// The data table stores CompareMode in a typed column, so Qt needs it as a meta-type. The macro
// must stand at global scope and before the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(CompareMode)

class TestExercises : public QObject {
    Q_OBJECT
private slots:
    // QTest does not run a slot ending in _data as a test: it fills the table for the slot named
    // without the suffix, which then runs once for each row.
    void comparisons_data();
    void comparisons();
    void numberTokens();
    void naturalOrder();
    void readsCasesFromEitherFolder();
    void checkJobLeavesNothingRunning();
    void stopEndsTheRunningCase();
    void stopEndsTheCompiler();
};

void TestExercises::comparisons_data()
{
    QTest::addColumn<CompareMode>("mode");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QByteArray>("actual");
    QTest::addColumn<int>("line"); // the first line that differs; 0: the same
    QTest::addColumn<QByteArray>("shown"); // what the output holds there
    const CompareMode lines = CompareMode::Lines;
    const CompareMode exact = CompareMode::Exact;
    const CompareMode numbers = CompareMode::Numbers;
    QTest::newRow("lines: the same") << lines << QByteArray("a\nb\n") << QByteArray("a\nb\n") << 0 << QByteArray();
    QTest::newRow("lines: blanks at line ends, CR LF") << lines << QByteArray("a\nb\n") << QByteArray("a \t\r\nb\r\n") << 0 << QByteArray();
    QTest::newRow("lines: empty lines at the end") << lines << QByteArray("a\n") << QByteArray("a\n\n \n\t\n") << 0 << QByteArray();
    QTest::newRow("lines: no last line break") << lines << QByteArray("a\nb\n") << QByteArray("a\nb") << 0 << QByteArray();
    QTest::newRow("lines: empty equals one line break") << lines << QByteArray("\n") << QByteArray() << 0 << QByteArray();
    QTest::newRow("lines: a space inside") << lines << QByteArray("x\nTotal: 12\n") << QByteArray("x\nTotal:12\n") << 2 << QByteArray("Total:12");
    QTest::newRow("lines: leading blanks count") << lines << QByteArray("a\n") << QByteArray(" a\n") << 1 << QByteArray(" a");
    QTest::newRow("lines: output ends early") << lines << QByteArray("a\nb\n") << QByteArray("a\n") << 2 << QByteArray();
    QTest::newRow("lines: more than expected") << lines << QByteArray("a\n") << QByteArray("a\nb\n") << 2 << QByteArray("b");
    QTest::newRow("lines: an empty line inside counts") << lines << QByteArray("a\nb\n") << QByteArray("a\n\nb\n") << 2 << QByteArray();
    QTest::newRow("exact: the same") << exact << QByteArray("a \n") << QByteArray("a \n") << 0 << QByteArray();
    QTest::newRow("exact: trailing space") << exact << QByteArray("a\nb\n") << QByteArray("a\nb \n") << 2 << QByteArray("b ");
    // The carriage return makes the difference, yet the text shown is the line without it.
    QTest::newRow("exact: CR LF") << exact << QByteArray("a\n") << QByteArray("a\r\n") << 1 << QByteArray("a");
    QTest::newRow("exact: last line break") << exact << QByteArray("a\nb\n") << QByteArray("a\nb") << 2 << QByteArray("b");
    // Blanks only separate tokens in this mode: the doubled space and the missing line break do
    // not count, and 3.50 equals 3.5 by value.
    QTest::newRow("numbers: 3.50 and 3.5") << numbers << QByteArray("x = 3.50\n") << QByteArray("x =  3.5") << 0 << QByteArray();
    QTest::newRow("numbers: forms") << numbers << QByteArray(".5 1e-3 -2 +4.0E+1") << QByteArray("0.5 0.001 -2.0 40") << 0 << QByteArray();
    // The difference is 0.5 in 1000000, or 5e-7 of the value, which the default settings accept.
    // In the next row 0.01 in 2.5 is 4e-3 and is refused.
    QTest::newRow("numbers: within the relative tolerance") << numbers << QByteArray("1000000") << QByteArray("1000000.5") << 0 << QByteArray();
    QTest::newRow("numbers: beyond the tolerance") << numbers << QByteArray("1\n2.5\n") << QByteArray("1\n2.51\n") << 2 << QByteArray("2.51");
    // In this mode the text shown is the token that differs, not its whole line.
    QTest::newRow("numbers: words exactly") << numbers << QByteArray("Total 3") << QByteArray("total 3") << 1 << QByteArray("total");
    QTest::newRow("numbers: 3. is a word") << numbers << QByteArray("3") << QByteArray("3.") << 1 << QByteArray("3.");
    // The 0 is not a claim that the outputs agree: comparisons() picks this row out by its name
    // and checks it separately, so renaming the row here means renaming it there.
    QTest::newRow("numbers: a token missing") << numbers << QByteArray("1 2") << QByteArray("1") << 0 << QByteArray();
}

void TestExercises::comparisons()
{
    QFETCH(CompareMode, mode);
    QFETCH(QByteArray, expected);
    QFETCH(QByteArray, actual);
    QFETCH(int, line);
    QFETCH(QByteArray, shown);
    CheckSettings settings;
    settings.compare = mode;
    const OutputDifference d = compareOutputs(expected, actual, settings);
    if (QByteArray(QTest::currentDataTag()) == "numbers: a token missing") {
        QVERIFY(!d.same && d.actualEnded && d.expected == "2" && d.expectedLine == 1);
        return;
    }
    QCOMPARE(d.same, line == 0);
    // An output that has ended has no line of its own to name, so the expected line counts:
    // "a\nb\n" against "a\n" gives 2. For equal outputs the number must be 0.
    QCOMPARE(d.actualEnded ? d.expectedLine : d.actualLine, line);
    QCOMPARE(d.actual, shown);
}

void TestExercises::numberTokens()
{
    double v = 0;
    // Sign, leading point and exponent are each optional. 1e400 is beyond the range of a double
    // but still counts as a number; the check below wants infinity for it.
    for (const char *number : {"0", "-12", "+3.25", ".5", "1e-3", "2E+10", "1e400"})
        QVERIFY2(parseNumberToken(number, v), number);
    QVERIFY(parseNumberToken("1e400", v) && std::isinf(v));
    // A point needs a digit after it, an exponent needs digits, and the whole token must be used
    // up, so "12a" is a word although it starts with a number.
    for (const char *word : {"", "-", ".", "3.", "1e", "1e+", "0x10", "1,5", "nan", "inf", "12a", "--1"})
        QVERIFY2(!parseNumberToken(word, v), word);
    // Read the same in a locale with a decimal comma.
    const QByteArray saved = qgetenv("LC_ALL");
    ::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    // A reader that followed the locale would stop at the point and give 2. Where the German
    // locale is not installed, setlocale changes nothing and the line is read under the locale
    // already set.
    QVERIFY(parseNumberToken("2.5", v) && v == 2.5);
    ::setlocale(LC_NUMERIC, "C");
}

void TestExercises::naturalOrder()
{
    // "2" stands before "02" and "a2" before "A2", the reverse of the wanted order, so the ties
    // must be settled by naturalLess itself; std::sort promises nothing about equal elements.
    QStringList names{QStringLiteral("10"), QStringLiteral("b"), QStringLiteral("2"), QStringLiteral("a10"),
                      QStringLiteral("a2"), QStringLiteral("02"), QStringLiteral("1"), QStringLiteral("A2")};
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) { return naturalLess(a, b); });
    QCOMPARE(names, (QStringList{QStringLiteral("1"), QStringLiteral("02"), QStringLiteral("2"), QStringLiteral("10"),
                                 QStringLiteral("A2"), QStringLiteral("a2"), QStringLiteral("a10"), QStringLiteral("b")}));
}

void TestExercises::readsCasesFromEitherFolder()
{
    // The folder itself and tests/ both hold cases; an .out alone has empty
    // input; making expected output needs only the inputs.
    QTemporaryDir dir;
    const QString f = dir.path();
    // The title must come out as "Sum", without the byte order mark or the carriage return. A
    // title starting with a letter from A to F would be swallowed by the \xBF escape in this
    // literal.
    QVERIFY(writeFileBytes(f + QStringLiteral("/exercise.txt"), "\xEF\xBB\xBFSum\r\nAdd them.\r\n"));
    QVERIFY(writeFileBytes(f + QStringLiteral("/10.in"), "1\n"));
    QVERIFY(writeFileBytes(f + QStringLiteral("/10.out"), "1\n"));
    QVERIFY(writeFileBytes(f + QStringLiteral("/tests/9.out"), "0\n"));
    QVERIFY(writeFileBytes(f + QStringLiteral("/tests/new.in"), "5\n"));
    Exercise e;
    QString error;
    // One input without its expected output makes the whole folder unreadable for checking,
    // although the other cases are complete.
    QVERIFY(!ExerciseFolder::read(f, ExerciseFolder::Purpose::Check, e, error));
    QVERIFY2(error.contains(QStringLiteral("has no new.out beside it")), qPrintable(error));
    QVERIFY2(ExerciseFolder::read(f, ExerciseFolder::Purpose::MakeExpected, e, error), qPrintable(error));
    QCOMPARE(e.title, QStringLiteral("Sum"));
    QCOMPARE(e.cases.size(), 2); // 9 has no input to run on
    QCOMPARE(e.cases[0].name, QStringLiteral("10"));
    // The path is filled in although the file does not exist yet: it tells where the expected
    // output is to be written.
    QCOMPARE(e.cases[1].expectedFile, f + QStringLiteral("/tests/new.out"));
    QVERIFY(writeFileBytes(f + QStringLiteral("/tests/new.out"), "5\n"));
    // The same Exercise is filled again, so read must replace the two cases left from before, not
    // add to them.
    QVERIFY2(ExerciseFolder::read(f, ExerciseFolder::Purpose::Check, e, error), qPrintable(error));
    QStringList names;
    for (const ExerciseCase &c : e.cases)
        names << c.name + (c.inputFile.isEmpty() ? QStringLiteral(":empty") : QString());
    // Cases of both folders are sorted together by name: 9 from tests/ comes before 10 from the
    // folder itself.
    QCOMPARE(names, (QStringList{QStringLiteral("9:empty"), QStringLiteral("10"), QStringLiteral("new")}));
    QCOMPARE(ExerciseFolder::exerciseOf(f + QStringLiteral("/tests/x.pas")), f);
    QCOMPARE(ExerciseFolder::exerciseOf(f + QStringLiteral("/x.pas")), f);
    QCOMPARE(ExerciseFolder::exerciseOf(QDir::rootPath() + QStringLiteral("x.pas")), QString());
}

namespace {
// The example exercise with a time limit of `limit` and a program for it.
struct JobSetup {
    QTemporaryDir dir;
    // Built from dir, as tmp is, so dir must stay declared above both; being first, it is also
    // destroyed last.
    ExerciseFixture fixture{dir.path()};
    Exercise exercise;
    QString program;
    QString tmp = dir.filePath(QStringLiteral("tmp"));

    // Writes the program and the settings before reading the folder, since a CheckJob is given
    // only the Exercise that read fills in. False means that some step failed.
    bool make(const QByteArray &source, const QByteArray &ini)
    {
        QString error;
        program = fixture.writeProgram(QStringLiteral("p.pas"), source);
        return fixture.isValid() && fixture.writeIni(ini) && QDir().mkpath(tmp)
               && ExerciseFolder::read(fixture.folder(), ExerciseFolder::Purpose::Check, exercise, error);
    }
};
} // namespace

void TestExercises::checkJobLeavesNothingRunning()
{
    JobSetup s;
    // Forks a child that sleeps on, and never ends for case 2.
    QVERIFY(s.make("uses BaseUnix;\nvar n: Integer;\nbegin\n  if fpFork = 0 then begin fpSleep(60); Halt(0); end;\n"
                   "  ReadLn(n);\n  while n = 1 do;\n  WriteLn('Items: ', n);\nend.\n",
                   "[Check]\nTimeLimit=0.3\n"));
    // Puts the job's temporary files under s.tmp, where processesRunningFrom looks for its
    // processes. Declared before the job, the override outlasts it.
    const EnvironmentOverride tmp("TMPDIR", s.tmp.toLocal8Bit());
    CheckJob job(s.exercise, s.program, findCompiler(buildDir()));
    QSignalSpy cases(&job, &CheckJob::caseFinished);
    QSignalSpy finished(&job, &CheckJob::finished);
    connect(&job, &CheckJob::caseFinished, this, [&] {
        // Each case's program and its child are gone when it is reported.
        QVERIFY(processesRunningFrom(s.tmp).isEmpty());
    });
    job.start();
    QVERIFY(job.isRunning());
    // wait only notices a signal emitted after it is called, so the job must report its end from
    // the event loop and not from within start().
    QVERIFY(finished.wait(60000));
    QVERIFY2(job.error().isEmpty(), qPrintable(job.error()));
    QCOMPARE(cases.size(), 5);
    QCOMPARE(job.results()[1].verdict, Verdict::Timeout);
    QCOMPARE(job.results()[1].sentence, QStringLiteral("took longer than 0.3 s: an endless loop?"));
    QCOMPARE(job.results()[0].verdict, Verdict::Wrong);
    QCOMPARE(job.results()[0].sentence,
             QStringLiteral("line 2: expected `Total: 16`, but your program's output ended before it."));
    QVERIFY(processesRunningFrom(s.tmp).isEmpty());
}

void TestExercises::stopEndsTheRunningCase()
{
    JobSetup s;
    // The time limit of 60 s is longer than the 30 s waited below, so only stop() can end case 2
    // in time.
    QVERIFY(s.make(ExerciseFixture::endlessOnCase2(), "[Check]\nTimeLimit=60\n"));
    const EnvironmentOverride tmp("TMPDIR", s.tmp.toLocal8Bit());
    CheckJob job(s.exercise, s.program, findCompiler(buildDir()));
    QSignalSpy finished(&job, &CheckJob::finished);
    // Case 1 is done at index 0; the 100 ms let case 2 get into its loop before the stop arrives.
    connect(&job, &CheckJob::caseFinished, &job, [&job](int index) {
        if (index == 0)
            QTimer::singleShot(100, &job, &CheckJob::stop);
    });
    job.start();
    QVERIFY(finished.wait(30000));
    QVERIFY(job.stopped());
    QCOMPARE(job.doneCount(), 1); // the stopped case gets no verdict
    // The list already has a place for case 2, but it is still blank. A job stopped while
    // compiling has no results at all, as the next test checks.
    QVERIFY(job.results()[1].name.isEmpty());
    QVERIFY(processesRunningFrom(s.tmp).isEmpty());
}

void TestExercises::stopEndsTheCompiler()
{
    // A compiler that hangs, with a helper in its group; it tells both pids.
    JobSetup s;
    QVERIFY(s.make(ExerciseFixture::rightProgram(), "[Check]\n"));
    const QString compiler = s.dir.filePath(QStringLiteral("fpc"));
    const QString pids = s.dir.filePath(QStringLiteral("pids"));
    // The pids go to a .part file that is then renamed, so the file awaited below is complete as
    // soon as it exists. The final wait keeps the shell alive beside its helper.
    QVERIFY(writeFileBytes(compiler, "#!/bin/sh\nsleep 60 &\necho $$ $! > '" + pids.toLocal8Bit() + ".part'\nmv '"
                                         + pids.toLocal8Bit() + ".part' '" + pids.toLocal8Bit() + "'\nwait\n"));
    QVERIFY(QFile::setPermissions(compiler, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    CheckJob job(s.exercise, s.program, compiler);
    QSignalSpy finished(&job, &CheckJob::finished);
    job.start();
    QTRY_VERIFY(QFile::exists(pids));
    const QList<QByteArray> started = readFileBytes(pids).trimmed().split(' ');
    QCOMPARE(started.size(), 2);
    job.stop();
    // Far less than the helper's 60 s of sleep, so the compiler cannot have ended by itself.
    QVERIFY(finished.wait(5000));
    QVERIFY(job.stopped());
    QVERIFY(job.results().isEmpty());
    // Both the shell and its helper must go; the check is repeated because a killed process can
    // stay listed until it is reaped.
    for (const QByteArray &pid : started)
        QTRY_VERIFY(!processAlive(pid.toLongLong()));
}

// Gives the tests an event loop for signals, timers and processes without needing a display.
QTEST_GUILESS_MAIN(TestExercises)
#include "test_exercises.moc"
