// Explanations of compiler messages and runtime errors, without a window:
// the compiler's own message file found from the real compiler and turned
// into plain text, the explanations written for learners, and what a
// learner sees for the first error of real wrong programs.
#include "TestSupport.h"
#include "WrongPrograms.h"

#include "build/CompilerMessage.h"
#include "explain/CompilerMessageFile.h"
#include "explain/ExplanationCatalogue.h"
#include "explain/LatexText.h"
#include "explain/LearnerExplanations.h"
#include "explain/MessageFileFinder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

namespace {
using Source = Explanation::Source;

// A stand-in compiler answering -iV and -PB with the given lines; it notes
// each question in <path>.log.
QString fakeCompiler(const QString &folder, const QByteArray &version, const QByteArray &binary)
{
    // The script's own path matters twice: the tests hand it to the catalogue as the compiler, and
    // the script derives its log name from it, so `<folder>/fpc` logs to `<folder>/fpc.log`.
    const QString path = folder + QStringLiteral("/fpc");
    // The question is logged before the case is reached, so one the script cannot answer is noted
    // too and then ends with exit code 1. Version and binary land between single quotes in the
    // shell text, so neither may contain a single quote.
    writeFileBytes(path, "#!/bin/sh\necho \"$1\" >> \"$0.log\"\ncase \"$1\" in\n  -iV) echo '" + version
                             + "';;\n  -PB) echo '" + binary + "';;\n  *) exit 1;;\nesac\n");
    // The script is started by its path, which needs the execute permission. The bit is added to
    // the permissions the file already has, so reading and writing stay as they were.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
    return path;
}

// Makes the catalogue use a compiler and waits until its search ended.
bool waitForCompiler(ExplanationCatalogue &catalogue, const QString &compiler)
{
    // The search can still be running when this call returns, hence the wait below. If the
    // compiler was asked before, searching() is already false and the loop is not entered.
    catalogue.useCompiler(compiler);
    QElapsedTimer timer;
    timer.start();
    // qWait keeps the event loop turning, which a plain sleep would not, so process and timer
    // events can arrive and end the search. The 20 seconds keep a stuck search from blocking the
    // whole test run.
    while (catalogue.searching() && timer.elapsed() < 20000)
        QTest::qWait(10);
    return !catalogue.searching();
}
} // namespace

class TestExplanations : public QObject {
    Q_OBJECT

private slots:
    // A skip or a failure here keeps the other test functions from running. They rely on that:
    // they use m_compiler and the pointer from compilerMessages() without checking them again.
    void initTestCase()
    {
        const QString folder = compilerFolder(m_spare.path());
        if (folder.isEmpty())
            QSKIP("no Free Pascal compiler");
        m_compiler = folder + QStringLiteral("/lib/rtl/fpc");
        // The learners' file beside the tests, as beside the program.
        QVERIFY(!LearnerExplanations::defaultPath().isEmpty());
        // The spy has to exist before the search starts, or a signal sent early would be missed
        // and the count below would be 0.
        QSignalSpy changed(&m_catalogue, &ExplanationCatalogue::compilerMessagesChanged);
        QVERIFY(waitForCompiler(m_catalogue, m_compiler));
        // One search announces its result exactly once, even though several questions go to the
        // compiler on the way.
        QCOMPARE(changed.count(), 1);
        QVERIFY2(m_catalogue.compilerMessages(), "the compiler's message file was not found");
    }

    void latexToText_data()
    {
        QTest::addColumn<QStringList>("latex");
        QTest::addColumn<QString>("text");

        QTest::newRow("marked word") << QStringList{"Use the \\var{-vt} switch."} << "Use the -vt switch.";
        QTest::newRow("escaped characters")
            << QStringList{"\\var{\\{\\$I xxx\\}} or \\$ifc, A\\_UAS \\#96 50\\%"} << "{$I xxx} or $ifc, A_UAS #96 50%";
        QTest::newRow("name macros") << QStringList{"\\fpc cannot do what \\tp did; see the \\progref."}
                                     << "Free Pascal cannot do what Turbo Pascal did; see the Programmer's Guide.";
        QTest::newRow("option reference") << QStringList{"See the switch \\seeo{Ss}."} << "See the switch -Ss.";
        QTest::newRow("lines of a paragraph joined, paragraphs apart")
            << QStringList{"one", "  two", "", "three"} << "one two\n\nthree";
        QTest::newRow("bullets") << QStringList{"Cases:",        "\\begin{itemize}", "\\item first", "goes on",
                                                "\\item second", "\\end{itemize}",   "After."}
                                 << "Cases:\n\n\u2022 first goes on\n\u2022 second\n\nAfter.";
        QTest::newRow("numbers") << QStringList{"\\begin{enumerate}", "\\item a", "\\item b", "\\end{enumerate}"}
                                 << "1. a\n2. b";
        QTest::newRow("verbatim as written")
            << QStringList{"Example:",         "\\begin{verbatim}", "type a = (A_A,A_E:=6);",
                           "  x := \\var{y};", "\\end{verbatim}",   "Done."}
            << "Example:\n\n    type a = (A_A,A_E:=6);\n      x := \\var{y};\n\nDone.";
        QTest::newRow("math dots") << QStringList{"classes/interfaces/$\\ldots$)"} << "classes/interfaces/...)";
        QTest::newRow("dollar as text") << QStringList{"use $<id> here, the $ symbol"}
                                        << "use $<id> here, the $ symbol";
        QTest::newRow("verb") << QStringList{"\\verb*[global_symbol wrt ..gotpcrel]*"}
                              << "[global_symbol wrt ..gotpcrel]";
        QTest::newRow("quotes") << QStringList{"the ``...'' parameter"} << "the \"...\" parameter";
        QTest::newRow("groups") << QStringList{"\\var{a{b}c} and {\\{\\$ENDIF\\}}"} << "abc and {$ENDIF}";
        QTest::newRow("unknown commands") << QStringList{"\\emph{very} \\newcommand important"} << "very important";
        QTest::newRow("unclosed group") << QStringList{"\\var{abc"} << "abc";
        QTest::newRow("command without braces")
            << QStringList{"sections \\var(protected) and"} << "sections (protected) and";
        QTest::newRow("forced space, lone backslash") << QStringList{"a.k.a.\\ mangled \\"} << "a.k.a. mangled \\";
        QTest::newRow("description and sections vanish")
            << QStringList{"\\section{Parser}", "\\begin{description}", "text", "\\end{description}"} << "text";
        QTest::newRow("unclosed verbatim") << QStringList{"\\begin{verbatim}", "x := 1;"} << "    x := 1;";
        QTest::newRow("nothing") << QStringList{"", "  "} << "";
        QTest::newRow("blanks at an argument's ends go")
            << QStringList{"a\\var{ x }b \\seeo{ Fx } {\\emph{ }} c"} << "axb -Fx c";
        QTest::newRow("verb ends with its group") << QStringList{"\\var{\\verb|a}b|"} << "ab|";
    }
    // A message file may nest groups as deep as it likes: read without
    // recursion, in time and memory linear in the text (a recursive reader
    // overflowed the stack and copied the rest at each level).
    void deeplyNestedGroups()
    {
        constexpr int kDepth = 300000;
        QString closed = QString(QStringLiteral("\\x{a")).repeated(kDepth) + QString(kDepth, QLatin1Char('}'));
        QCOMPARE(plainTextFromLatex({closed}), QString(kDepth, QLatin1Char('a')));
        const QString unclosed = QString(QStringLiteral("{\\x{ ")).repeated(kDepth) + QStringLiteral("b");
        QCOMPARE(plainTextFromLatex({unclosed}), QStringLiteral("b"));
    }
    void latexToText()
    {
        QFETCH(QStringList, latex);
        QTEST(plainTextFromLatex(latex), "text");
    }

    // The installed compiler's own file, read as the catalogue reads it.
    void realMessageFile()
    {
        // The pointer belongs to the catalogue and is not null here, because initTestCase() fails
        // otherwise.
        const CompilerMessageFile *file = m_catalogue.compilerMessages();
        QVERIFY(m_catalogue.messageFile().endsWith(QStringLiteral("/msg/errore.msg")));
        // Free Pascal 3.2.2's file: 1,028 messages have "%" lines after
        // them, and for 3 of them these only close a section.
        const bool known = m_catalogue.messageFile().contains(QStringLiteral("/3.2.2/"));
        // The exact counts hold for that one release, so they are checked just when its version is
        // part of the path. 1,028 messages with "%" lines less the 3 without real text give 1,025.
        if (known) {
            QCOMPARE(file->count(), 1104);
            QCOMPARE(file->explainedCount(), 1025);
        }
        // Numbers as the compiler prints them; names with capitals.
        QCOMPARE(file->name(3203), QStringLiteral("parser_e_illegal_expression"));
        QCOMPARE(file->text(5000), QStringLiteral("Identifier not found \"$1\""));
        QVERIFY(file->name(0).isEmpty());
        // The message is looked up by name, not by a fixed number. Unused numbers are harmless in
        // this walk because they answer with an empty name, as number 0 does above.
        bool capitals = false;
        for (int number = 1; number < 20000 && !capitals; ++number)
            capitals = file->name(number) == QLatin1String("sym_w_wrong_C_pack");
        QVERIFY(capitals);
        // A section's heading is nobody's explanation.
        QVERIFY(file->explanation(1027).startsWith(QStringLiteral("When the -vt switch is used")));
        QVERIFY(!file->explanation(1027).contains(QStringLiteral("Scanner")));
        // One message that exercises the whole conversion: joined lines, a verbatim block set
        // apart by empty lines, and unescaped underscores in the text after it.
        QCOMPARE(file->explanation(3031),
                 QStringLiteral("Free Pascal allows enumeration constructions as in C. Examine the following two "
                                "declarations:\n\n    type a = (A_A,A_B,A_E:=6,A_UAS:=200);\n    type a = "
                                "(A_A,A_B,A_E:=6,A_UAS:=4);\n\nThe second declaration would produce an error. "
                                "A_UAS needs to have a value higher than A_E, i.e. at least 7."));
        // No markup is left in any explanation outside its verbatim blocks.
        int explained = 0;
        for (int number = 1; number < 20000; ++number) {
            const QString text = file->explanation(number);
            explained += text.isEmpty() ? 0 : 1;
            for (const QString &line : text.split(QLatin1Char('\n'))) {
                // Four leading spaces mark a verbatim line, where a backslash is legitimate
                // content.
                if (line.startsWith(QStringLiteral("    ")))
                    continue;
                // After C++ and regular expression escaping this means one backslash followed by a
                // letter, the start of a LaTeX command. Being static, it is compiled once and not
                // for every line.
                static const QRegularExpression markup(QStringLiteral("\\\\[A-Za-z]"));
                QVERIFY2(!markup.match(line).hasMatch(), qPrintable(QString::number(number) + ": " + line));
            }
        }
        // The walk over 1 to 19999 must find as many texts as the file reports. A message counted
        // as explained whose text came out empty, or whose number lay beyond the range, would show
        // up here.
        QCOMPARE(explained, file->explainedCount());
    }

    // A missing, unreadable or damaged file gives no explanation and no crash;
    // what can be read of a cut file still counts.
    void damagedMessageFiles_data()
    {
        // A null QByteArray and an empty one are different values: QByteArray() leaves the file
        // out, QByteArray("") writes a file of zero bytes.
        QTest::addColumn<QByteArray>("content"); // null: no file at all
        QTest::addColumn<int>("count");

        QTest::newRow("missing") << QByteArray() << 0;
        QTest::newRow("empty") << QByteArray("") << 0;
        // The length 17 is given because the data contains zero bytes, at which a plain C string
        // would end. The literal is split after \x7f since the E of ELF is a hex digit and would
        // otherwise be read as part of the escape.
        QTest::newRow("binary") << QByteArray("\x7f"
                                              "ELF\x02\x01\x01\0\0\0\xff\xfe=\n%%\x80",
                                              17)
                                << 0;
        // The text opened by "[" is never closed, so the lines after it belong to it and b_e_y is
        // not counted. a_e_x, complete before the cut, is the one message left.
        QTest::newRow("cut in a multi-line text") << QByteArray("a_e_x=01000_E_X\n% one\noption_logo=11023_[\n"
                                                                "b_e_y=01001_E_Y\n% two\n")
                                                  << 1;
        QTest::newRow("cut in a list and a group")
            << QByteArray("a_e_x=01000_E_X\n% \\begin{itemize}\n% \\item \\var{abc\n") << 1;
        // None of the four lines yields a message: a hexadecimal number, no number at all, the
        // number zero, and a line whose parts after the number are in lower case.
        QTest::newRow("numbers that are none") << QByteArray("a=0x10_E_X\nb=_E_Y\nc=00000_E_Z\nd=12_e_lower\n") << 0;
        QTest::newRow("long line") << QByteArray("a_e_x=01000_E_") + QByteArray(1 << 20, 'x') + "\n" << 1;
        // The first line is valid and 16 bytes long, so the content exceeds the limit by 16 bytes.
        // The expected count of 0 shows that such a file is refused as a whole and not read up to
        // the limit.
        QTest::newRow("too large") << QByteArray("a_e_x=01000_E_X\n")
                                          + QByteArray(int(CompilerMessageFile::kMaxBytes), '#')
                                   << 0;
    }
    void damagedMessageFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, count);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lib/msg/errore.msg"));
        if (!content.isNull())
            QVERIFY(writeFileBytes(path, content));
        CompilerMessageFile file;
        // load() reports success exactly when at least one message was read, so a readable file
        // without messages counts as a failure.
        QCOMPARE(file.load(path), count > 0);
        QCOMPARE(file.count(), count);
        // 1000 is the number of a_e_x in the rows that expect a message. The file writes it as
        // 01000, which is decimal despite the leading zero.
        if (count > 0)
            QVERIFY(!file.explanation(1000).contains(QLatin1Char('\\')));

        // Through the catalogue: a compiler whose file is damaged explains
        // nothing itself; the learners' explanations still answer.
        const QString binary = dir.filePath(QStringLiteral("lib/ppcx64"));
        QVERIFY(writeFileBytes(binary, "not run"));
        ExplanationCatalogue catalogue;
        QVERIFY(waitForCompiler(catalogue, fakeCompiler(dir.path(), "3.2.2", binary.toUtf8())));
        if (count == 0) {
            QCOMPARE(catalogue.compilerMessages(), nullptr);
            QCOMPARE(catalogue.messageFile(), QString());
        }
        // The damaged files that can still be read hold no message 1018, and the learners' file
        // has nothing for it either, so the result is None in every row.
        QCOMPARE(catalogue.explain(1018, u"Compilation aborted").source, Source::None);
        QCOMPARE(catalogue.explain(5000, u"Identifier not found \"y\"").source, Source::Learner);
    }

    // The search asks the compiler and ends in every case: no answer, a
    // compiler that cannot start, or one that hangs (it is ended).
    void messageFileSearch_data()
    {
        QTest::addColumn<QByteArray>("script"); // empty: no compiler there
        QTest::newRow("missing compiler") << QByteArray();
        QTest::newRow("no version") << QByteArray("#!/bin/sh\necho 'no such option'\n");
        QTest::newRow("failing") << QByteArray("#!/bin/sh\nexit 1\n");
        // The shell writes its process number and is then replaced by sleep through exec, which
        // keeps that number. The .pid file therefore names the very process the finder has to end.
        QTest::newRow("hanging") << QByteArray("#!/bin/sh\necho $$ > \"$0.pid\"\nexec sleep 60\n");
    }
    void messageFileSearch()
    {
        QFETCH(QByteArray, script);
        QTemporaryDir dir;
        const QString compiler = dir.filePath(QStringLiteral("fpc"));
        if (!script.isEmpty()) {
            QVERIFY(writeFileBytes(compiler, script));
            QFile::setPermissions(compiler, QFile::permissions(compiler) | QFile::ExeOwner);
        }
        MessageFileFinder finder;
        // Half a second is far below the 60 seconds of the hanging script, so that row can finish
        // in time only through the timeout.
        finder.setTimeout(500);
        QSignalSpy finished(&finder, &MessageFileFinder::finished);
        finder.start(compiler);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
        // The signal carries the compiler that was asked and then the message file found. An empty
        // second value means that the search ended without one, whatever the reason.
        QCOMPARE(finished.first().at(0).toString(), compiler);
        QCOMPARE(finished.first().at(1).toString(), QString());
        QVERIFY(!finder.isRunning());
        const QByteArray pid = readFileBytes(compiler + QStringLiteral(".pid")).trimmed();
        // Signal 0 is not delivered; kill() just tells whether the process exists. It is asked
        // repeatedly because an ended child still counts as existing until its parent has
        // collected it.
        if (!pid.isEmpty()) // the hung compiler does not run on
            QTRY_VERIFY_WITH_TIMEOUT(::kill(pid.toInt(), 0) != 0, 5000);
    }

    // Another compiler asked for while the first one still answers: the
    // first one's end, even as it is ended, is no answer about the second.
    void searchRestartedForAnotherCompiler()
    {
        QTemporaryDir dir;
        QVERIFY(writeFileBytes(dir.filePath("lib/msg/errore.msg"), "a_e_x=01000_E_X\n"));
        QVERIFY(writeFileBytes(dir.filePath("lib/ppc"), ""));
        // The first tells its version at once and then takes its time.
        const QString slow = dir.filePath("slow/fpc");
        QVERIFY(writeFileBytes(slow, "#!/bin/sh\necho \"$1\" >> \"$0.log\"\ncase \"$1\" in\n  -iV) echo 3.2.2;;\n"
                                     "  *) exec sleep 60;;\nesac\n"));
        QFile::setPermissions(slow, QFile::permissions(slow) | QFile::ExeOwner);
        QVERIFY(QDir().mkpath(dir.filePath("quick")));
        const QString quick = fakeCompiler(dir.filePath("quick"), "3.2.2", dir.filePath("lib/ppc").toUtf8());
        for (int round = 0; round < 20; ++round) {
            MessageFileFinder finder;
            QSignalSpy finished(&finder, &MessageFileFinder::finished);
            QFile::remove(slow + ".log");
            finder.start(slow);
            QTRY_COMPARE(readFileBytes(slow + ".log"), QByteArray("-iV\n-PB\n"));
            finder.start(quick);
            QVERIFY(finished.wait(10000));
            QCOMPARE(finished.first().at(0).toString(), quick);
            QCOMPARE(finished.first().at(1).toString(), dir.filePath("lib/msg/errore.msg"));
        }
    }

    void messageFileBesideTheCompiler()
    {
        QTemporaryDir dir;
        // Debian: a link in bin to the binary in its versioned folder.
        QVERIFY(writeFileBytes(dir.filePath("lib/fpc/9.9.9/msg/errore.msg"), "a_e_x=01000_E_X\n"));
        QVERIFY(writeFileBytes(dir.filePath("lib/fpc/9.9.9/ppcx64"), ""));
        QVERIFY(QDir().mkpath(dir.filePath("bin")));
        QVERIFY(QFile::link(dir.filePath("lib/fpc/9.9.9/ppcx64"), dir.filePath("bin/ppcx64")));
        QCOMPARE(MessageFileFinder::messageFileFor(dir.filePath("bin/ppcx64"), "9.9.9"),
                 dir.filePath("lib/fpc/9.9.9/msg/errore.msg"));
        // A copy of the binary in bin: found from the version.
        QVERIFY(QFile::remove(dir.filePath("bin/ppcx64")));
        // An ordinary file has no link to follow and there is no msg folder beside bin, so the
        // path has to be built from the version: bin/ppcx64 with 9.9.9 leads to lib/fpc/9.9.9/msg.
        // With 1.0.0 no such folder exists and the answer is empty.
        QVERIFY(writeFileBytes(dir.filePath("bin/ppcx64"), ""));
        QCOMPARE(MessageFileFinder::messageFileFor(dir.filePath("bin/ppcx64"), "9.9.9"),
                 dir.filePath("lib/fpc/9.9.9/msg/errore.msg"));
        QCOMPARE(MessageFileFinder::messageFileFor(dir.filePath("bin/ppcx64"), "1.0.0"), QString());
    }

    // The catalogue asks a compiler once; the same compiler again costs no
    // process and changes nothing.
    void compilerAskedOnce()
    {
        QTemporaryDir dir;
        QVERIFY(writeFileBytes(dir.filePath("lib/msg/errore.msg"), "a_e_x=01000_E_X\n% Explained.\n"));
        QVERIFY(writeFileBytes(dir.filePath("lib/ppc"), ""));
        const QString compiler = fakeCompiler(dir.path(), "3.2.2", dir.filePath("lib/ppc").toUtf8());
        ExplanationCatalogue catalogue;
        QVERIFY(waitForCompiler(catalogue, compiler));
        // The extra parentheses keep the macro from taking the comma inside the braces as the end
        // of its argument.
        QCOMPARE(catalogue.explain(1000, u"X"), (Explanation{Source::Compiler, QStringLiteral("Explained.")}));
        // Created after the first search, so it counts just what the second useCompiler() sends.
        QSignalSpy changed(&catalogue, &ExplanationCatalogue::compilerMessagesChanged);
        catalogue.useCompiler(compiler);
        QVERIFY(!catalogue.searching());
        QCOMPARE(changed.count(), 0);
        // The log shows the order of the questions, version before binary. A second search would
        // have added its own lines.
        QCOMPARE(readFileBytes(compiler + QStringLiteral(".log")), QByteArray("-iV\n-PB\n"));
    }

    void patterns_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("words");
        QTest::addColumn<bool>("matches");
        // The message that most rows are matched against. A pattern has to cover all of it, so
        // "Incompatible types" without a star fails, while a star stands for any run of
        // characters, including none.
        const QString got = QStringLiteral("Incompatible types: got \"Double\" expected \"SmallInt\"");
        QTest::newRow("exact") << got << got << true;
        QTest::newRow("case ignored") << got.toUpper() << got << true;
        QTest::newRow("star at the end") << "Incompatible types: got \"Double\" expected \"*\"" << got << true;
        QTest::newRow("other argument") << "Incompatible types: got \"Real\" expected \"*\"" << got << false;
        QTest::newRow("stars inside") << "*got \"*\" expected \"Small*\"" << got << true;
        QTest::newRow("star for nothing") << "Incompatible*types: got \"Double\" expected \"SmallInt\"*" << got << true;
        QTest::newRow("only a prefix") << "Incompatible types" << got << false;
        // The parts around a star may not share characters: "ab" and "ba" need four, and "aba" has
        // three, although it starts with one and ends with the other.
        QTest::newRow("parts overlapping") << "ab*ba"
                                           << "aba" << false;
        QTest::newRow("star alone") << "*"
                                    << "" << true;
    }
    void patterns()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, words);
        QTEST(LearnerExplanations::matches(pattern, words), "matches");
    }

    // The file a teacher writes: heads sharing a text, specific before
    // general, comments, and slips that cost only their own explanation.
    void learnerFileFormat()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("explanations.txt");
        QVERIFY(writeFileBytes(path, "# comment\r\n"
                                     "text before any head is no explanation\n"
                                     "== compiler 4001: Incompatible types: got \"Double\" expected \"*\"\n"
                                     "== compiler 4001: Incompatible types: got \"Real\" expected \"*\"\r\n"
                                     "\n"
                                     "Use div.\r\n"
                                     "# not shown\n"
                                     "    #13 indented stays\n"
                                     "\n"
                                     "== compiler 4001\n"
                                     "Types differ.\n"
                                     "== compilr 3203\n"
                                     "== compiler 3203 Illegal\n"
                                     "Lost with its heads.\n"
                                     "== runtime 200\n"
                                     "== runtime 217: EDivByZero:*\n"
                                     "Division by zero.\n"
                                     "== compiler 5000\n"));
        LearnerExplanations file;
        QVERIFY(file.load(path));
        using T = LearnerExplanations::Topic;
        // The comment line between the two vanishes without leaving a gap, and empty lines at both
        // ends of the text are dropped. "#13" stays because a "#" starts a comment just at the
        // beginning of a line.
        const QString div = QStringLiteral("Use div.\n    #13 indented stays");
        QCOMPARE(file.find(T::Compiler, 4001, u"Incompatible types: got \"Double\" expected \"LongInt\""), div);
        QCOMPARE(file.find(T::Compiler, 4001, u"Incompatible types: got \"Real\" expected \"Byte\""), div);
        // "Char" fits neither of the two specific heads, so the general head 4001 further down
        // answers.
        QCOMPARE(file.find(T::Compiler, 4001, u"Incompatible types: got \"Char\" expected \"Byte\""),
                 QStringLiteral("Types differ."));
        // Both heads above the text are faulty, so the text has no number to belong to and is
        // dropped. It must not be added to "Types differ." before it.
        QCOMPARE(file.find(T::Compiler, 3203, u"Illegal expression"), QString());
        QCOMPARE(file.find(T::Runtime, 200, {}), QStringLiteral("Division by zero."));
        QCOMPARE(file.find(T::Runtime, 217, u"EDivByZero: Division by zero"), QStringLiteral("Division by zero."));
        // Number 217 has just the head for EDivByZero and no general one, so another exception
        // gets an empty text.
        QCOMPARE(file.find(T::Runtime, 217, u"ERangeError: Range check error"), QString());
        // Compiler messages and runtime errors are numbered separately: 200 exists as a runtime
        // error and must not answer for the compiler.
        QCOMPARE(file.find(T::Compiler, 200, {}), QString());
        QCOMPARE(file.find(T::Compiler, 5000, u"x"), QString());
        // Texts are counted, not heads: the two heads for "Use div." make one explanation, "Types
        // differ." is the second and "Division by zero." the third.
        QCOMPARE(file.count(), 3);
        // A number is listed once however many heads it has, and 5000 is missing because no text
        // follows its head.
        QCOMPARE(file.numbers(T::Compiler), (QList<int>{4001}));
        QCOMPARE(file.numbers(T::Runtime), (QList<int>{200, 217}));
        QCOMPARE(file.problems(), (QStringList{"line 12: not a head line: == compilr 3203",
                                               "line 13: not a head line: == compiler 3203 "
                                               "Illegal",
                                               "line 18: no explanation follows"}));

        // A failed load also discards what was read before, so old explanations do not outlive the
        // file they came from.
        QVERIFY(!file.load(dir.filePath("missing.txt")));
        QCOMPARE(file.count(), 0);
    }

    // A mistake's explanation in the teacher's file: its head names the
    // mistake, its {fields} are filled from the learner's program, and, in
    // every explanation, the lines of a paragraph become one (the pane wraps
    // them) while code and the lines after a colon keep their own.
    void mistakeExplanations()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("explanations.txt");
        QVERIFY(writeFileBytes(path, "== mistake if-assign\n"
                                     "Write = to compare: {name} is\n"
                                     "not changed. Write:\n"
                                     "    {fix}\n"
                                     "and {unknown} stays.\n"
                                     "== mistake\n"
                                     "== mistake two words\n"
                                     "Lost.\n"
                                     "== runtime 200\n"
                                     "The program divided by\n"
                                     "zero. Check first:\n"
                                     "    if b <> 0 then\n"
                                     "== compiler 3203: Illegal expression\n"
                                     "The compiler could not\n"
                                     "read it.\n"));
        ExplanationCatalogue catalogue;
        QVERIFY(catalogue.loadLearnerFile(path));
        QCOMPARE(catalogue.learnerExplanations().problems().size(), 2);
        Diagnosis found;
        found.mistake = QStringLiteral("if-assign");
        found.fields = {{"name", "grade"}, {"fix", "if grade = 10 then"}};
        QCOMPARE(catalogue.mistakeText(found),
                 QStringLiteral("Write = to compare: grade is not changed. Write:\n    if grade = 10 then\n"
                                "and {unknown} stays."));
        found.mistake = QStringLiteral("not-written");
        QCOMPARE(catalogue.mistakeText(found), QString());
        // A runtime error's and a compiler message's explanation wrap the same
        // way (a line of the file is no line break in a narrow pane).
        QCOMPARE(catalogue.explainRuntimeError(200).text,
                 QStringLiteral("The program divided by zero. Check first:\n    if b <> 0 then"));
        QCOMPARE(catalogue.explain(3203, u"Illegal expression").text,
                 QStringLiteral("The compiler could not read it."));
    }

    // The learner's language: each entry its file translates is shown in that
    // language, found under the English head; any other stays English, even
    // where the language has a more general one; a head only the language's
    // file has (a teacher's own) comes first.
    void explanationsInTheLearnersLanguage()
    {
        QTemporaryDir dir;
        const QString english = dir.filePath("explanations.txt");
        const QString german = dir.filePath("explanations.de.txt");
        QVERIFY(writeFileBytes(english, "== compiler 4001: Incompatible types: got \"Double\" expected \"*\"\n"
                                        "Use div.\n"
                                        "== compiler 4001\n"
                                        "Types differ.\n"
                                        "== compiler 5000\n"
                                        "Unknown name.\n"
                                        "== runtime 200\n"
                                        "== runtime 201\n"
                                        "Zero or range.\n"
                                        "== mistake if-assign\n"
                                        "Write = to compare {name}.\n"));
        QVERIFY(writeFileBytes(german, "# Kommentar\n"
                                       "== COMPILER 4001\n"
                                       "Die Typen passen nicht.\n"
                                       "== compiler 5000: Identifier not found \"writln\"\n"
                                       "Schreib writeln.\n"
                                       "== runtime 201\n"
                                       "Bereich.\n"
                                       "== mistake if-assign\n"
                                       "Vergleiche {name} mit =.\n"
                                       "== compiler 1\n"));
        ExplanationCatalogue catalogue;
        QVERIFY(catalogue.loadLearnerFile(english, german));
        struct Case {
            LearnerExplanations::Topic topic;
            int number;
            const char16_t *words;
            QString text;
        };
        using T = LearnerExplanations::Topic;
        const Case cases[] = {
            {T::Compiler, 4001, u"Incompatible types: got \"Double\" expected \"Byte\"", "Use div."},
            {T::Compiler, 4001, u"Incompatible types: got \"Char\" expected \"Byte\"", "Die Typen passen nicht."},
            {T::Compiler, 5000, u"Identifier not found \"writln\"", "Schreib writeln."},
            {T::Compiler, 5000, u"Identifier not found \"y\"", "Unknown name."},
            {T::Runtime, 200, u"", "Zero or range."}, // its text is shared with 201, which is translated
            {T::Runtime, 201, u"", "Bereich."},
        };
        for (const Case &c : cases)
            QCOMPARE(catalogue.learnerExplanations().find(c.topic, c.number, c.words), c.text);
        Diagnosis found;
        found.mistake = QStringLiteral("if-assign");
        found.fields = {{"name", "x"}};
        QCOMPARE(catalogue.mistakeText(found), QStringLiteral("Vergleiche x mit =."));
        QCOMPARE(catalogue.learnerExplanations().count(), 7);

        // A language file that cannot be read leaves every entry English.
        QVERIFY(catalogue.loadLearnerFile(english, dir.filePath("explanations.ru.txt")));
        QCOMPARE(catalogue.explain(4001, u"Incompatible types: got \"Char\" expected \"Byte\"").text,
                 QStringLiteral("Types differ."));
        // The language's file is found beside the English one; a name that
        // could lead elsewhere is none.
        QCOMPARE(LearnerExplanations::defaultPath(QStringLiteral("en")), QString());
        QCOMPARE(LearnerExplanations::defaultPath(QStringLiteral("/x")), QString());
        QCOMPARE(LearnerExplanations::defaultPath(QStringLiteral("zz")), QString());
    }

    // The translations shipped: each reads without a slip, each entry stands
    // under a head of the English file (a head changed by a slip would never
    // be shown), and it uses only the {fields} its English entry is given.
    void shippedTranslations_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("German") << "de";
        QTest::newRow("Russian") << "ru";
    }
    void shippedTranslations()
    {
        QFETCH(QString, language);
        const QString path = LearnerExplanations::defaultPath(language);
        if (path.isEmpty())
            QSKIP("no explanations in this language yet");
        LearnerExplanations english;
        LearnerExplanations translated;
        QVERIFY(english.load(LearnerExplanations::defaultPath()) && translated.load(path));
        QCOMPARE(translated.problems(), QStringList());
        static const QRegularExpression field(QStringLiteral("\\{([A-Za-z]+)\\}"));
        const auto fieldsOf = [](const QString &text) {
            QSet<QString> names;
            for (QRegularExpressionMatchIterator it = field.globalMatch(text); it.hasNext();)
                names << it.next().captured(1);
            return names;
        };
        const QList<LearnerExplanations::Entry> originals = english.entries();
        QStringList unknownHeads;
        QStringList unknownFields;
        for (const LearnerExplanations::Entry &entry : translated.entries()) {
            const auto original = std::find_if(originals.cbegin(), originals.cend(), [&](const auto &o) {
                return o.topic == entry.topic && o.number == entry.number
                       && o.pattern.compare(entry.pattern, Qt::CaseInsensitive) == 0;
            });
            const QString head = QStringLiteral("%1 %2").arg(entry.number).arg(entry.pattern);
            if (original == originals.cend())
                unknownHeads << head;
            else if (!fieldsOf(original->text).contains(fieldsOf(entry.text)))
                unknownFields << head;
        }
        QVERIFY2(unknownHeads.isEmpty(), qPrintable(unknownHeads.join(QLatin1String(" | "))));
        QVERIFY2(unknownFields.isEmpty(), qPrintable(unknownFields.join(QLatin1String(" | "))));
    }

    // The file shipped with the program reads without a slip and explains
    // every runtime error a learner's program commonly ends with.
    void shippedFile()
    {
        const LearnerExplanations &file = m_catalogue.learnerExplanations();
        QCOMPARE(file.problems(), QStringList());
        QList<int> common{2, 3, 4, 5, 222, 227, 229, 231, 232};
        for (int code = 100; code <= 106; ++code)
            common << code;
        for (int code = 200; code <= 219; ++code)
            if (code < 208 || code > 209)
                common << code;
        const QList<int> runtime = file.numbers(LearnerExplanations::Topic::Runtime);
        for (int code : std::as_const(common))
            QVERIFY2(runtime.contains(code), qPrintable(QString::number(code)));
        // An exception of the SysUtils unit is explained as its runtime error.
        QCOMPARE(m_catalogue.explainRuntimeError(217, u"EDivByZero: Division by zero"),
                 m_catalogue.explainRuntimeError(200));
        QVERIFY(m_catalogue.explainRuntimeError(217, u"EFancy: whatever").text.contains(u"try ... except"));
        QCOMPARE(m_catalogue.explainRuntimeError(150).source, Source::None);
        // The pane keeps a line break after a colon (code or a list follows):
        // a sentence going on after one would show broken in two.
        QStringList broken;
        for (const LearnerExplanations::Entry &entry : file.entries()) {
            const QStringList lines = entry.text.split(QLatin1Char('\n'));
            for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
                const QString &next = lines.at(i + 1);
                if (lines.at(i).endsWith(QLatin1Char(':')) && !next.isEmpty()
                    && (next.at(0).isLower() || next.at(0) == QLatin1Char('{')))
                    broken << lines.at(i);
            }
        }
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join(QLatin1String(" | "))));
        qInfo("learners' explanations: %d, for %lld compiler message numbers and %lld runtime errors",
              int(file.count()), qlonglong(file.numbers(LearnerExplanations::Topic::Compiler).size()),
              qlonglong(runtime.size()));
    }

    // Real wrong programs through the real compiler with message numbers:
    // the first error's number and the explanation a learner sees for it.
    void firstErrorOfRealMistakes_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<int>("number");
        // The enum travels as an int and is compared as one at the end, so a failed comparison
        // prints both numbers.
        QTest::addColumn<int>("from"); // Explanation::Source
        QTest::addColumn<QString>("phrase");
        for (const WrongProgram &p : wrongPrograms())
            QTest::newRow(p.name) << p.source() << p.number << int(p.from) << QString::fromUtf8(p.phrase);
    }
    void firstErrorOfRealMistakes()
    {
        QFETCH(QByteArray, source);
        QFETCH(int, number);
        QFETCH(int, from);
        QFETCH(QString, phrase);

        QTemporaryDir dir;
        QVERIFY(writeFileBytes(dir.filePath("p.pas"), source));
        QProcess fpc;
        // The source is passed by its bare name, so the compiler has to run in the folder that
        // holds it. Files it writes there go away with the temporary folder.
        fpc.setWorkingDirectory(dir.path());
        fpc.setProcessChannelMode(QProcess::MergedChannels);
        // -vq makes the compiler print the message numbers, without which the parsed message could
        // not be matched to an explanation.
        fpc.start(m_compiler, {QStringLiteral("-vq"), QStringLiteral("p.pas")});
        QVERIFY(fpc.waitForFinished(60000));
        const QString output = QString::fromUtf8(fpc.readAll());
        QVERIFY2(fpc.exitCode() != 0, qPrintable(output));

        CompilerMessage first;
        for (const QString &line : output.split(QLatin1Char('\n'))) {
            CompilerMessage message;
            // Lines that are no compiler message are passed over, and so are warnings, hints and
            // notes, which may come before the first error.
            if (parseCompilerMessage(line, message)
                && (message.kind == CompilerMessage::Kind::Error || message.kind == CompilerMessage::Kind::Fatal)) {
                first = message;
                // What the message window shows of it: no number.
                QVERIFY(!withoutMessageNumber(line).contains(QStringLiteral("(%1)").arg(number)));
                // Explaining the raw line and explaining the parsed message are two ways to the
                // same answer and must not drift apart.
                QCOMPARE(m_catalogue.explainLine(line), m_catalogue.explain(message));
                // Later errors are often mere consequences of the first, so they are not looked
                // at.
                break;
            }
        }
        // The number is still 0 if no error line was recognised; the whole output is then shown to
        // tell why.
        QVERIFY2(first.number != 0, qPrintable(output));
        QCOMPARE(first.number, number);
        const Explanation explanation = m_catalogue.explain(first);
        QCOMPARE(int(explanation.source), from);
        QVERIFY2(explanation.text.contains(phrase), qPrintable(explanation.text));
    }

private:
    // Declared before the catalogue and so destroyed after it: the folder, which may be in use by
    // the compiler set up in initTestCase(), outlives the object working with that compiler.
    QTemporaryDir m_spare;
    QString m_compiler;
    ExplanationCatalogue m_catalogue;
};

// Supplies main() with a QCoreApplication, which gives the waits and process signals their event
// loop without needing a display.
QTEST_GUILESS_MAIN(TestExplanations)
#include "test_explanations.moc"
