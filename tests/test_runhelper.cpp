// korvane-run, the helper Run starts in a terminal, with real programs
// built by the real compiler: the program's output passes through as it is,
// a runtime error is put in plain words at its line, how the program ended
// is handed back in a report file, and the helper keeps its terminal usable
// whatever the program did to its input or to itself.
#include "TerminalRun.h"
#include "TestSupport.h"

#include "process/ProgramLauncher.h"
#include "build/RunReport.h"
#include "build/RunReportWatcher.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

#include <sys/wait.h>

namespace {

const char *const kDivision = R"(program rt;
var
  a, b: integer;
begin
  writeln('start');
  a := 10;
  b := 0;
  readln;
  a := a div b;
  writeln(a);
end.
)";

const char *const kNil = R"(program nilp;
type PInt = ^integer;
var p: PInt;
begin
  p := nil;
  writeln('before');
  p^ := 5;
end.
)";

const char *const kException = R"(program ex;
{$mode objfpc}
uses sysutils;
procedure Boom(b: integer);
begin
  writeln(10 div b);
end;
begin
  Boom(0);
end.
)";

QString emitter() { return buildDir() + QStringLiteral("/tests/children/child_emit"); }

// The one child of a process; 0 while it has none.
qint64 childOf(qint64 pid)
{
    return readFileBytes(QStringLiteral("/proc/%1/task/%1/children").arg(pid)).trimmed().toLongLong();
}

// The helper on pipes, to its end: the input is written at once, and a
// line more when it asks for Enter.
struct PipeRun {
    QByteArray out;
    QByteArray err;
    int code = -1;
};

PipeRun runOnPipes(const QStringList &arguments, const QByteArray &input = {})
{
    PipeRun result;
    QProcess helper;
    helper.start(runHelperPath(), arguments);
    if (!helper.waitForStarted())
        return result;
    helper.write(input);
    QElapsedTimer timer;
    timer.start();
    // The helper's last words, in each of its languages.
    const auto asksForEnter = [&result] {
        return result.out.contains("Press Enter to close.") || result.out.contains("Drücke Enter zum Schließen.")
               || result.out.contains("Нажми Enter, чтобы закрыть окно.");
    };
    // A helper that could not start the program may end without asking.
    while (!asksForEnter() && helper.state() == QProcess::Running && timer.elapsed() < 30000) {
        helper.waitForReadyRead(100);
        result.out += helper.readAllStandardOutput();
        result.err += helper.readAllStandardError();
    }
    helper.write("\n");
    if (!helper.waitForFinished(10000))
        helper.kill();
    result.out += helper.readAllStandardOutput();
    result.err += helper.readAllStandardError();
    result.code = helper.exitStatus() == QProcess::NormalExit ? helper.exitCode() : -1;
    return result;
}

} // namespace

class TestRunHelper : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(!runHelperPath().isEmpty(), "korvane-run is not beside the tests");
        const QString folder = compilerFolder(m_programs.filePath(QStringLiteral("compiler")));
        if (folder.isEmpty())
            QSKIP("no Free Pascal compiler");
        const QString fpc = folder + QStringLiteral("/lib/rtl/fpc");
        // Built as Run will build them: with line information.
        for (const auto &[name, source, options] :
             {std::tuple{"rt", kDivision, QStringList{"-gl"}}, std::tuple{"nilp", kNil, QStringList{"-gl"}},
              std::tuple{"ex", kException, QStringList{"-gl"}}, std::tuple{"plain", kDivision, QStringList{}}}) {
            const QString file = m_programs.filePath(QString::fromLatin1(name) + QStringLiteral(".pas"));
            QVERIFY(writeFileBytes(file, source));
            QProcess compile;
            compile.setWorkingDirectory(m_programs.path());
            compile.setProcessChannelMode(QProcess::MergedChannels);
            compile.start(fpc, QStringList{QStringLiteral("-vq")} + options + QStringList{file});
            QVERIFY(compile.waitForFinished(60000));
            QVERIFY2(compile.exitCode() == 0, compile.readAll().constData());
        }
    }

    // A runtime error of a real program, on pipes: the program's output
    // and the runtime's report as they were, then the error in plain words
    // at its line, and the same in the report file.
    void runtimeErrorInPlainWords_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QByteArray>("output"); // the program's own
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("line"); // in plain words
        QTest::addColumn<int>("errorLine");
        QTest::addColumn<QString>("file");

        QTest::newRow("division by zero")
            << "rt" << QByteArray("start\n") << 200 << "Runtime error 200: Division by zero, at line 9 of rt.pas" << 9
            << "rt.pas";
        QTest::newRow("nil dereference") << "nilp" << QByteArray("before\n") << 216
                                         << "Runtime error 216: General protection fault, at line 7 of nilp.pas" << 7
                                         << "nilp.pas";
        QTest::newRow("unhandled exception")
            << "ex" << QByteArray() << 217
            << "Runtime error 217: Unhandled exception (EDivByZero: Division by zero), at line 6 of ex.pas" << 6
            << "ex.pas";
        QTest::newRow("without line information")
            << "plain" << QByteArray("start\n") << 200 << "Runtime error 200: Division by zero" << 0 << "";
    }
    void runtimeErrorInPlainWords()
    {
        QFETCH(QString, program);
        QFETCH(QByteArray, output);
        QFETCH(int, code);
        QFETCH(QString, line);
        QFETCH(int, errorLine);

        const QString report = m_programs.filePath(program + QStringLiteral(".report"));
        const PipeRun run = runOnPipes({"--report", report, m_programs.filePath(program)}, "\n");
        QCOMPARE(run.code, code);
        QCOMPARE(run.out, output + "\n" + line.toUtf8() + "\nProgram ended with exit code " + QByteArray::number(code)
                              + run.out.mid(run.out.indexOf(" after ")));
        // The runtime's own report, untouched.
        QVERIFY2(run.err.contains(code == 217 ? "An unhandled exception occurred at $"
                                              : "Runtime error " + QByteArray::number(code) + " at $"),
                 run.err.constData());

        const std::optional<RunReport> read = RunReport::read(report);
        QVERIFY(read);
        QCOMPARE(read->end, RunReport::End::Exited);
        QCOMPARE(read->exitCode, code);
        QCOMPARE(read->errorCode, code);
        QCOMPARE(read->errorLine, errorLine);
        QTEST(read->errorFile, "file");
        QCOMPARE(read->errorText(), line);
        // Put in place whole: nothing is left beside it.
        QCOMPARE(QDir(m_programs.path()).entryList({program + QStringLiteral(".report*")}),
                 QStringList{program + QStringLiteral(".report")});
    }

    // On a terminal the program has a terminal of its own: its input, output
    // and error are terminals of the window's size, keys reach it, and its
    // runtime error is put in plain words all the same.
    void programOnATerminal()
    {
        TerminalRun sizes(runHelperPath(),
                          {"/bin/sh", "-c", "test -t 0 && test -t 1 && test -t 2 && echo terminals; stty size"}, 33,
                          101);
        QVERIFY(sizes.started());
        QTRY_VERIFY_WITH_TIMEOUT(sizes.screen().contains("Press Enter to close."), 10000);
        QVERIFY2(sizes.screen().contains("terminals\r\n33 101\r\n"), sizes.screen().constData());
        QVERIFY(sizes.type("\r"));
        QTRY_VERIFY_WITH_TIMEOUT(sizes.ended(), 5000);

        const QString report = m_programs.filePath(QStringLiteral("terminal.report"));
        TerminalRun run(runHelperPath(), {"--report", report, m_programs.filePath(QStringLiteral("rt"))});
        QTRY_VERIFY_WITH_TIMEOUT(run.screen().contains("start\r\n"), 10000);
        // The program waits for its input, read from its own terminal.
        qint64 program = 0;
        QTRY_VERIFY((program = childOf(run.pid())) > 0 && waitsForInput(program));
        QVERIFY(!run.screen().contains("Runtime error"));
        QVERIFY(run.type("\r"));
        QTRY_VERIFY_WITH_TIMEOUT(run.screen().contains("Press Enter to close."), 10000);
        QVERIFY2(run.screen().contains("  $"), run.screen().constData()); // the runtime's report
        QVERIFY2(run.screen().contains("\r\nRuntime error 200: Division by zero, at line 9 of rt.pas\r\nProgram "
                                       "ended with exit code 200 after "),
                 run.screen().constData());
        const std::optional<RunReport> read = RunReport::read(report);
        QVERIFY(read);
        QCOMPARE(read->errorLine, 9);
        QVERIFY(run.type("\r"));
        QTRY_VERIFY_WITH_TIMEOUT(run.ended(), 5000);
        QVERIFY(WIFEXITED(run.status()));
        QCOMPARE(WEXITSTATUS(run.status()), 200);
    }

    // On a terminal, a runtime error's words in the language asked for.
    void runtimeErrorOnATerminalInTheLanguage_data()
    {
        QTest::addColumn<QStringList>("language");
        QTest::addColumn<QByteArray>("words");
        QTest::newRow("C") << QStringList() << QByteArray("\r\nRuntime error 200: Division by zero, at line 9 of rt.pas\r\n"
                                                         "Program ended with exit code 200 after ");
        QTest::newRow("de") << QStringList{"--language", "de"}
                            << QByteArray("\r\nLaufzeitfehler 200: Division durch null, in Zeile 9 von rt.pas\r\n"
                                          "Das Programm endete mit Exit-Code 200 nach ");
        QTest::newRow("ru") << QStringList{"--language", "ru"}
                            << QByteArray("\r\nОшибка выполнения 200: Деление на ноль, в строке 9 файла rt.pas\r\n"
                                          "Программа завершилась с кодом 200 через ");
    }
    void runtimeErrorOnATerminalInTheLanguage()
    {
        QFETCH(QStringList, language);
        QFETCH(QByteArray, words);
        TerminalRun run(runHelperPath(), language + QStringList{m_programs.filePath(QStringLiteral("rt"))});
        QTRY_VERIFY_WITH_TIMEOUT(run.screen().contains("start\r\n"), 10000);
        QVERIFY(run.type("\r"));
        QTRY_VERIFY_WITH_TIMEOUT(run.screen().contains(words), 10000);
        QVERIFY(run.type("\r"));
        QTRY_VERIFY_WITH_TIMEOUT(run.ended(), 5000);
    }

    // Ctrl+C on the terminal ends the program, not the helper; once the
    // program has ended, it closes the window as Enter does.
    void ctrlCOnATerminal()
    {
        TerminalRun run(runHelperPath(), {"/bin/sh", "-c", "echo running; exec sleep 60"});
        QTRY_VERIFY_WITH_TIMEOUT(run.screen().contains("running"), 10000);
        QVERIFY(run.type("\x03"));
        QTRY_VERIFY_WITH_TIMEOUT(run.screen().contains("Press Enter to close."), 10000);
        QVERIFY2(run.screen().contains("Program ended by signal 2 (Interrupt)"), run.screen().constData());
        QVERIFY(!run.ended());
        QVERIFY(run.type("\x03"));
        QTRY_VERIFY_WITH_TIMEOUT(run.ended(), 5000);
        QVERIFY(WIFSIGNALED(run.status()));
        QCOMPARE(WTERMSIG(run.status()), SIGINT);
    }

    // Reports written by the program itself, in every shape the output can
    // bring them: only what the runtime's exit code confirms counts.
    void reportsInTheOutput_data()
    {
        QTest::addColumn<QStringList>("arguments"); // to the emitter
        QTest::addColumn<QString>("line");          // in plain words; empty for none

        QTest::newRow("after output without a line end")
            << QStringList{"Result: Runtime error 200 at $0000000000401110\\n  $0000000000401110  main,  line 9 "
                           "of rt.pas\\n  $0000000000422F2C\\n",
                           "exit:200"}
            << "Runtime error 200: Division by zero, at line 9 of rt.pas";
        QTest::newRow("in pieces, a file name with blanks")
            << QStringList{"err:Runtime err",
                           "pause:50",
                           "err:or 201 at $1\\r\\n  $1  main,  li",
                           "pause:50",
                           "err:ne 12 of my prog.pas\\r\\n",
                           "exit:201"}
            << "Runtime error 201: Range check error, at line 12 of my prog.pas";
        QTest::newRow("first frame with a line") << QStringList{"err:Runtime error 2 at $1\\n  $1\\n  $2  FOO,  line 4 "
                                                                "of u.pas\\n  $3  main,  line 8 of p.pas\\n",
                                                                "exit:2"}
                                                 << "Runtime error 2: File not found, at line 4 of u.pas";
        QTest::newRow("the last report counts")
            << QStringList{"err:Runtime error 200 at $1\\n  $1  main,  line 3 of p.pas\\n\\nRuntime error 201 at $2\\n",
                           "exit:201"}
            << "Runtime error 201: Range check error";
        QTest::newRow("a code without a name")
            << QStringList{"err:Runtime error 150 at $1\\n", "exit:150"} << "Runtime error 150";
        QTest::newRow("other exit code") << QStringList{"err:Runtime error 200 at $1\\n", "exit:0"} << "";
        QTest::newRow("text that only looks like one") << QStringList{"Runtime error 200 at noon\\n", "exit:200"} << "";
        QTest::newRow("no line end at the end")
            << QStringList{"err:Runtime error 203 at $1", "exit:203"} << "Runtime error 203: Heap overflow error";
    }
    void reportsInTheOutput()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, line);

        QTemporaryDir dir;
        const QString report = dir.filePath(QStringLiteral("report"));
        const PipeRun run = runOnPipes(QStringList{"--report", report, emitter()} + arguments);
        // The line the helper writes before the one that tells the end.
        const qsizetype end = run.out.indexOf("\nProgram ended with exit code ");
        QVERIFY(end >= 0);
        const QByteArray before = run.out.left(end);
        QCOMPARE(QString::fromUtf8(before.mid(before.lastIndexOf('\n') + 1)), line);
        const std::optional<RunReport> read = RunReport::read(report);
        QVERIFY(read);
        QCOMPARE(read->errorText(), line);
    }

    // How a program ended that did not end on its own, or did not start.
    void endsWithoutAnError()
    {
        QTemporaryDir dir;
        const QString report = dir.filePath(QStringLiteral("report"));
        PipeRun run = runOnPipes({"--report", report, "/bin/sh", "-c", "kill -KILL $$"});
        QCOMPARE(run.code, 128 + 9);
        std::optional<RunReport> read = RunReport::read(report);
        QVERIFY(read);
        QCOMPARE(read->end, RunReport::End::Signalled);
        QCOMPARE(read->signal, 9);
        QCOMPARE(read->errorCode, 0);

        run = runOnPipes({"--report", report, dir.filePath(QStringLiteral("missing"))});
        QCOMPARE(run.code, 127);
        read = RunReport::read(report);
        QVERIFY(read);
        QCOMPARE(read->end, RunReport::End::NotStarted);
        QCOMPARE(read->failure, QStringLiteral("No such file or directory"));

        // A report that cannot be written costs the report only.
        run = runOnPipes({"--report", dir.filePath(QStringLiteral("no/such/folder/report")), emitter(), "exit:3"});
        QCOMPARE(run.code, 3);
        QVERIFY(run.out.contains("Program ended with exit code 3"));
    }

    // With --language the helper's own words are German or Russian (the
    // signal's name, the decimal comma, the input file that cannot be
    // read); an unknown language is English.
    void speaksTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("program");
        QTest::addColumn<QString>("words"); // a pattern
        const QStringList killed{"/bin/sh", "-c", "kill -KILL $$"};
        const QStringList ended{emitter(), "exit:3"};
        QTest::newRow("de signal") << "de" << killed
                                   << "^\\nDas Programm wurde durch Signal 9 \\(Zwangsweise beendet\\) nach \\d+,\\d\\d s "
                                      "beendet\\. Drücke Enter zum Schließen\\.\\n$";
        QTest::newRow("ru exit") << "ru" << ended
                                 << "^\\nПрограмма завершилась с кодом 3 через \\d+,\\d\\d с\\. Нажми Enter, "
                                    "чтобы закрыть окно\\.\\n$";
        QTest::newRow("ru signal") << "ru" << killed << "сигналом 9 \\(Принудительное завершение\\)";
        QTest::newRow("de not started") << "de" << QStringList{"/no/such/program"}
                                        << "^\\n/no/such/program kann nicht gestartet werden: .+\\. Drücke Enter";
        QTest::newRow("unknown language") << "xx" << ended
                                          << "^\\nProgram ended with exit code 3 after \\d+\\.\\d\\d s\\. Press Enter";
    }
    void speaksTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, program);
        QFETCH(QString, words);
        const PipeRun run = runOnPipes(QStringList{"--language", language} + program);
        QVERIFY2(QRegularExpression(words).match(QString::fromUtf8(run.out)).hasMatch(), run.out.constData());

        const PipeRun unreadable = runOnPipes({"--stdin", "/no/such/input", "--language", language, emitter()}, "\n");
        QCOMPARE(unreadable.code, 127);
        const QByteArray expected = language == "de"   ? "Die Eingabedatei /no/such/input kann nicht gelesen werden"
                                    : language == "ru" ? "Не удалось прочитать файл ввода /no/such/input"
                                                       : "The input file /no/such/input cannot be read";
        QVERIFY2(unreadable.err.startsWith(expected), unreadable.err.constData());
    }

    // A program that leaves the input it shares with the helper
    // non-blocking: the helper still waits for Enter.
    void waitsForEnterAfterNonBlockingInput()
    {
        QProcess helper;
        helper.start(runHelperPath(), {emitter(), "out\\n", "nonblock", "exit:0"});
        QVERIFY(helper.waitForStarted());
        QByteArray out;
        QTRY_VERIFY_WITH_TIMEOUT((out += helper.readAllStandardOutput()).contains("Press Enter to close."), 10000);
        QTRY_VERIFY(waitsForInput(helper.processId()));
        QCOMPARE(helper.state(), QProcess::Running);
        helper.write("\n");
        QVERIFY(helper.waitForFinished(5000));
        QCOMPARE(helper.exitCode(), 0);
        QVERIFY(out.startsWith("out\n"));
    }

    // A program that stops itself: the helper says so, and Enter lets it
    // go on to its end, on pipes and on a terminal.
    void saysThatTheProgramIsStopped()
    {
        const QStringList program{emitter(), "before\\n", "stop", "after\\n", "exit:4"};
        const QByteArray stopped = "Program stopped by signal 19 (Stopped (signal)). Press Enter to let it go on.";

        QProcess helper;
        helper.start(runHelperPath(), program);
        QVERIFY(helper.waitForStarted());
        QByteArray out;
        QTRY_VERIFY_WITH_TIMEOUT((out += helper.readAllStandardOutput()).contains(stopped), 10000);
        QVERIFY(!out.contains("after"));
        helper.write("\n");
        QTRY_VERIFY_WITH_TIMEOUT((out += helper.readAllStandardOutput()).contains("Press Enter to close."), 10000);
        QVERIFY2(out.contains("after\n\nProgram ended with exit code 4 after "), out.constData());
        helper.write("\n");
        QVERIFY(helper.waitForFinished(5000));
        QCOMPARE(helper.exitCode(), 4);

        TerminalRun terminal(runHelperPath(), program);
        QTRY_VERIFY_WITH_TIMEOUT(terminal.screen().contains(stopped), 10000);
        QVERIFY(terminal.type("x\r"));
        QTRY_VERIFY_WITH_TIMEOUT(terminal.screen().contains("Press Enter to close."), 10000);
        QVERIFY2(terminal.screen().contains("after\r\n"), terminal.screen().constData());
        QVERIFY(terminal.type("\r"));
        QTRY_VERIFY_WITH_TIMEOUT(terminal.ended(), 5000);
        QCOMPARE(WEXITSTATUS(terminal.status()), 4);
    }

    // The IDE's side: the report arrives once the program has ended.
    void reportArrives()
    {
        RunReportWatcher watcher;
        QVERIFY(!watcher.path().isEmpty());
        QCOMPARE(QFile::permissions(QFileInfo(watcher.path()).path()) & (QFile::ReadOther | QFile::ExeOther),
                 QFileDevice::Permissions());
        QSignalSpy arrived(&watcher, &RunReportWatcher::arrived);
        QProcess helper;
        helper.start(runHelperPath(), {"--report", watcher.path(), emitter(), "pause:200", "exit:7"});
        QVERIFY(helper.waitForStarted());
        QTRY_COMPARE_WITH_TIMEOUT(arrived.count(), 1, 10000);
        QVERIFY(watcher.report());
        QCOMPARE(watcher.report()->exitCode, 7);
        helper.write("\n");
        QVERIFY(helper.waitForFinished(5000));
    }

    void readingReports_data()
    {
        QTest::addColumn<QByteArray>("content"); // null: no file
        QTest::addColumn<bool>("read");
        QTest::addColumn<int>("errorLine");

        QTest::newRow("complete") << QByteArray("exit=200\nseconds=0.25\nerror=200\nline=9\nfile=a b.pas\n"
                                                "exception=E: x=y\nlater=key\n")
                                  << true << 9;
        QTest::newRow("smallest") << QByteArray("signal=11\n") << true << 0;
        QTest::newRow("missing") << QByteArray() << false << 0;
        QTest::newRow("empty") << QByteArray("") << false << 0;
        QTest::newRow("no end") << QByteArray("seconds=1.00\n") << false << 0;
        QTest::newRow("two ends") << QByteArray("exit=1\nsignal=9\n") << false << 0;
        QTest::newRow("a key twice") << QByteArray("exit=1\nline=2\nline=3\n") << false << 0;
        QTest::newRow("not a number") << QByteArray("exit=1\nline=9x\n") << false << 0;
        QTest::newRow("negative") << QByteArray("exit=-1\n") << false << 0;
        QTest::newRow("a line without =") << QByteArray("exit=1\ngarbage\n") << false << 0;
        QTest::newRow("too large") << QByteArray("exit=1\nfile=") + QByteArray(int(RunReport::kMaxBytes), 'x') << false
                                   << 0;
    }
    void readingReports()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, read);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("report"));
        if (!content.isNull())
            QVERIFY(writeFileBytes(path, content));
        const std::optional<RunReport> report = RunReport::read(path);
        QCOMPARE(bool(report), read);
        if (report)
            QTEST(report->errorLine, "errorLine");
    }

private:
    QTemporaryDir m_programs;
};

QTEST_GUILESS_MAIN(TestRunHelper)
#include "test_runhelper.moc"
