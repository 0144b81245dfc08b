// Reading gdb's machine interface, and the values a learner reads at a
// pause: for every check a fixture program writes of its own values at a
// line, the debugger (real gdb, the program built by real fpc as a debug
// session builds it) must show the same at that line.
#include "TestSupport.h"
#include "debugger/DebugSession.h"
#include "debugger/SourceNames.h"
#include "debugger/mi/MiRecord.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

// Compiles small Pascal fixtures, runs each one to collect the values it prints about itself, then
// runs it again under gdb and compares the two. The setup step fills the list of checks, the data
// function turns each check into a test row, and the first row that runs debugs all the programs
// and keeps the answers for the rows after it. The other tests need neither gdb nor fpc: they feed
// fixed text to the record parser, the argument quoting and the name speller.
constexpr int kWaitMs = 30000;

// One line a fixture program wrote: what the debugger must show at a line.
struct Check {
    // The fixture's base name, as in kPrograms; it names both the .pas source and the built
    // program.
    QString program;
    int line = 0;
    QString kind;       // var, type, watch, locals (their names), outer (a routine's names)
    QString expression; // a variable's name, a watch, an outer routine
    QString expected;
};

// The names of variables, joined.
QString namesOf(const QList<DebugVariable> &variables)
{
    QStringList names;
    for (const DebugVariable &v : variables)
        names << v.name;
    return names.join(QStringLiteral(", "));
}

// Searches the locals, then the enclosing routines' groups, then the globals, and returns the
// first match, so a local hides a global of the same name. The pointer leads into the snapshot and
// must not outlive it; null means no list holds the name.
const DebugVariable *findVariable(const DebugSnapshot &s, const QString &name)
{
    QList<const QList<DebugVariable> *> lists = {&s.locals};
    for (const VariableGroup &group : s.outerLocals)
        lists << &group.variables;
    lists << &s.globals;
    for (const QList<DebugVariable> *list : lists) {
        for (const DebugVariable &v : *list) {
            if (v.name == name)
                return &v;
        }
    }
    return nullptr;
}

// What the debugger shows for a check at a pause.
QString shownFor(const Check &check, const DebugSnapshot &s)
{
    if (check.kind == QLatin1String("locals"))
        return namesOf(s.locals);
    if (check.kind == QLatin1String("outer")) {
        for (const VariableGroup &group : s.outerLocals) {
            if (group.routine == check.expression)
                return namesOf(group.variables);
        }
        // The texts in parentheses stand in for a missing answer, so that a failed comparison
        // tells a group, watch or variable that was not there from one with a wrong value.
        return QStringLiteral("(no group %1)").arg(check.expression);
    }
    if (check.kind == QLatin1String("watch")) {
        for (const DebugVariable &w : s.watches) {
            if (w.name == check.expression)
                return w.value;
        }
        return QStringLiteral("(no watch)");
    }
    const DebugVariable *v = findVariable(s, check.expression);
    if (!v)
        return QStringLiteral("(not listed)");
    // Any kind not handled above ends here: "type" compares the type, and the rest, such as "var",
    // the value.
    return check.kind == QLatin1String("type") ? v->type : v->value;
}

} // namespace

class TestDebugValues : public QObject {
    Q_OBJECT
private slots:
    void readsMachineInterfaceLines_data();
    void readsMachineInterfaceLines();
    void readsNestedResults();
    void quotesArguments();
    void spellsNamesAsTheSource();
    void valuesAreTheProgramsOwn_data();
    void valuesAreTheProgramsOwn();
    // QtTest calls this slot before the others, wherever it is declared, so m_checks is filled by
    // the time the data function builds its rows.
    void initTestCase();

private:
    // Runs a program under the debugger and keeps what it shows for each check.
    void debug(const QString &program);

    QTemporaryDir m_dir;
    // Rows refer to checks by their index here, so the list must not change once the rows are
    // built.
    QList<Check> m_checks;
    QHash<QString, QString> m_shown; // "program:line:kind:expression" -> shown
    // Set on the first row that debugs, so that the sessions run once for all rows.
    bool m_debugged = false;
    // Why the gdb comparison cannot run; empty when it can.
    QString m_skip;
};

namespace {
QString keyOf(const Check &c)
{
    return QStringLiteral("%1:%2:%3:%4").arg(c.program).arg(c.line).arg(c.kind, c.expression);
}
const QStringList kPrograms = {QStringLiteral("values"), QStringLiteral("shelf"), QStringLiteral("counter"),
                               QStringLiteral("tally")};
} // namespace

void TestDebugValues::initTestCase()
{
    const QString fpc = QStandardPaths::findExecutable(QStringLiteral("fpc"));
    if (DebugSession::debuggerPath().isEmpty() || fpc.isEmpty()) {
        m_skip = QStringLiteral("needs gdb and fpc");
        // Leaves m_checks empty without failing, so the tests that need no tools still run.
        return;
    }
    const QDir fixtures(sourceDir() + QStringLiteral("/tests/fixtures/debug"));
    // Works on copies, so what the compiler writes lands in the temporary folder and not among the
    // sources.
    for (const QString &file : fixtures.entryList({QStringLiteral("*.pas"), QStringLiteral("*.inc")}))
        QVERIFY(QFile::copy(fixtures.filePath(file), m_dir.filePath(file)));
    for (const QString &name : kPrograms) {
        // As a debug session builds: DWARF with line info, no optimising.
        QProcess compiler;
        compiler.setWorkingDirectory(m_dir.path());
        compiler.start(fpc, {QStringLiteral("-gw"), QStringLiteral("-gl"), QStringLiteral("-O-"), name + ".pas"});
        QVERIFY(compiler.waitForFinished(120000));
        QVERIFY2(compiler.exitCode() == 0, compiler.readAll().constData());
        // The program's own output: its values at each checked line.
        QProcess run;
        run.setWorkingDirectory(m_dir.path());
        run.start(m_dir.filePath(name), {});
        QVERIFY(run.waitForFinished(kWaitMs));
        for (const QByteArray &line : run.readAllStandardOutput().split('\n')) {
            if (!line.startsWith("#check|"))
                continue;
            const QStringList parts = QString::fromUtf8(line).split(QLatin1Char('|'));
            QCOMPARE(parts.size(), 5);
            m_checks.append({name, parts.at(1).toInt(), parts.at(2), parts.at(3), parts.at(4)});
        }
    }
}

// Runs one program from breakpoint to breakpoint and stores in m_shown what each pause shows for
// the checks at its line. A failed check in here leaves this method only; the caller goes on to
// the next program.
void TestDebugValues::debug(const QString &program)
{
    // A pseudo-terminal for the program, as a terminal window would hold.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    QVERIFY(master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0);
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    const QString source = m_dir.filePath(program + ".pas");
    QList<SourceLine> lines;
    QStringList watches;
    for (const Check &c : std::as_const(m_checks)) {
        if (c.program != program)
            continue;
        // Several checks may share a line, which needs just one breakpoint.
        if (!lines.contains(SourceLine{source, c.line}))
            lines.append({source, c.line});
        // Watches belong to the whole session, so each is set at every pause; the line test
        // further down picks the pause whose value counts.
        if (c.kind == QLatin1String("watch") && !watches.contains(c.expression))
            watches << c.expression;
    }
    {
        // The inner block destroys the session before the terminal's master side is closed, so the
        // program's terminal lasts as long as the session.
        DebugSession session;
        session.setBreakpoints(lines);
        session.setWatches(watches);
        QSignalSpy inspected(&session, &DebugSession::inspected);
        session.start({m_dir.filePath(program), m_dir.path(), DebugSession::StartMode::Run,
                       QString::fromLocal8Bit(::ptsname(master))});
        // Waits in an event loop (a polling wait would add its sleeps to every reply).
        const auto waitPauseOrEnd = [&] {
            QEventLoop loop;
            QObject::connect(&session, &DebugSession::inspected, &loop, &QEventLoop::quit);
            // A program that has ended reports no further pause, so the end must also quit the
            // loop, or the wait would last the full timeout.
            QObject::connect(&session, &DebugSession::stateChanged, &loop, [&](DebugSession::State state) {
                if (state == DebugSession::State::Ended)
                    loop.quit();
            });
            QTimer::singleShot(kWaitMs, &loop, &QEventLoop::quit);
            loop.exec();
        };
        while (session.state() != DebugSession::State::Ended) {
            // The spy may already hold a pause that came before this point. Waiting then would
            // miss it and sit until the timeout, as the program stays paused until told to
            // continue.
            if (inspected.isEmpty())
                waitPauseOrEnd();
            // Still nothing after the wait: the session ended or the time ran out.
            if (inspected.isEmpty())
                break;
            // Cleared before the program continues, so the next entry in the spy can only belong
            // to a later pause.
            inspected.clear();
            const DebugSnapshot s = session.snapshot();
            for (const Check &c : std::as_const(m_checks)) {
                // A line reached more than once overwrites its entry, so the last pause there is
                // the one compared.
                if (c.program == program && c.line == s.place.line)
                    m_shown.insert(keyOf(c), shownFor(c, s));
            }
            session.continueRunning();
        }
        // Also reached after a timeout, with the program perhaps still running; the session must
        // report its end before it is destroyed.
        session.stop();
        QTRY_VERIFY_WITH_TIMEOUT(session.state() == DebugSession::State::Ended, kWaitMs);
    }
    ::close(master);
}

void TestDebugValues::valuesAreTheProgramsOwn_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < m_checks.size(); ++i) {
        const Check &c = m_checks.at(i);
        QTest::addRow("%s:%d %s %s", qPrintable(c.program), c.line, qPrintable(c.kind), qPrintable(c.expression))
            << i;
    }
    // With no checks, one row with index -1 keeps the test running, so it can report the skip, or
    // fail if the tools were there but no fixture wrote a check.
    if (m_checks.isEmpty())
        QTest::newRow("none") << -1;
}

void TestDebugValues::valuesAreTheProgramsOwn()
{
    // Comes before the index is tested, since a skipped setup leaves only the row with -1.
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    QFETCH(int, index);
    QVERIFY(index >= 0);
    if (!m_debugged) {
        // Set before the sessions run, so a failure in one does not start them all again for each
        // later row.
        m_debugged = true;
        for (const QString &program : kPrograms)
            debug(program);
    }
    const Check &c = m_checks.at(index);
    // The fallback text tells a line where the program never paused from a wrong value.
    QCOMPARE(m_shown.value(keyOf(c), QStringLiteral("(no pause at this line)")), c.expected);
}

void TestDebugValues::readsMachineInterfaceLines_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("type");
    // The number before the record, 12 in "12^done"; -1 when a record has none. In the invalid
    // rows this and the columns after it are fillers that are not read.
    QTest::addColumn<qint64>("token");
    QTest::addColumn<QString>("resultClass");
    QTest::addColumn<QString>("text"); // the stream text, or the value of "msg"/"value"

    using T = MiRecord::Type;
    QTest::newRow("done") << QByteArray("12^done") << true << int(T::Result) << qint64(12) << "done"
                          << "";
    QTest::newRow("error with escapes") << QByteArray(R"(7^error,msg="No symbol \"X\" in current context.")") << true
                                        << int(T::Result) << qint64(7) << "error"
                                        << "No symbol \"X\" in current context.";
    QTest::newRow("value with quotes") << QByteArray(R"(3^done,value="0x428028 'Hello'")") << true << int(T::Result)
                                       << qint64(3) << "done"
                                       << "0x428028 'Hello'";
    // The escapes \303\251 are the bytes C3 A9, which together make one é in UTF-8. Turning each
    // escape into a character of its own would give two wrong ones.
    QTest::newRow("octal UTF-8 bytes") << QByteArray(R"(4^done,value="'\303\251t\303\251'")") << true << int(T::Result)
                                       << qint64(4) << "done" << QString::fromUtf8("'été'");
    QTest::newRow("stopped") << QByteArray(R"(*stopped,reason="end-stepping-range",thread-id="1")") << true
                             << int(T::ExecAsync) << qint64(-1) << "stopped"
                             << "";
    QTest::newRow("notify") << QByteArray(R"(=thread-group-started,id="i1",pid="22943")") << true << int(T::NotifyAsync)
                            << qint64(-1) << "thread-group-started"
                            << "";
    QTest::newRow("console") << QByteArray(R"(~"type = LONGINT [5]\n")") << true << int(T::ConsoleStream) << qint64(-1)
                             << ""
                             << "type = LONGINT [5]\n";
    QTest::newRow("log") << QByteArray(R"(&"warning: x\n")") << true << int(T::LogStream) << qint64(-1) << ""
                         << "warning: x\n";
    QTest::newRow("prompt") << QByteArray("(gdb) ") << true << int(T::Prompt) << qint64(-1) << ""
                            << "";
    // A terminal may end lines with a carriage return before the newline; it must not become part
    // of the class "running".
    QTest::newRow("line end of a terminal")
        << QByteArray("5^running\r") << true << int(T::Result) << qint64(5) << "running"
        << "";
    // Not machine-interface output: a stray line, broken records.
    QTest::newRow("stray text") << QByteArray("hello from the program") << false << 0 << qint64(0) << ""
                                << "";
    QTest::newRow("unclosed string") << QByteArray(R"(1^done,value="abc)") << false << 0 << qint64(0) << ""
                                     << "";
    QTest::newRow("unclosed tuple") << QByteArray(R"(1^done,bkpt={number="1")") << false << 0 << qint64(0) << ""
                                    << "";
    // A number may stand before a result but not before stream text, so the whole line is refused.
    QTest::newRow("token on a stream") << QByteArray(R"(1~"x")") << false << 0 << qint64(0) << ""
                                       << "";
    QTest::newRow("empty") << QByteArray("") << false << 0 << qint64(0) << ""
                           << "";
}

void TestDebugValues::readsMachineInterfaceLines()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, valid);
    const std::optional<MiRecord> record = MiRecord::parse(line);
    // Must come before the record is read: an invalid row has no record, and an unexpected refusal
    // stops here.
    QCOMPARE(record.has_value(), valid);
    if (!valid)
        return;
    QFETCH(int, type);
    QFETCH(qint64, token);
    QFETCH(QString, resultClass);
    QFETCH(QString, text);
    QCOMPARE(int(record->type), type);
    QCOMPARE(record->token, token);
    QCOMPARE(record->resultClass, resultClass);
    // Picks the one text a row expects: stream text first, then msg, then value. A record with
    // none of them, like "12^done", gives an empty string.
    const QString shown = !record->streamText.isEmpty()      ? record->streamText
                          : record->results[u"msg"].isNone() ? record->results.string(u"value")
                                                             : record->results.string(u"msg");
    QCOMPARE(shown, text);
}

void TestDebugValues::readsNestedResults()
{
    // Holds both forms of list: stack has named entries (frame=...), variables and ids have plain
    // ones. It also has an empty list and an empty tuple.
    const auto record = MiRecord::parse(
        R"(9^done,stack=[frame={level="0",func="AREA",line="33"},frame={level="1",func="main",line="51"}],)"
        R"(variables=[{name="W",arg="1",value="2"},{name="S",value="{}"}],ids=["1","2"],empty=[],none={})");
    QVERIFY(record);
    // Gives the frames themselves, without the repeated name "frame", so named and plain lists are
    // read alike.
    const QList<MiValue> frames = record->results[u"stack"].values();
    QCOMPARE(frames.size(), 2);
    QCOMPARE(frames.at(1).string(u"func"), QStringLiteral("main"));
    QCOMPARE(frames.at(1).string(u"line"), QStringLiteral("51"));
    const QList<MiValue> variables = record->results[u"variables"].values();
    QCOMPARE(variables.size(), 2);
    QCOMPARE(variables.at(0).string(u"arg"), QStringLiteral("1"));
    // Braces inside quotes are text, not an empty tuple.
    QCOMPARE(variables.at(1).string(u"value"), QStringLiteral("{}"));
    QCOMPARE(record->results[u"ids"].items().size(), 2);
    QVERIFY(record->results[u"empty"].values().isEmpty());
    QCOMPARE(record->results[u"none"].kind(), MiValue::Kind::Tuple);
    // An absent name is none, unlike the empty tuple above, which is present and has a kind.
    QVERIFY(record->results[u"missing"].isNone());
}

void TestDebugValues::quotesArguments()
{
    QCOMPARE(MiRecord::quote(QStringLiteral("/home/a b/\"q\"\\x.pas")), QByteArray(R"("/home/a b/\"q\"\\x.pas")"));
    // What is quoted reads back as it was.
    const QString odd = QString::fromUtf8("ünï \"c\" \\ \t end");
    // The parser takes whole records, so the quoted text is wrapped as the value of one.
    const auto back = MiRecord::parse("1^done,value=" + MiRecord::quote(odd));
    QVERIFY(back);
    QCOMPARE(back->results.string(u"value"), odd);
}

void TestDebugValues::spellsNamesAsTheSource()
{
    SourceNames names;
    // The capitals in the comment and the string come before the real names, so a reader that did
    // not pass over them would meet the wrong spelling first.
    names.readText(QStringLiteral("program P; { COUNT in a comment } var Count: integer; s: AnsiString;\n"
                                  "// SPELL in a line comment\n begin writeln('COUNTER'); counter := 1; $FF; end."));
    QCOMPARE(names.spell(QStringLiteral("COUNT")), QStringLiteral("Count"));
    QCOMPARE(names.spell(QStringLiteral("COUNTER")), QStringLiteral("counter")); // not the string's
    // A name the source does not spell comes back as it was given.
    QCOMPARE(names.spell(QStringLiteral("SPELL")), QStringLiteral("SPELL"));     // only in a comment
    QCOMPARE(names.spell(QStringLiteral("ANSISTRING")), QStringLiteral("AnsiString"));
    QCOMPARE(names.spell(QStringLiteral("LONGINT")), QStringLiteral("LongInt")); // a built-in type
    // Each name in a longer text is respelled on its own, S becoming the declared s, while the
    // quoted 'COUNT' is a value and stays as it is.
    QCOMPARE(names.spellAll(QStringLiteral("[COUNT, S] 'COUNT'")), QStringLiteral("[Count, s] 'COUNT'"));
}

// No window is needed, but the sessions and processes need an application object for their event
// loops.
QTEST_GUILESS_MAIN(TestDebugValues)
#include "test_debugvalues.moc"
