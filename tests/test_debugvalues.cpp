// Reading gdb's machine interface and turning its printing of values into
// what a Pascal learner reads.
#include "debugger/GdbType.h"
#include "debugger/mi/MiRecord.h"
#include "debugger/PascalExpression.h"
#include "debugger/PascalText.h"
#include "debugger/PrintedValue.h"
#include "debugger/SourceNames.h"

#include <QtTest>

class TestDebugValues : public QObject {
    Q_OBJECT
private slots:
    void readsMachineInterfaceLines_data();
    void readsMachineInterfaceLines();
    void readsNestedResults();
    void quotesArguments();
    void showsValuesAsPascal_data();
    void showsValuesAsPascal();
    void namesTypesAsPascal_data();
    void namesTypesAsPascal();
    void rewritesWatchesForGdb_data();
    void rewritesWatchesForGdb();
    void spellsNamesAsTheSource();
};

void TestDebugValues::readsMachineInterfaceLines_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("type");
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
    const QString shown = !record->streamText.isEmpty()      ? record->streamText
                          : record->results[u"msg"].isNone() ? record->results.string(u"value")
                                                             : record->results.string(u"msg");
    QCOMPARE(shown, text);
}

void TestDebugValues::readsNestedResults()
{
    const auto record = MiRecord::parse(
        R"(9^done,stack=[frame={level="0",func="AREA",line="33"},frame={level="1",func="main",line="51"}],)"
        R"(variables=[{name="W",arg="1",value="2"},{name="S",value="{}"}],ids=["1","2"],empty=[],none={})");
    QVERIFY(record);
    const QList<MiValue> frames = record->results[u"stack"].values();
    QCOMPARE(frames.size(), 2);
    QCOMPARE(frames.at(1).string(u"func"), QStringLiteral("main"));
    QCOMPARE(frames.at(1).string(u"line"), QStringLiteral("51"));
    const QList<MiValue> variables = record->results[u"variables"].values();
    QCOMPARE(variables.size(), 2);
    QCOMPARE(variables.at(0).string(u"arg"), QStringLiteral("1"));
    QCOMPARE(variables.at(1).string(u"value"), QStringLiteral("{}"));
    QCOMPARE(record->results[u"ids"].items().size(), 2);
    QVERIFY(record->results[u"empty"].values().isEmpty());
    QCOMPARE(record->results[u"none"].kind(), MiValue::Kind::Tuple);
    QVERIFY(record->results[u"missing"].isNone());
}

void TestDebugValues::quotesArguments()
{
    QCOMPARE(MiRecord::quote(QStringLiteral("/home/a b/\"q\"\\x.pas")), QByteArray(R"("/home/a b/\"q\"\\x.pas")"));
    // What is quoted reads back as it was.
    const QString odd = QString::fromUtf8("ünï \"c\" \\ \t end");
    const auto back = MiRecord::parse("1^done,value=" + MiRecord::quote(odd));
    QVERIFY(back);
    QCOMPARE(back->results.string(u"value"), odd);
}

void TestDebugValues::showsValuesAsPascal_data()
{
    QTest::addColumn<QString>("printed");
    QTest::addColumn<QString>("cType");
    QTest::addColumn<QString>("shown");

    QTest::newRow("integer") << "-42"
                             << "LONGINT"
                             << "-42";
    QTest::newRow("real") << "1.50000000000000000005e+300"
                          << "EXTENDED"
                          << "1.50000000000000000005e+300";
    QTest::newRow("boolean") << "false"
                             << "BOOLEAN"
                             << "False";
    QTest::newRow("char") << "81 'Q'"
                          << "CHAR"
                          << "'Q'";
    QTest::newRow("quote char") << "39 ''''"
                                << "CHAR"
                                << "''''";
    QTest::newRow("control char") << "10 #10"
                                  << "CHAR"
                                  << "#10";
    QTest::newRow("enumeration") << "GREEN"
                                 << "TCOLOUR"
                                 << "Green";
    QTest::newRow("set") << "[RED, BLUE]"
                         << "TCOLOURS"
                         << "[Red, Blue]";
    QTest::newRow("empty set") << "[]"
                               << "TCOLOURS"
                               << "[]";
    QTest::newRow("AnsiString") << "0x428028 'Hello'"
                                << "ANSISTRING"
                                << "'Hello'";
    QTest::newRow("AnsiString with a line end") << "0x428028 'a'#10'b'"
                                                << "ANSISTRING"
                                                << "'a'#10'b'";
    QTest::newRow("empty AnsiString") << "0x0"
                                      << "ANSISTRING"
                                      << "''";
    QTest::newRow("ShortString") << "'it''s'"
                                 << "struct ShortString"
                                 << "'it''s'";
    QTest::newRow("nil") << "0x0"
                         << "PINTEGER"
                         << "nil";
    QTest::newRow("address") << "0x7ffff7fe7040"
                             << "TREC *"
                             << "$7FFFF7FE7040";
    QTest::newRow("array") << "{[1] = 10, [2] = 20}"
                           << "LONGINT [2]"
                           << "(10, 20)";
    QTest::newRow("nested arrays") << "{[1] = {[1] = 11, [2] = 12}, [2] = {[1] = 21, [2] = 22}}"
                                   << "LONGINT [2][2]"
                                   << "((11, 12), (21, 22))";
    QTest::newRow("record") << "{X = 3, NAME = 'a, b}', T = 0x4280a8 'x', ARR = {[0] = 1}}"
                            << "TREC"
                            << "(X: 3; Name: 'a, b}'; T: 'x'; Arr: (1))";
    QTest::newRow("empty string field") << "{A = 1, T = 0x0}"
                                        << "TREC"
                                        << "(A: 1; T: '')";
    QTest::newRow("object with its base") << "{<TOBJECT> = {_vptr$TOBJECT = 0x433358}, NAME = 0x428050 'Rex', LEGS = 4}"
                                          << "TANIMAL"
                                          << "(Name: 'Rex'; Legs: 4)";
    QTest::newRow("elements cut short") << "{[0] = 1, [1] = 2...}"
                                        << "LONGINT [500]"
                                        << "(1, 2...)";
}

void TestDebugValues::showsValuesAsPascal()
{
    QFETCH(QString, printed);
    QFETCH(QString, cType);
    QFETCH(QString, shown);
    SourceNames names;
    names.readText(QStringLiteral("type TColour = (Red, Green, Blue); TRec = record X: Integer; Name: string; "
                                  "T: AnsiString; Arr: array of Byte; end; var Legs: Integer;"));
    const FieldTypeLookup fields = [](const QString &owner, const QString &field) {
        return owner == QLatin1String("TREC") && field == QLatin1String("T") ? QStringLiteral("ANSISTRING") : QString();
    };
    QCOMPARE(pascalValue(PrintedValue::parse(printed), cType, names, fields), shown);
}

void TestDebugValues::namesTypesAsPascal_data()
{
    QTest::addColumn<QString>("cType");
    QTest::addColumn<QString>("printed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("shape");

    using S = GdbType::Shape;
    QTest::newRow("plain") << "LONGINT"
                           << "1"
                           << "LongInt" << int(S::Plain);
    QTest::newRow("string") << "ANSISTRING"
                            << "0x0"
                            << "AnsiString" << int(S::String);
    QTest::newRow("short string") << "struct ShortString"
                                  << "''"
                                  << "ShortString" << int(S::ShortString);
    QTest::newRow("static array with its bounds") << "LONGINT [5]"
                                                  << "{[1] = 1, [2] = 2, [3] = 3, [4] = 4, [5] = 5}"
                                                  << "array[1..5] of LongInt" << int(S::StaticArray);
    QTest::newRow("two dimensions") << "LONGINT [2][2]"
                                    << "{[-1] = {[0] = 1, [1] = 2}, [0] = {[0] = 3, [1] = 4}}"
                                    << "array[-1..0, 0..1] of LongInt" << int(S::StaticArray);
    QTest::newRow("indexed by an enumeration") << "LONGINT [3]"
                                               << "{[RED] = 1, [GREEN] = 2, [BLUE] = 3}"
                                               << "array[Red..Blue] of LongInt" << int(S::StaticArray);
    QTest::newRow("dynamic array") << "TREC (*)[]"
                                   << "0x0"
                                   << "array of TRec" << int(S::DynamicArray);
    QTest::newRow("typed pointer") << "TREC *"
                                   << "0x0"
                                   << "^TRec" << int(S::Pointer);
}

void TestDebugValues::namesTypesAsPascal()
{
    QFETCH(QString, cType);
    QFETCH(QString, printed);
    QFETCH(QString, shown);
    QFETCH(int, shape);
    SourceNames names;
    names.readText(QStringLiteral("type TColour = (Red, Green, Blue); TRec = record end;"));
    const GdbType type = GdbType::parse(cType);
    const PrintedValue value = PrintedValue::parse(printed);
    QCOMPARE(int(type.shape()), shape);
    QCOMPARE(type.pascalName(names, &value), shown);
}

void TestDebugValues::rewritesWatchesForGdb_data()
{
    QTest::addColumn<QString>("watch");
    QTest::addColumn<QString>("forGdb");

    QTest::newRow("plain") << "Count + 1"
                           << "Count + 1";
    QTest::newRow("two indexes") << "M[2, 3]"
                                 << "M[2][3]";
    QTest::newRow("AnsiString from 1") << "S[1]"
                                       << "S[(1)-1]";
    QTest::newRow("AnsiString by expression") << "S[i + 1]"
                                              << "S[(i + 1)-1]";
    QTest::newRow("ShortString stays") << "Short[1]"
                                       << "Short[1]";
    QTest::newRow("dynamic array") << "D[2]"
                                   << "D^[2]";
    QTest::newRow("field of a record") << "R.T[1]"
                                       << "R.T[(1)-1]";
    QTest::newRow("field of an object") << "Pet.Marks[0]"
                                        << "Pet.Marks^[0]";
    QTest::newRow("string elements of a dynamic array") << "Words[1][2]"
                                                        << "Words^[1][(2)-1]";
    QTest::newRow("index in an index") << "M[D[0], 1]"
                                       << "M[D^[0]][1]";
    QTest::newRow("unknown stays") << "Other[1, 2]"
                                   << "Other[1][2]";
    QTest::newRow("quoted comma") << "Pos(',', S)"
                                  << "Pos(',', S)";
    QTest::newRow("unclosed") << "M[1"
                              << "M[1";
}

void TestDebugValues::rewritesWatchesForGdb()
{
    QFETCH(QString, watch);
    QFETCH(QString, forGdb);
    const QHash<QString, QString> variables = {
        {"M", "LONGINT [3][4]"}, {"S", "ANSISTRING"}, {"SHORT", "struct ShortString"}, {"D", "LONGINT (*)[]"},
        {"R", "TREC"},           {"PET", "TANIMAL"},  {"WORDS", "ANSISTRING (*)[]"},
    };
    const auto typeOfName = [&](const QString &name) { return variables.value(name); };
    const FieldTypeLookup fields = [](const QString &owner, const QString &field) {
        if (owner == QLatin1String("TREC") && field == QLatin1String("T"))
            return QStringLiteral("ANSISTRING");
        if (owner == QLatin1String("TANIMAL") && field == QLatin1String("MARKS"))
            return QStringLiteral("LONGINT (*)[]");
        return QString();
    };
    QCOMPARE(gdbExpression(watch, typeOfName, fields), forGdb);
}

void TestDebugValues::spellsNamesAsTheSource()
{
    SourceNames names;
    names.readText(QStringLiteral("program P; { COUNT in a comment } var Count: integer; s: AnsiString;\n"
                                  "// SPELL in a line comment\n begin writeln('COUNTER'); counter := 1; $FF; end."));
    QCOMPARE(names.spell(QStringLiteral("COUNT")), QStringLiteral("Count"));
    QCOMPARE(names.spell(QStringLiteral("COUNTER")), QStringLiteral("counter")); // not the string's
    QCOMPARE(names.spell(QStringLiteral("SPELL")), QStringLiteral("SPELL"));     // only in a comment
    QCOMPARE(names.spell(QStringLiteral("ANSISTRING")), QStringLiteral("AnsiString"));
    QCOMPARE(names.spell(QStringLiteral("LONGINT")), QStringLiteral("LongInt")); // a built-in type
    QCOMPARE(names.spellAll(QStringLiteral("[COUNT, S] 'COUNT'")), QStringLiteral("[Count, s] 'COUNT'"));
}

QTEST_GUILESS_MAIN(TestDebugValues)
#include "test_debugvalues.moc"
