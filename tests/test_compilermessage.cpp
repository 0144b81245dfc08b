// Reading a line of compiler output: its place, its kind and the message
// number the compiler adds with -vq, and the line as the user sees it.
#include "build/CompilerMessage.h"

#include <QtTest>

// Feeds fixed lines of compiler output to the free functions parseCompilerMessage,
// findMessageNumber and withoutMessageNumber and compares the results with tables of expected
// values. Qt Test fills each table from the slot ending in _data before it runs the slot of the
// same name once per row. A row streams its values in the order its columns were added, so the two
// must change together. The first table is about place and kind, the second about the message
// number and what remains without it. The fields of a parsed message are compared only in rows
// that expect a place.
class TestCompilerMessage : public QObject {
    Q_OBJECT
private slots:
    // Every message that names a place leads there, whatever the file's
    // name holds; the rest name none.
    void parseCompilerMessage_data()
    {
        using K = CompilerMessage::Kind;
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("placed");
        // Holds the enumerator cast to int, as the test slot casts the parsed kind. Rows with
        // placed false put zeros and empty strings here and in the later columns, and these are
        // not compared.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::newRow("error") << "unit1.pas(7,3) Error: Identifier not found \"x\"" << true << int(K::Error)
                               << "unit1.pas" << 7 << 3 << "Error: Identifier not found \"x\"";
        QTest::newRow("fatal without column") << "unit1.pas(10) Fatal: There were 1 errors" << true << int(K::Fatal)
                                              << "unit1.pas" << 10 << 0 << "Fatal: There were 1 errors";
        QTest::newRow("warning") << "p.pas(5,7) Warning: Variable \"a\" does not seem to be initialized" << true
                                 << int(K::Warning) << "p.pas" << 5 << 7
                                 << "Warning: Variable \"a\" does not seem to be initialized";
        QTest::newRow("hint") << "p.pas(1,1) Hint: Start of reading" << true << int(K::Hint) << "p.pas" << 1 << 1
                              << "Hint: Start of reading";
        QTest::newRow("note") << "p.pas(3,5) Note: Local variable \"b\" not used" << true << int(K::Note) << "p.pas"
                              << 3 << 5 << "Note: Local variable \"b\" not used";
        // The compiler writes the kind's word in its messages' language: a
        // numbered message's kind comes from its number.
        QTest::newRow("German error") << "t.pas(4,3) Fehler: (5000) Bezeichner \"y\" nicht gefunden" << true
                                      << int(K::Error) << "t.pas" << 4 << 3 << "Fehler: Bezeichner \"y\" nicht gefunden";
        // The kind's label can hold a blank, so it ends at its colon and not at the first blank.
        // Number 10026 makes it Fatal, and only "(10026) " disappears from the text.
        QTest::newRow("German fatal, two words") << "t.pas(6) Fataler Fehler: (10026) Es traten 1 Fehler auf" << true
                                                 << int(K::Fatal) << "t.pas" << 6 << 0
                                                 << "Fataler Fehler: Es traten 1 Fehler auf";
        // Only the first colon ends the label. The one before the final x belongs to the words and
        // stays.
        QTest::newRow("German note, colon in the words")
            << "w.pas(2,5) Anmerkung: (5025) Lokale Variable nicht verwendet: x" << true << int(K::Note) << "w.pas" << 2
            << 5 << "Anmerkung: Lokale Variable nicht verwendet: x";
        QTest::newRow("Russian error") << "t.pas(4,3) Ошибка: (5000) Идентификатоp \"y\" не найден" << true
                                       << int(K::Error) << "t.pas" << 4 << 3 << "Ошибка: Идентификатоp \"y\" не найден";
        QTest::newRow("Russian warning") << "t.pas(5,7) Предупреждение: (5037) Переменная \"a\"" << true
                                         << int(K::Warning) << "t.pas" << 5 << 7 << "Предупреждение: Переменная \"a\"";
        QTest::newRow("Russian hint") << "t.pas(1,10) Подсказка: (5024) Параметр \"b\" не используется" << true
                                      << int(K::Hint) << "t.pas" << 1 << 10
                                      << "Подсказка: Параметр \"b\" не используется";
        // Number and word disagree here, and the number wins: 5025 gives Note, while the text
        // still says Error.
        QTest::newRow("number over the English word") << "t.pas(2,5) Error: (5025) Local variable" << true
                                                      << int(K::Note) << "t.pas" << 2 << 5 << "Error: Local variable";
        // A number that gives no kind falls back to the word, Hint. It is cut from the text all
        // the same.
        QTest::newRow("unknown number, English word") << "t.pas(2,5) Hint: (99999) x" << true << int(K::Hint)
                                                      << "t.pas" << 2 << 5 << "Hint: x";
        // With neither a number nor an English word there is nothing to tell the kind from, so the
        // line is refused although (4,3) is well formed.
        QTest::newRow("translated word without a number") << "t.pas(4,3) Fehler: Bezeichner" << false << 0 << ""
                                                          << 0 << 0 << "";
        // The folder's (1,2) looks like a place too, but no kind follows it. The place is (12,5),
        // and everything before it is the file name.
        QTest::newRow("absolute path with blanks, parentheses, commas")
            << "/home/a (1,2)/my prog (2).pas(12,5) Error: y" << true << int(K::Error)
            << "/home/a (1,2)/my prog (2).pas" << 12 << 5 << "Error: y";
        QTest::newRow("a place in the text does not count")
            << "p.pas(4,2) Note: see q.pas(9,9) Error: z" << true << int(K::Note) << "p.pas" << 4 << 2
            << "Note: see q.pas(9,9) Error: z";
        QTest::newRow("UTF-8 name") << "żółw.pas(2,4) Error: y" << true << int(K::Error) << "żółw.pas" << 2 << 4
                                    << "Error: y";
        QTest::newRow("no position") << "Fatal: Compilation aborted" << false << 0 << "" << 0 << 0 << "";
        // Place and kind are valid, but a message without a file name leads nowhere.
        QTest::newRow("no file") << "(3,1) Error: y" << false << 0 << "" << 0 << 0 << "";
        QTest::newRow("other kind") << "p.pas(3,1) Debug: y" << false << 0 << "" << 0 << 0 << "";
        QTest::newRow("lower case kind") << "p.pas(3,1) error: y" << false << 0 << "" << 0 << 0 << "";
        QTest::newRow("line 0") << "p.pas(0,1) Error: y" << false << 0 << "" << 0 << 0 << "";
        // Only digits are accepted. QString::toInt would read "+7" as 7, so a successful
        // conversion alone is not enough.
        QTest::newRow("signed line") << "p.pas(+7,1) Error: y" << false << 0 << "" << 0 << 0 << "";
        QTest::newRow("not a number") << "p.pas(x,1) Error: y" << false << 0 << "" << 0 << 0 << "";
        // The column may be left out only together with its comma: (10) is a place, (3,) is not.
        QTest::newRow("empty column") << "p.pas(3,) Error: y" << false << 0 << "" << 0 << 0 << "";
        // The value does not fit a 32-bit int, so the line must be refused and not lead to a
        // wrapped line number.
        QTest::newRow("huge line") << "p.pas(99999999999,1) Error: y" << false << 0 << "" << 0 << 0 << "";
        QTest::newRow("runner's line") << "Debug: (readcount = 12), ExecTime = 3.000 ms" << false << 0 << "" << 0 << 0
                                       << "";
    }
    void parseCompilerMessage()
    {
        QFETCH(QString, entry);
        QFETCH(bool, placed);
        CompilerMessage message;
        // The leading :: is needed: inside the class the plain name finds this slot, which takes
        // no arguments.
        QCOMPARE(::parseCompilerMessage(entry, message), placed);
        if (!placed)
            return;
        QTEST(int(message.kind), "kind");
        QTEST(message.file, "file");
        QTEST(message.line, "line");
        QTEST(message.column, "column");
        QTEST(message.text, "text");
    }
    // With -vq the number stands between the kind and the words; it is read
    // from there and nowhere else, and the text keeps everything but it.
    void messageNumbers_data()
    {
        QTest::addColumn<QString>("entry");
        // 0 stands for a line without a message number.
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("shown"); // withoutMessageNumber
        QTest::addColumn<QString>("text");  // of a placed message; empty when it names no place
        // The text without the kind's label and colon.
        QTest::addColumn<QString>("words");

        QTest::newRow("error") << "t.pas(4,3) Error: (5000) Identifier not found \"y\"" << 5000
                               << "t.pas(4,3) Error: Identifier not found \"y\""
                               << "Error: Identifier not found \"y\""
                               << "Identifier not found \"y\"";
        QTest::newRow("fatal without column")
            << "t.pas(7) Fatal: (10026) There were 2 errors compiling module, stopping" << 10026
            << "t.pas(7) Fatal: There were 2 errors compiling module, stopping"
            << "Fatal: There were 2 errors compiling module, stopping"
            << "There were 2 errors compiling module, stopping";
        // The number is read as decimal despite its leading zero: 3203. Read as octal it would be
        // 1667.
        QTest::newRow("number with leading zero")
            << "t.pas(4,8) Error: (03203) Illegal expression" << 3203 << "t.pas(4,8) Error: Illegal expression"
            << "Error: Illegal expression"
            << "Illegal expression";
        // The "(2) " in the folder has the form of a number, digits in parentheses and a blank,
        // but does not follow a kind's label, so it stays in the shown line.
        QTest::newRow("parentheses in the file name")
            << "/my (2) dir/p (1).pas(3,1) Warning: (5037) Variable \"a\" does not seem to be initialized" << 5037
            << "/my (2) dir/p (1).pas(3,1) Warning: Variable \"a\" does not seem to be initialized"
            << "Warning: Variable \"a\" does not seem to be initialized"
            << "Variable \"a\" does not seem to be initialized";
        QTest::newRow("kind without place")
            << "Fatal: (1018) Compilation aborted" << 1018 << "Fatal: Compilation aborted"
            << ""
            << "";
        // The label need not be a known word for its number to be found, even where no place
        // precedes it.
        QTest::newRow("translated kind without place")
            << "Fataler Fehler: (1018) Übersetzen abgebrochen" << 1018 << "Fataler Fehler: Übersetzen abgebrochen"
            << ""
            << "";
        QTest::newRow("translated words")
            << "t.pas(4,3) Ошибка: (5000) Идентификатоp \"y\" не найден" << 5000
            << "t.pas(4,3) Ошибка: Идентификатоp \"y\" не найден" << "Ошибка: Идентификатоp \"y\" не найден"
            << "Идентификатоp \"y\" не найден";
        // The number may also open the line. The blank after it goes with it, so the shown line
        // starts at "Compiling".
        QTest::newRow("neither place nor kind") << "(3104) Compiling t.pas" << 3104 << "Compiling t.pas"
                                                << ""
                                                << "";
        QTest::newRow("without a number")
            << "t.pas(4,3) Error: Identifier not found \"y\"" << 0 << "t.pas(4,3) Error: Identifier not found \"y\""
            << "Error: Identifier not found \"y\""
            << "Identifier not found \"y\"";
        QTest::newRow("a number later in the words")
            << "t.pas(4,3) Error: see (5000) there" << 0 << "t.pas(4,3) Error: see (5000) there"
            << "Error: see (5000) there"
            << "see (5000) there";
        // The blank after the parenthesis is part of the form. Without it the number reads as 0
        // and nothing is cut.
        QTest::newRow("no blank after the number") << "t.pas(4,3) Error: (5000)x" << 0 << "t.pas(4,3) Error: (5000)x"
                                                   << "Error: (5000)x"
                                                   << "(5000)x";
        QTest::newRow("not digits") << "t.pas(4,3) Error: (50a0) x" << 0 << "t.pas(4,3) Error: (50a0) x"
                                    << "Error: (50a0) x"
                                    << "(50a0) x";
        QTest::newRow("driver's line") << "Error: /usr/bin/ppcx64 returned an error exitcode" << 0
                                       << "Error: /usr/bin/ppcx64 returned an error exitcode"
                                       << ""
                                       << "";
        // A parenthesis directly after a label and colon is not enough; its content must be
        // digits.
        QTest::newRow("runner's line") << "Debug: (readcount = 12), ExecTime = 3.000 ms" << 0
                                       << "Debug: (readcount = 12), ExecTime = 3.000 ms"
                                       << ""
                                       << "";
    }
    void messageNumbers()
    {
        QFETCH(QString, entry);
        QFETCH(int, number);
        QFETCH(QString, shown);
        QFETCH(QString, text);

        QCOMPARE(findMessageNumber(entry).number, number);
        QCOMPARE(withoutMessageNumber(entry), shown);
        CompilerMessage message;
        // An empty text column doubles as the expectation that the line names no place, so these
        // rows check only the number and the shown line.
        QCOMPARE(::parseCompilerMessage(entry, message), !text.isEmpty());
        if (text.isEmpty())
            return;
        // The parser must report the same number as findMessageNumber does for the whole line.
        QCOMPARE(message.number, number);
        QCOMPARE(message.text, text);
        QTEST(message.words().toString(), "words");
    }
};

// Nothing here needs a window, so the main function creates no GUI application and the test runs
// without a display.
QTEST_GUILESS_MAIN(TestCompilerMessage)
#include "test_compilermessage.moc"
