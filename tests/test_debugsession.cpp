// Debug sessions on real gdb with real Pascal programs compiled as a debug
// session compiles them (-gw -gl -O-): breakpoints, steps, variables shown
// as Pascal writes them, input through a terminal, interrupts, run-time
// errors, gdb's death, and no process left behind.
#include "TestSupport.h"
#include "debugger/DebugSession.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

// The longest a single wait may take. The waits return as soon as their condition holds, so the
// full 20 seconds pass just when something is wrong.
constexpr int kWaitMs = 20000;

// A pseudo-terminal the test holds, as a terminal window would: the program
// under gdb reads and writes its other end.
class TestTerminal {
public:
    TestTerminal()
    {
        // O_NOCTTY keeps this from becoming the test's own controlling terminal. O_CLOEXEC keeps
        // gdb and the program from inheriting this end, so that closing it in the destructor
        // really hangs up the terminal. If a step fails, the name stays empty.
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (m_master >= 0 && ::grantpt(m_master) == 0 && ::unlockpt(m_master) == 0)
            m_name = QString::fromLocal8Bit(::ptsname(m_master));
        // output() reads until nothing is left, and on a blocking descriptor that last read would
        // hang the test.
        if (m_master >= 0)
            ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    }
    ~TestTerminal()
    {
        if (m_master >= 0)
            ::close(m_master);
    }
    const QString &name() const { return m_name; }
    // A line needs its "\n" to reach a program that reads whole lines. A failed QCOMPARE here
    // marks the test as failed but returns just from this method.
    void type(const QByteArray &keys) { QCOMPARE(::write(m_master, keys.constData(), keys.size()), keys.size()); }
    // Everything the program wrote so far.
    const QByteArray &output()
    {
        // The text is gathered over calls, so a caller that polls with contains() also finds words
        // that arrived in two pieces. The loop ends when read() gives 0 or -1, which covers both
        // "nothing there yet" and a closed other end.
        char buffer[4096];
        for (ssize_t n; (n = ::read(m_master, buffer, sizeof buffer)) > 0;)
            m_output.append(buffer, n);
        return m_output;
    }

private:
    int m_master = -1;
    QString m_name;
    QByteArray m_output;
};

// The line of a fixture file that holds a marker comment.
int lineOf(const QString &file, const QString &marker)
{
    // Lines count from 1, as in the debugger: a marker at index 0 gives 1. The first line that
    // holds the marker wins. A missing marker gives -1, which matches no real line, so the
    // comparison in the test fails.
    const QList<QByteArray> lines = readFileBytes(file).split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        if (lines.at(i).contains(marker.toUtf8()))
            return i + 1;
    }
    return -1;
}

// A session on a pseudo-terminal of the test's, with its signals recorded.
class Run {
public:
    // Failures are collected from the start, so a test can check at its end that there were none,
    // and waitPaused() can print them when no pause comes. Tests that want watches set them before
    // start().
    explicit Run(const QString &program) : m_program(program)
    {
        m_session.setWatches({});
        QObject::connect(&m_session, &DebugSession::failed, [this](const QString &m) { failures << m; });
    }
    ~Run()
    {
        // stop() just begins the end. The wait below lets the event loop run until both processes
        // are gone, using the ids that waitPaused() noted; a run that was not paused has none
        // noted.
        m_session.stop();
        // Whatever happened, nothing of the session runs on (also when the
        // test failed already, which QTRY_* would not wait for).
        const bool gone =
            QTest::qWaitFor([this] { return !processAlive(m_gdbPid) && !processAlive(m_programPid); }, kWaitMs);
        // A failure here returns from the destructor body, and the members are still destroyed
        // after it.
        QVERIFY2(gone, "gdb or the program is still running");
    }
    DebugSession &session() { return m_session; }
    TestTerminal &terminal() { return m_terminal; }

    // Without a mode the program runs until a breakpoint, an error or its end. Its working folder
    // is the one it was compiled in, where its source lies too.
    void start(DebugSession::StartMode mode = DebugSession::StartMode::Run)
    {
        DebugSession::Launch launch;
        launch.program = m_program;
        launch.workingFolder = QFileInfo(m_program).absolutePath();
        launch.mode = mode;
        launch.tty = m_terminal.name();
        m_session.start(launch);
    }

    // Waits for the next pause and its variables; the place it paused at.
    PausePlace waitPaused()
    {
        // The spy begins here, so call this straight after the step or start, before the event
        // loop runs again; a pause reported earlier would be missed. It waits for inspected and
        // not for the bare stop, so the snapshot is filled when it returns. On a timeout the place
        // returned is empty, and the caller's comparison fails.
        QSignalSpy inspected(&m_session, &DebugSession::inspected);
        if (!inspected.wait(kWaitMs) && inspected.isEmpty()) {
            qWarning() << "no pause; failures:" << failures << "state" << m_session.state();
            return {};
        }
        m_gdbPid = m_session.debuggerProcessId();
        // An id that is not known at this pause must not wipe out the one noted before, since the
        // destructor still has to check that process.
        if (m_session.programProcessId() > 0)
            m_programPid = m_session.programProcessId();
        return m_session.snapshot().place;
    }

    bool waitEnded()
    {
        // It looks at the state and not at a signal, so it also returns true when the session had
        // ended before the call.
        return QTest::qWaitFor([this] { return m_session.state() == DebugSession::State::Ended; }, kWaitMs);
    }

    QList<DebugVariable> children(const DebugVariable &variable)
    {
        // The answer may come while readChildren() is still running. Waiting without the isEmpty()
        // check would then wait for a second answer that does not come. Argument 1 of the signal
        // holds the parts; a timeout gives an empty list.
        QSignalSpy read(&m_session, &DebugSession::childrenRead);
        m_session.readChildren(variable);
        if (read.isEmpty() && !read.wait(kWaitMs))
            return {};
        return read.first().at(1).value<QList<DebugVariable>>();
    }

    qint64 gdbPid() const { return m_gdbPid; }
    qint64 programPid() const { return m_programPid; }
    QStringList failures;

private:
    QString m_program;
    // Declared before the session, so it is destroyed after it: the program's terminal stays open
    // while the session goes down.
    TestTerminal m_terminal;
    DebugSession m_session;
    qint64 m_gdbPid = -1;
    qint64 m_programPid = -1;
};

// Compares the name exactly, including case, and returns null when it is missing. The pointer goes
// into the caller's list, so it is good for as long as that list lives unchanged; take a copy of
// the snapshot first if the session goes on working.
const DebugVariable *find(const QList<DebugVariable> &variables, const QString &name)
{
    for (const DebugVariable &v : variables) {
        if (v.name == name)
            return &v;
    }
    return nullptr;
}

} // namespace

// Qt Test runs the slots in the order declared here, which matters for the session in m_values:
// the value table opens it and leaves it paused, and the tests after the table close it before
// they start their own. The other tests build their own session, so they can run alone.
class TestDebugSession : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void breakpointsStepsAndTheEnd();
    void pausesAtTheFirstLineOfTheProgram();
    void valuesAsPascalWritesThem_data();
    void valuesAsPascalWritesThem();
    void aWatchsMistakeInTheLearnersLanguage();
    void variablesOfTheProgramAndItsRoutines();
    void partsAreReadOnDemand();
    void changedValuesAreMarked();
    void variablesComeBeforeTheWatches();
    void breakpointsChangeWhileItRuns();
    void inputAndOutputThroughTheTerminal();
    void anEndlessLoopIsInterrupted();
    void aRuntimeErrorStopsAtItsLine();
    void gdbKilledEndsTheSession();
    void stopEndsProgramAndGdb();
    void withoutGdbAClearError();
    void argumentsAndAnInputFileReachTheProgram();
    void aGdbThatHangsOrDiesEndsWithItsReason_data();
    void aGdbThatHangsOrDiesEndsWithItsReason();

private:
    // A fixture's name gives both paths: "learner" is learner.pas for its source, and learner
    // beside it for the compiled program.
    QString source(const QString &name) const { return m_dir.filePath(name + QStringLiteral(".pas")); }
    QString program(const QString &name) const { return m_dir.filePath(name); }

    // Holds copies of the sources and whatever the compiler writes, so the source tree stays
    // untouched.
    QTemporaryDir m_dir;
    // The value table runs against one paused session.
    std::unique_ptr<Run> m_values;
};

void TestDebugSession::initTestCase()
{
    // A skip in initTestCase() skips the whole test class, so the tests below can count on gdb and
    // on compiled programs.
    if (DebugSession::debuggerPath().isEmpty())
        QSKIP("gdb is not installed");
    const QString fpc = QStandardPaths::findExecutable(QStringLiteral("fpc"));
    if (fpc.isEmpty())
        QSKIP("fpc is not installed");
    const QDir fixtures(sourceDir() + QStringLiteral("/tests/fixtures/debug"));
    for (const QString &file : fixtures.entryList({QStringLiteral("*.pas")}))
        QVERIFY(QFile::copy(fixtures.filePath(file), m_dir.filePath(file)));
    // As a debug session compiles: DWARF 2 with line info, no optimising.
    for (const QString &name :
         {QStringLiteral("learner"), QStringLiteral("greeter"), QStringLiteral("spinner"), QStringLiteral("faulty"),
          QStringLiteral("params")}) {
        // shapes is not in the list because it is a unit: the compiler builds it along with
        // learner, which uses it. The tests step into it, so it needs the same debug options.
        QProcess compiler;
        compiler.setWorkingDirectory(m_dir.path());
        compiler.start(fpc, {QStringLiteral("-gw"), QStringLiteral("-gl"), QStringLiteral("-O-"), source(name)});
        QVERIFY(compiler.waitForFinished(120000));
        QVERIFY2(compiler.exitCode() == 0, compiler.readAll().constData());
    }
}

void TestDebugSession::breakpointsStepsAndTheEnd()
{
    const QString main = source(QStringLiteral("learner"));
    const QString unit = source(QStringLiteral("shapes"));
    Run run(program(QStringLiteral("learner")));
    QSignalSpy ended(&run.session(), &DebugSession::programEnded);
    const int set = lineOf(main, QStringLiteral("{ all values set }"));
    const int calls = lineOf(main, QStringLiteral("{ calls }"));
    // The breakpoint is given before gdb runs, so the session has to keep it and set it once the
    // program is loaded.
    run.session().setBreakpoints({{main, set}});
    run.start();

    PausePlace at = run.waitPaused();
    QCOMPARE(at.reason, PauseReason::Breakpoint);
    QCOMPARE(at.file, main);
    QCOMPARE(at.line, set);
    QCOMPARE(run.session().state(), DebugSession::State::Paused);

    run.session().stepOver();
    at = run.waitPaused();
    QCOMPARE(at.reason, PauseReason::Step);
    QCOMPARE(at.line, calls);

    // Into Twice, out of it, and into the unit's Area.
    run.session().stepInto();
    at = run.waitPaused();
    QCOMPARE(at.line, lineOf(main, QStringLiteral("{ inside Twice }")));
    // Two frames: Twice on top, and below it the main program, still on the line with the calls.
    QCOMPARE(run.session().snapshot().stack.size(), 2);
    QCOMPARE(run.session().snapshot().stack.at(0).routine, QStringLiteral("Twice"));
    QCOMPARE(run.session().snapshot().stack.at(1).line, calls);
    run.session().stepOut();
    at = run.waitPaused();
    QCOMPARE(at.file, main);
    // Stepping out comes back to the same line, since its statement is not finished. That is why
    // the next stepInto() goes into Area, which is called from this line too, and not on to the
    // next statement.
    QCOMPARE(at.line, calls);
    run.session().stepInto();
    at = run.waitPaused();
    QCOMPARE(at.file, unit); // the current line in the unit's own file
    QCOMPARE(at.line, lineOf(unit, QStringLiteral("{ first line of Area }")));

    // To a line, then on to the end.
    run.session().runToLine({unit, lineOf(unit, QStringLiteral("{ end of Area }"))});
    at = run.waitPaused();
    // A line reached on request has its own reason, so it is not mistaken for a breakpoint the
    // learner set.
    QCOMPARE(at.reason, PauseReason::ReachedLine);
    QCOMPARE(at.line, lineOf(unit, QStringLiteral("{ end of Area }")));
    run.session().continueRunning();
    QVERIFY(run.waitEnded());
    QCOMPARE(ended.size(), 1);
    // The signal's first argument is the program's exit code. It has to have come exactly once by
    // the time the state is Ended.
    QCOMPARE(ended.first().first().toInt(), 0);
    QVERIFY(run.terminal().output().contains("Count is 91"));
    QVERIFY(run.failures.isEmpty());
}

void TestDebugSession::pausesAtTheFirstLineOfTheProgram()
{
    Run run(program(QStringLiteral("learner")));
    // No breakpoint is set, so the pause must come from the start mode alone, and the reason must
    // be Started and not Breakpoint.
    run.start(DebugSession::StartMode::PauseAtStart);
    const PausePlace at = run.waitPaused();
    QCOMPARE(at.reason, PauseReason::Started);
    QCOMPARE(at.file, source(QStringLiteral("learner")));
    QCOMPARE(at.line, lineOf(at.file, QStringLiteral("{ first statement of the program }")));
    QVERIFY(run.failures.isEmpty());
}

// Each expression here must also stand in the watch list of valuesAsPascalWritesThem(), written
// the same way, because the row is looked up by that text. A new row without a watch fails at
// QVERIFY(watch).
void TestDebugSession::valuesAsPascalWritesThem_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("shown");

    QTest::newRow("integer") << "Count"
                             << "42";
    QTest::newRow("int64") << "Big"
                           << "1234567890123";
    QTest::newRow("real") << "Ratio"
                          << "2.5";
    QTest::newRow("boolean") << "Done"
                             << "True";
    QTest::newRow("char") << "Letter"
                          << "'Q'";
    QTest::newRow("enumeration") << "Colour"
                                 << "Green";
    QTest::newRow("set") << "Colours"
                         << "[Red, Blue]";
    // A quote inside a string is doubled, as in Pascal source: the text it's short is shown as
    // 'it''s short'.
    QTest::newRow("ShortString") << "Short"
                                 << "'it''s short'";
    QTest::newRow("AnsiString without its address") << "Text"
                                                    << "'Hello'";
    QTest::newRow("empty AnsiString") << "Empty"
                                      << "''";
    QTest::newRow("static array") << "Numbers"
                                  << "(10, 20, 30, 40, 50)";
    // Each element spells its own indexes: row 2, column 3 holds 23. Swapped or shifted indexes
    // would therefore show another number, such as 32 or 34.
    QTest::newRow("two dimensions") << "Grid"
                                    << "((11, 12, 13, 14), (21, 22, 23, 24), (31, 32, 33, 34))";
    QTest::newRow("indexed by an enumeration") << "ByColour"
                                               << "(1, 2, 3)";
    QTest::newRow("dynamic array") << "Dyn"
                                   << "(7, 8, 9)";
    QTest::newRow("dynamic array of strings") << "Words"
                                              << "('one', 'two')";
    QTest::newRow("record") << "Point"
                            << "(X: 3; Y: 4; Name: 'pt'; Caption: '')";
    QTest::newRow("object's fields") << "Pet"
                                     << "(Name: 'Rex'; Legs: 4; Marks: (0, 0))";
    QTest::newRow("nil") << "Nothing"
                         << "nil";
    QTest::newRow("pointer's target") << "Somewhere^"
                                      << "42";
    // What gdb gets wrong when asked as a learner writes it.
    QTest::newRow("AnsiString index from 1") << "Text[1]"
                                             << "'H'";
    // Strings count from 1, so in 'Hello' index 1 is H and index 5 is the last letter, o. Counted
    // from 0, index 1 would give e and index 5 would lie past the text.
    QTest::newRow("last character") << "Text[5]"
                                    << "'o'";
    // Byte 0 of a ShortString holds its length, so its first character is at index 1.
    QTest::newRow("ShortString index") << "Short[1]"
                                       << "'i'";
    QTest::newRow("M[i, j]") << "Grid[2, 3]"
                             << "23";
    QTest::newRow("M[i][j]") << "Grid[2][3]"
                             << "23";
    // Dynamic arrays count from 0, unlike strings: in (7, 8, 9) index 1 is the 8.
    QTest::newRow("dynamic array element") << "Dyn[1]"
                                           << "8";
    QTest::newRow("field of an object") << "Pet.Name"
                                        << "'Rex'";
    QTest::newRow("element of a field") << "Pet.Marks[1]"
                                        << "0";
    // Pascal ignores case, so count finds Count: 42 + 1 = 43.
    QTest::newRow("lower-case name") << "count + 1"
                                     << "43";
    // From here on the value column holds the message shown in place of a value, and the test
    // expects the error flag with it.
    QTest::newRow("no such name") << "Nobody"
                                  << "there is no variable called Nobody here";
    QTest::newRow("misspelt name") << "Coutn"
                                   << "there is no variable called Coutn here: did you mean Count?";
    QTest::newRow("unfinished") << "Count +"
                                << "the watch ends before it is complete";
}

void TestDebugSession::valuesAsPascalWritesThem()
{
    QFETCH(QString, expression);
    QFETCH(QString, shown);
    // Whichever row runs first opens the session, so a single row picked on the command line works
    // too. The later rows just look up their value, which saves a start of gdb for each.
    if (!m_values) {
        // All watches are read at once, at one pause.
        const QString main = source(QStringLiteral("learner"));
        m_values = std::make_unique<Run>(program(QStringLiteral("learner")));
        m_values->session().setBreakpoints({{main, lineOf(main, QStringLiteral("{ calls }"))}});
        m_values->session().setWatches(
            {"Count",  "Big",      "Ratio",        "Done",      "Letter",   "Colour",   "Colours",    "Short",
             "Text",   "Empty",    "Numbers",      "Grid",      "ByColour", "Dyn",      "Words",      "Point",
             "Pet",    "Nothing",  "Somewhere^",   "Text[1]",   "Text[5]",  "Short[1]", "Grid[2, 3]", "Grid[2][3]",
             "Dyn[1]", "Pet.Name", "Pet.Marks[1]", "count + 1", "Nobody", "Coutn",
             "Count +"});
        m_values->start();
        QCOMPARE(m_values->waitPaused().reason, PauseReason::Breakpoint);
    }
    // The name of a watch is the text as typed, so "count + 1" is found in lower case.
    const DebugVariable *watch = find(m_values->session().snapshot().watches, expression);
    QVERIFY(watch);
    QCOMPARE(watch->value, shown);
    // The flag must agree with the text in both directions: set for "there is no variable called
    // Nobody here", not set for 42.
    QCOMPARE(watch->error, shown.startsWith(QLatin1String("there is no")) || shown.startsWith(QLatin1String("the watch")));
}

void TestDebugSession::aWatchsMistakeInTheLearnersLanguage()
{
    // A language whose words go in another order: the watch's names land
    // in their places, spelled as the source spells them.
    class Words : public QTranslator {
    public:
        // Stands in for a loaded language file. It answers for one text and returns a null string
        // for the others, which tells Qt to go on to the source text. The German sentence puts %2
        // before %1, so names filled in by position instead of by number would be swapped.
        QString translate(const char *context, const char *source, const char *, int) const override
        {
            if (qstrcmp(context, "ValueTree") == 0
                && qstrcmp(source, "there is no variable called %1 here: did you mean %2?") == 0)
                return QStringLiteral("Meinst du %2? %1 gibt es hier nicht.");
            return {};
        }
    } words;
    // Installed before the run, because the message is put together when the watch is read.
    QCoreApplication::installTranslator(&words);
    // Closes the value table's paused session, and waits for its processes to end, before another
    // one starts.
    m_values.reset();
    const QString main = source(QStringLiteral("learner"));
    Run run(program(QStringLiteral("learner")));
    run.session().setBreakpoints({{main, lineOf(main, QStringLiteral("{ calls }"))}});
    run.session().setWatches({QStringLiteral("coutn"), QStringLiteral("Nobody")});
    run.start();
    run.waitPaused();
    const QList<DebugVariable> &watches = run.session().snapshot().watches;
    // The values in the snapshot are finished texts by now, so taking the translator out does not
    // alter them, and nothing after this line is translated by it.
    QCoreApplication::removeTranslator(&words);
    QCOMPARE(watches.size(), 2);
    QCOMPARE(watches.at(0).value, QStringLiteral("Meinst du Count? coutn gibt es hier nicht."));
    // Words the language has not translated stay English.
    QCOMPARE(watches.at(1).value, QStringLiteral("there is no variable called Nobody here"));
}

void TestDebugSession::variablesOfTheProgramAndItsRoutines()
{
    // Empty already when the test before has run; needed when that one is left out and the value
    // table is not.
    m_values.reset();
    const QString unit = source(QStringLiteral("shapes"));
    Run run(program(QStringLiteral("learner")));
    // At the end of Area its local and its result have been assigned, so their values can be
    // checked: 2 * 3 = 6 in both.
    run.session().setBreakpoints({{unit, lineOf(unit, QStringLiteral("{ end of Area }"))}});
    run.start();
    run.waitPaused();
    const DebugSnapshot &s = run.session().snapshot();

    // Area's parameters and local, its result once (gdb has it three times).
    QStringList locals;
    for (const DebugVariable &v : s.locals)
        locals << v.name + QLatin1Char('=') + v.value;
    // The order counts as well: the parameters first, then Result, then the routine's own
    // variable.
    QCOMPARE(locals, QStringList({"W=2", "H=3", "Result=6", "Product=6"}));
    QCOMPARE(find(s.locals, QStringLiteral("W"))->type, QStringLiteral("LongInt"));

    // The program's globals, spelled as the source spells them, with their types.
    const struct {
        const char *name, *type;
    } types[] = {
        {"Count", "LongInt"},
        {"Text", "AnsiString"},
        {"Short", "ShortString"},
        {"Numbers", "array[1..5] of LongInt"},
        {"Grid", "array[1..3, 1..4] of LongInt"},
        {"ByColour", "array[Red..Blue] of LongInt"},
        {"Dyn", "array of LongInt, length 3"},
        {"Point", "TPoint"},
        {"Pet", "TAnimal"},
        {"Nothing", "PInteger"},
    };
    // A static array's type shows its bounds, with names when it is indexed by an enumeration. A
    // dynamic array has no fixed bounds, so its type carries the length it has at this pause.
    for (const auto &t : types) {
        const DebugVariable *v = find(s.globals, QString::fromLatin1(t.name));
        QVERIFY2(v, t.name);
        QCOMPARE(v->type, QString::fromLatin1(t.type));
    }
    const DebugVariable *somewhere = find(s.globals, QStringLiteral("Somewhere"));
    QVERIFY(somewhere);
    // The address itself can differ from run to run, so just its form is checked: a dollar sign
    // and upper-case hexadecimal digits, as Pascal writes it.
    QVERIFY2(QRegularExpression(QStringLiteral("^\\$[0-9A-F]+$")).match(somewhere->value).hasMatch(),
             qPrintable(somewhere->value));

    // The call stack, innermost first, with the calling line.
    QCOMPARE(s.stack.size(), 2);
    QCOMPARE(s.stack.at(0).routine, QStringLiteral("Area"));
    QCOMPARE(s.stack.at(0).file, unit);
    QCOMPARE(s.stack.at(1).file, source(QStringLiteral("learner")));
    QCOMPARE(s.stack.at(1).line, lineOf(s.stack.at(1).file, QStringLiteral("{ calls }")));
}

void TestDebugSession::partsAreReadOnDemand()
{
    const QString main = source(QStringLiteral("learner"));
    Run run(program(QStringLiteral("learner")));
    run.session().setBreakpoints({{main, lineOf(main, QStringLiteral("{ calls }"))}});
    run.start();
    run.waitPaused();
    // A copy and not a reference: the session goes on reading parts below, and the variables
    // passed to it must stay as they were at the pause.
    const DebugSnapshot s = run.session().snapshot();
    const auto names = [](const QList<DebugVariable> &parts) {
        QStringList out;
        for (const DebugVariable &v : parts)
            out << v.name + QLatin1Char('=') + v.value;
        return out;
    };

    const QList<DebugVariable> rows = run.children(*find(s.globals, QStringLiteral("Grid")));
    QCOMPARE(names(rows), QStringList({"[1]=(11, 12, 13, 14)", "[2]=(21, 22, 23, 24)", "[3]=(31, 32, 33, 34)"}));
    QCOMPARE(rows.at(1).type, QStringLiteral("array[1..4] of LongInt"));
    // A part can be opened like any variable. Row [2] of Grid is itself an array with one
    // dimension less, and its parts are 21 to 24.
    QCOMPARE(names(run.children(rows.at(1))), QStringList({"[1]=21", "[2]=22", "[3]=23", "[4]=24"}));
    // Parts are named by the array's own index type: Red to Blue here, numbers from 0 for the
    // dynamic array below.
    QCOMPARE(names(run.children(*find(s.globals, QStringLiteral("ByColour")))),
             QStringList({"[Red]=1", "[Green]=2", "[Blue]=3"}));
    QCOMPARE(names(run.children(*find(s.globals, QStringLiteral("Dyn")))), QStringList({"[0]=7", "[1]=8", "[2]=9"}));

    const QList<DebugVariable> pet = run.children(*find(s.globals, QStringLiteral("Pet")));
    QCOMPARE(names(pet), QStringList({"Name='Rex'", "Legs=4", "Marks=(0, 0)"}));
    QCOMPARE(pet.at(0).type, QStringLiteral("AnsiString"));
    // The length was not known from the declaration; it is read from the object's field at this
    // pause.
    QCOMPARE(pet.at(2).type, QStringLiteral("array of LongInt, length 2"));
    QCOMPARE(names(run.children(pet.at(2))), QStringList({"[0]=0", "[1]=0"}));

    const QList<DebugVariable> point = run.children(*find(s.globals, QStringLiteral("Point")));
    QCOMPARE(names(point), QStringList({"X=3", "Y=4", "Name='pt'", "Caption=''"}));
    QVERIFY(!point.at(0).expandable);

    const QList<DebugVariable> target = run.children(*find(s.globals, QStringLiteral("Somewhere")));
    // A pointer has a single part, its target, named as Pascal would write it. A nil pointer has
    // nothing to open, and neither has a plain number.
    QCOMPARE(names(target), QStringList({"Somewhere^=42"}));
    QVERIFY(!find(s.globals, QStringLiteral("Nothing"))->expandable);
    QVERIFY(!find(s.globals, QStringLiteral("Count"))->expandable);
}

void TestDebugSession::changedValuesAreMarked()
{
    const QString main = source(QStringLiteral("learner"));
    Run run(program(QStringLiteral("learner")));
    run.session().setBreakpoints({{main, lineOf(main, QStringLiteral("{ calls }"))}});
    run.session().setWatches({QStringLiteral("Count * 2"), QStringLiteral("Text")});
    run.start();
    run.waitPaused();
    // At the first pause there is no earlier value to compare with, so nothing counts as changed.
    QVERIFY(!find(run.session().snapshot().globals, QStringLiteral("Count"))->changed);
    run.session().stepOver();
    run.waitPaused();
    const DebugSnapshot &s = run.session().snapshot();
    const DebugVariable *count = find(s.globals, QStringLiteral("Count"));
    // The calls take Count from 42 to 90, so the watch Count * 2 goes from 84 to 180 and is marked
    // too. Text keeps its value and must stay unmarked, both as a variable and as a watch.
    QCOMPARE(count->value, QStringLiteral("90"));
    QVERIFY(count->changed);
    QVERIFY(!find(s.globals, QStringLiteral("Text"))->changed);
    QVERIFY(find(s.watches, QStringLiteral("Count * 2"))->changed);
    QVERIFY(!find(s.watches, QStringLiteral("Text"))->changed);
}

void TestDebugSession::variablesComeBeforeTheWatches()
{
    const QString main = source(QStringLiteral("learner"));
    Run run(program(QStringLiteral("learner")));
    run.session().setBreakpoints({{main, lineOf(main, QStringLiteral("{ calls }"))}});
    run.session().setWatches({QStringLiteral("Nobody.Field[1]"), QStringLiteral("Count + 1")});
    // Both handlers write into one list, so it records how the two signals follow each other and
    // not just that they came.
    QStringList order;
    QObject::connect(&run.session(), &DebugSession::variablesRead, [&](const DebugSnapshot &s) {
        order << QStringLiteral("variables");
        // A check that fails here leaves just the handler, but the test still counts as failed.
        QCOMPARE(find(s.globals, QStringLiteral("Count"))->value, QStringLiteral("42"));
        // The list already has one entry for each watch when the variables come, so a view can lay
        // out its rows and fill them in by index.
        QCOMPARE(s.watches.size(), 2); // not read yet
    });
    QObject::connect(&run.session(), &DebugSession::watchRead, [&](int index, const DebugVariable &w) {
        order << QStringLiteral("watch %1: %2").arg(index).arg(w.value);
    });
    run.start();
    run.waitPaused();
    // The watch that cannot be read takes nothing else with it.
    QCOMPARE(order, QStringList({"variables", "watch 0: there is no variable called Nobody here", "watch 1: 43"}));
}

void TestDebugSession::breakpointsChangeWhileItRuns()
{
    const QString main = source(QStringLiteral("learner"));
    const int set = lineOf(main, QStringLiteral("{ all values set }"));
    const int after = lineOf(main, QStringLiteral("{ after calls }"));
    Run run(program(QStringLiteral("learner")));
    // Breakpoints are changed at three stages: here before the start, below at a pause, and then
    // while the program runs. The line after the calls is taken out here and put back later, so an
    // old removal must not stick.
    run.session().setBreakpoints({{main, set}, {main, after}});
    run.session().removeBreakpoint({main, after});
    run.start(DebugSession::StartMode::PauseAtStart);
    run.waitPaused();
    // If this removal did not reach gdb, the program would stop at the earlier line first and the
    // comparison with after would fail.
    run.session().removeBreakpoint({main, set});
    run.session().addBreakpoint({main, after});
    run.session().continueRunning();
    const PausePlace at = run.waitPaused();
    QCOMPARE(at.reason, PauseReason::Breakpoint);
    QCOMPARE(at.line, after);
    // Set while the program runs, a breakpoint stops it there.
    Run spinner(program(QStringLiteral("spinner")));
    spinner.start();
    // Both conditions are needed: the word on the terminal shows that the program has reached its
    // loop, and the state shows that the session treats it as running.
    QTRY_VERIFY_WITH_TIMEOUT(spinner.terminal().output().contains("spinning")
                                 && spinner.session().state() == DebugSession::State::Running,
                             kWaitMs);
    const QString loop = source(QStringLiteral("spinner"));
    spinner.session().addBreakpoint({loop, lineOf(loop, QStringLiteral("{ spinning }"))});
    const PausePlace there = spinner.waitPaused();
    // The first pause reported must be that of the breakpoint itself. An Interrupted here would
    // mean that setting it showed up as a stop of its own.
    QCOMPARE(there.reason, PauseReason::Breakpoint);
    QCOMPARE(there.line, lineOf(loop, QStringLiteral("{ spinning }")));
}

void TestDebugSession::inputAndOutputThroughTheTerminal()
{
    const QString greeter = source(QStringLiteral("greeter"));
    Run run(program(QStringLiteral("greeter")));
    run.session().setBreakpoints({{greeter, lineOf(greeter, QStringLiteral("{ greeting }"))}});
    run.start();
    // Typing starts after the prompt is seen, which shows that the program is connected to this
    // terminal and about to read.
    QTRY_VERIFY_WITH_TIMEOUT(run.terminal().output().contains("Name? "), kWaitMs);
    run.terminal().type("Ada\n");
    run.waitPaused();
    QCOMPARE(find(run.session().snapshot().globals, QStringLiteral("Name"))->value, QStringLiteral("'Ada'"));
    run.session().continueRunning();
    QVERIFY(run.waitEnded());
    // Output can still be on its way through the terminal when the session has ended, so this
    // polls instead of looking once.
    QTRY_VERIFY_WITH_TIMEOUT(run.terminal().output().contains("Hello, Ada!"), kWaitMs);
    // It ran in its source's folder.
    QCOMPARE(run.session().exitCode(), 0);
}

void TestDebugSession::anEndlessLoopIsInterrupted()
{
    Run run(program(QStringLiteral("spinner")));
    run.start();
    // In its loop (not still starting up).
    QTRY_VERIFY_WITH_TIMEOUT(
        run.terminal().output().contains("spinning") && run.session().state() == DebugSession::State::Running, kWaitMs);
    run.session().interrupt();
    const PausePlace at = run.waitPaused();
    QCOMPARE(at.reason, PauseReason::Interrupted);
    QCOMPARE(at.file, source(QStringLiteral("spinner")));
    const int loop = lineOf(at.file, QStringLiteral("{ spinning }"));
    // An interrupt can hit the program at either line of its loop, so the marked line and the one
    // above it are both right.
    QVERIFY2(at.line == loop || at.line == loop - 1, qPrintable(QString::number(at.line)));
    // It can go on and be interrupted again.
    run.session().continueRunning();
    // The second interrupt has to meet a program that is running again; sent too early, it would
    // find it still paused.
    QTRY_VERIFY_WITH_TIMEOUT(run.session().state() == DebugSession::State::Running, kWaitMs);
    run.session().interrupt();
    QCOMPARE(run.waitPaused().reason, PauseReason::Interrupted);
}

void TestDebugSession::aRuntimeErrorStopsAtItsLine()
{
    Run run(program(QStringLiteral("faulty")));
    // No breakpoint is set: the error alone has to stop the program, before the run-time library
    // ends it.
    run.start();
    const PausePlace at = run.waitPaused();
    QCOMPARE(at.reason, PauseReason::RuntimeError);
    // 201 is Free Pascal's range check error. The library raises it, but the place given must be
    // the learner's line that caused it.
    QCOMPARE(at.runtimeError, 201);
    QCOMPARE(at.file, source(QStringLiteral("faulty")));
    QCOMPARE(at.line, lineOf(at.file, QStringLiteral("{ out of range }")));
    // The variables are those of the learner's routine there.
    QCOMPARE(find(run.session().snapshot().locals, QStringLiteral("K"))->value, QStringLiteral("4"));
    // Going on, the run-time library ends the program with the error.
    QSignalSpy ended(&run.session(), &DebugSession::programEnded);
    run.session().continueRunning();
    QVERIFY(run.waitEnded());
    QCOMPARE(ended.size(), 1);
    // Free Pascal ends a program with the error's number as its exit code, so the 201 comes back
    // here.
    QCOMPARE(ended.first().first().toInt(), 201);
}

void TestDebugSession::gdbKilledEndsTheSession()
{
    Run run(program(QStringLiteral("learner")));
    QSignalSpy died(&run.session(), &DebugSession::debuggerDied);
    run.start(DebugSession::StartMode::PauseAtStart);
    run.waitPaused();
    const qint64 gdb = run.gdbPid();
    const qint64 inferior = run.programPid();
    // Checked before the kill, as otherwise the checks that they are gone could pass for processes
    // that had not been there.
    QVERIFY(processAlive(gdb));
    QVERIFY(processAlive(inferior));
    ::kill(pid_t(gdb), SIGKILL);
    QVERIFY(run.waitEnded());
    QCOMPARE(died.size(), 1);
    // 137 is 128 + 9, the shell's way of writing an end by signal 9, SIGKILL. The message must
    // also come just once.
    QVERIFY2(died.first().first().toString().startsWith(QLatin1String("The debugger ended (exit code 137).")),
             qPrintable(died.first().first().toString()));
    // gdb's child, the program, does not outlive it.
    QTRY_VERIFY_WITH_TIMEOUT(!processAlive(inferior), kWaitMs);
}

void TestDebugSession::stopEndsProgramAndGdb()
{
    // Stopped while paused, and while running.
    for (const bool paused : {true, false}) {
        // A fresh session for each pass; the one before is stopped and waited for by its
        // destructor at the end of the loop body.
        Run run(program(QStringLiteral("spinner")));
        QSignalSpy died(&run.session(), &DebugSession::debuggerDied);
        run.start(paused ? DebugSession::StartMode::PauseAtStart : DebugSession::StartMode::Run);
        if (paused)
            run.waitPaused();
        // In Run mode there is no pause to wait for, so the program's id shows when it has been
        // started. Stopping before that would not test the end of a running program.
        QTRY_VERIFY_WITH_TIMEOUT(run.session().programProcessId() > 0, kWaitMs);
        // Both ids are taken before stop(), so the check below does not depend on what an ended
        // session still knows.
        const qint64 gdb = run.session().debuggerProcessId();
        const qint64 inferior = run.session().programProcessId();
        run.session().stop();
        QVERIFY(run.waitEnded());
        // gdb ends here because it was asked to, and that must not be reported as a death.
        QVERIFY(died.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!processAlive(gdb) && !processAlive(inferior), kWaitMs);
    }
    // A session destroyed while it runs leaves nothing either.
    qint64 gdb = -1;
    qint64 inferior = -1;
    {
        // The terminal comes first so that it outlives the session. No stop() is called in this
        // block: the session's destructor has to end both processes alone.
        TestTerminal terminal;
        DebugSession session;
        session.start(
            {program(QStringLiteral("spinner")), m_dir.path(), DebugSession::StartMode::Run, terminal.name()});
        QTRY_VERIFY_WITH_TIMEOUT(session.programProcessId() > 0, kWaitMs);
        gdb = session.debuggerProcessId();
        inferior = session.programProcessId();
    }
    QTRY_VERIFY_WITH_TIMEOUT(!processAlive(gdb) && !processAlive(inferior), kWaitMs);
}

void TestDebugSession::withoutGdbAClearError()
{
    const QTemporaryDir empty;
    // PATH is one empty folder, so no gdb can be found, whatever is installed.
    const EnvironmentOverride path("PATH", empty.path().toLocal8Bit());
    DebugSession session;
    QSignalSpy failed(&session, &DebugSession::failed);
    session.start({program(QStringLiteral("learner")), m_dir.path(), DebugSession::StartMode::Run, QString()});
    // There is no wait here: the session must have given up and said why before start() returns.
    QCOMPARE(session.state(), DebugSession::State::Ended);
    QCOMPARE(failed.size(), 1);
    QVERIFY(failed.first().first().toString().contains(QLatin1String("sudo apt install gdb")));
}

void TestDebugSession::argumentsAndAnInputFileReachTheProgram()
{
    // Words as a shell would pass them (blanks, quotes, an empty one), and
    // the input from a file instead of the terminal.
    const QString input = m_dir.filePath(QStringLiteral("params-input.txt"));
    QVERIFY(writeFileBytes(input, "from the file\n"));
    // Built by hand and not with Run, whose start() sets neither arguments nor an input file.
    TestTerminal terminal;
    DebugSession session;
    QSignalSpy ended(&session, &DebugSession::programEnded);
    DebugSession::Launch launch;
    launch.program = program(QStringLiteral("params"));
    launch.workingFolder = m_dir.path();
    launch.tty = terminal.name();
    // Each word would come out different if a shell took it apart: a blank, a single quote,
    // nothing at all, and a variable with a wildcard. A dropped empty word would move $HOME* from
    // place 4 to place 3.
    launch.arguments = {QStringLiteral("two words"), QStringLiteral("it's"), QString(), QStringLiteral("$HOME*")};
    launch.inputFile = input;
    session.start(launch);
    QVERIFY(ended.wait(kWaitMs));
    QCOMPARE(ended.first().first().toInt(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(terminal.output().contains("input=["), kWaitMs);
    const QByteArray shown = terminal.output();
    for (const char *line : {"1:[two words]", "2:[it's]", "3:[]", "4:[$HOME*]", "input=[from the file]"})
        QVERIFY2(shown.contains(line), shown.constData());
    // Four words were passed, so a fifth would mean that one was split, such as "two words" into
    // two.
    QVERIFY2(!shown.contains("5:["), shown.constData());
    QTRY_VERIFY_WITH_TIMEOUT(session.state() == DebugSession::State::Ended, kWaitMs);

    // An input file that cannot be read is said at once.
    DebugSession refused;
    QSignalSpy failed(&refused, &DebugSession::failed);
    // The rest of the launch stays as it was when it worked, so the missing file is the one thing
    // that can be refused. As with a missing gdb, the answer comes within start().
    launch.inputFile = m_dir.filePath(QStringLiteral("no such file.txt"));
    refused.start(launch);
    QCOMPARE(refused.state(), DebugSession::State::Ended);
    QCOMPARE(failed.size(), 1);
    QVERIFY(failed.first().first().toString().contains(QLatin1String("no such file.txt")));
}

void TestDebugSession::aGdbThatHangsOrDiesEndsWithItsReason_data()
{
    // The script is the body of a shell script that takes gdb's place. Each row fills one of the
    // other two columns, and the empty one means that this signal must not come.
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QString>("failure"); // what failed() says, if anything
    QTest::addColumn<QString>("death");   // what debuggerDied() says, if anything
    // With exec the sleep replaces the shell and keeps its process id, so ending that process
    // leaves no sleep behind. It lasts 600 seconds, far longer than the test waits.
    QTest::newRow("silent at the start") << QByteArray("exec sleep 600\n")
                                         << QStringLiteral("did not answer within 0.5 seconds") << QString();
    // The script greets as gdb does, then breaks off inside a result record, with no line end
    // after it, and leaves with code 3. The session must not wait for the rest of the record, and
    // must name that code.
    QTest::newRow("dies in the middle of a record")
        << QByteArray("printf '=thread-group-added,id=\"i1\"\\n(gdb)\\n^done,val'\nexit 3\n") << QString()
        << QStringLiteral("The debugger ended (exit code 3).");
}

void TestDebugSession::aGdbThatHangsOrDiesEndsWithItsReason()
{
    QFETCH(QByteArray, script);
    QFETCH(QString, failure);
    QFETCH(QString, death);
    const QTemporaryDir stand;
    const QString gdb = stand.filePath(QStringLiteral("gdb"));
    QVERIFY(writeFileBytes(gdb, "#!/bin/sh\n" + script));
    // The search for gdb skips a file that is not executable.
    QVERIFY(QFile::setPermissions(gdb, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // The folder goes in front, so its gdb is found first; the rest of PATH stays because the
    // script itself needs sleep.
    const EnvironmentOverride path("PATH", QFile::encodeName(stand.path()) + ':' + qgetenv("PATH"));
    QCOMPARE(DebugSession::debuggerPath(), gdb);
    // Its own terminal when there is a display: a terminal still opening
    // when gdb ends is no news of its own.
    TestTerminal terminal;
    DebugSession session;
    // 500 ms is the 0.5 seconds that the first row expects to read in the message.
    session.setStartTimeout(500);
    QSignalSpy failed(&session, &DebugSession::failed);
    QSignalSpy died(&session, &DebugSession::debuggerDied);
    DebugSession::Launch launch;
    launch.program = program(QStringLiteral("learner"));
    launch.workingFolder = m_dir.path();
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        launch.tty = terminal.name();
    session.start(launch);
    // Read at once, while the process is known to the session; the last line needs the id after
    // the end.
    const qint64 pid = session.debuggerProcessId();
    QTRY_VERIFY_WITH_TIMEOUT(session.state() == DebugSession::State::Ended, kWaitMs);
    QTest::qWait(300); // whatever else would come, comes now
    QStringList failures;
    for (const QList<QVariant> &f : std::as_const(failed))
        failures << f.first().toString();
    if (failure.isEmpty()) {
        QCOMPARE(failures, QStringList());
    } else {
        // One failure and no more: the end that follows from giving up must not add a second
        // message.
        QCOMPARE(failures.size(), 1);
        QVERIFY2(failures.first().contains(failure), qPrintable(failures.first()));
    }
    if (death.isEmpty()) {
        QCOMPARE(died.size(), 0);
    } else {
        QCOMPARE(died.size(), 1);
        QVERIFY2(died.first().first().toString().startsWith(death), qPrintable(died.first().first().toString()));
    }
    QVERIFY(!processAlive(pid));
}

// Nothing here shows a window, so an application object without a GUI is enough. It still has the
// event loop that the session's signals and the waits need.
QTEST_GUILESS_MAIN(TestDebugSession)
#include "test_debugsession.moc"
