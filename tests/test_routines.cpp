/*
 * Checks the Pascal tokenizer and the routine scanner by turning what they yield into flat strings
 * and comparing these with expected ones. The tokenizer is driven token by token until it runs
 * out, and each token is cut back out of the source by its offset and length. The scanner takes a
 * whole text at once and returns its routines in order of appearance. Token lines count from 0,
 * routine lines from 1, so the @ numbers of the two kinds of test differ by one for the same
 * place.
 */
#include "TestSupport.h"
#include "pascal/PascalTokenizer.h"
#include "pascal/RoutineScanner.h"

#include <QtTest>

namespace {
// Writes heading, depth and line in the form that the expected lists use, so a change here must be
// made in those strings too.
QString describe(const PascalRoutine &r)
{
    return QStringLiteral("%1 %2 @%3").arg(r.heading()).arg(r.depth).arg(r.line);
}
} // namespace

// Qt Test pairs a slot with its table by name: tokens() runs once for each row of tokens_data().
// Renaming only one of the two breaks the pair.
class TestRoutines : public QObject {
    Q_OBJECT
private slots:
    // Each kind of token with its edges: literals joined of quotes and
    // #codes, a quote left open, numbers in every base with fractions and
    // exponents but not range dots, comments of the three kinds and
    // directives (reported when asked), &words, lines counted across breaks.
    void tokens_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("tokens");
        QTest::newRow("words and symbols") << QByteArray("a:=b1+_c;") << "W:a S:: S:= W:b1 S:+ W:_c S:;";
        // An ampersand before a letter belongs to the word, before a digit to an octal number.
        QTest::newRow("ampersand word") << QByteArray("&begin &10") << "W:&begin N:&10";
        QTest::newRow("joined literal") << QByteArray("'it''s'#13#$0A'x' y") << "T:'it''s'#13#$0A'x' W:y";
        QTest::newRow("open quote ends at line end") << QByteArray("'abc\nx") << "T:'abc W:x@1";
        // The first dot of 1..10 must not be taken as a decimal point, and an e without digits
        // after it starts a word of its own.
        QTest::newRow("numbers") << QByteArray("12 1.5e-3 $FF %101 1..10 2e x")
                                 << "N:12 N:1.5e-3 N:$FF N:%101 N:1 S:. S:. N:10 N:2 W:e W:x";
        QTest::newRow("comments") << QByteArray("a{b}c(*d*)e//f\ng") << "W:a W:c W:e W:g@1";
        QTest::newRow("directives") << QByteArray("{$mode objfpc}(*$H+*)x") << "D:{$mode objfpc} D:(*$H+*) W:x";
        QTest::newRow("CR LF and CR") << QByteArray("a\r\nb\rc") << "W:a W:b@1 W:c@2";
    }
    void tokens()
    {
        QFETCH(QByteArray, text);
        PascalTokenizer tokenizer(text.constData(), int(text.size()));
        tokenizer.setReportDirectives(true);
        QStringList got;
        PascalToken t;
        while (tokenizer.next(t)) {
            // The kind's numeric value picks the letter, so the order of "WNTSD" must follow the
            // enum's.
            const char kind = "WNTSD"[int(t.kind)];
            // The token's text is filled in last: a number such as %101 would otherwise be read as
            // a place marker by a later arg().
            QString one = QStringLiteral("%1:%2").arg(kind).arg(QString::fromLatin1(text.mid(t.offset, t.length)));
            if (t.line > 0)
                one += QStringLiteral("@%1").arg(t.line);
            got.append(one);
        }
        QTEST(got.join(QLatin1Char(' ')), "tokens");
    }

    // A unit as the compiler's sources are written: only routines with a
    // body, in order, nested ones one level deeper; the interface's
    // declarations, class members, forward and external declarations,
    // procedural types and "procedure" in comments and strings are none.
    void routinesOfAUnit()
    {
        const QByteArray text = readFileBytes(sourceDir() + QStringLiteral("/tests/fixtures/shapes.pp"));
        QVERIFY(!text.isEmpty());
        // The line is searched for by lineStart instead of being written down, so the fixture can
        // gain or lose lines without a change to this table.
        struct Expected {
            const char *heading;
            int depth;
            const char *lineStart;
        };
        // The order counts, as whole lists are compared: a routine stands before those nested in
        // it, as Describe (0), Add (1), Trim (2).
        const Expected expected[] = {
            {"constructor TShape.Create(const AName: string)", 0, "constructor TShape.Create"},
            {"destructor TShape.Destroy", 0, "destructor TShape.Destroy"},
            {"procedure TShape.SetName(const AValue: string)", 0, "procedure TShape.SetName"},
            {"class function TShape.Kind: string", 0, "class function TShape.Kind"},
            {"function TCircle.Area: Double", 0, "function TCircle.Area"},
            {"function Compare(const A, B: TShape): Integer", 0, "function Compare"},
            {"function Sign(Value: Double): Integer", 1, "function Sign"},
            {"operator +(const A, B: TVec): TVec", 0, "operator +"},
            {"procedure Describe(Shape: TShape; out Text: string)", 0, "procedure Describe"},
            {"procedure Add(const S: string)", 1, "procedure Add"},
            {"procedure Trim", 2, "procedure Trim"},
            {"procedure Later(N: Integer)", 0, "procedure Later"},
            {"function FastAdd(A, B: LongInt): LongInt", 0, "function FastAdd"},
        };
        QStringList want;
        for (const Expected &e : expected) {
            // Declarations (interface, forward) come first in the text: the
            // heading with the body is the last line that starts so.
            int line = -1;
            const QList<QByteArray> lines = text.split('\n');
            for (int i = 0; i < lines.size(); ++i)
                if (lines[i].trimmed().startsWith(e.lineStart))
                    line = i + 1;
            // A heading that is not found leaves -1, and the failure then names it.
            QVERIFY2(line > 0, e.lineStart);
            want << QStringLiteral("%1 %2 @%3").arg(QLatin1String(e.heading)).arg(e.depth).arg(line);
        }
        QStringList got;
        for (const PascalRoutine &r : scanRoutines(text))
            got << describe(r);
        QCOMPARE(got, want);
    }

    // Programs, and what a learner leaves half written.
    void routinesOfSmallSources_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("routines"); // "heading depth @line"

        QTest::newRow("program with a routine") << QByteArray(
            "program P;\nprocedure Hello;\nbegin\n  WriteLn('procedure X;');\nend;\n\nbegin\n  Hello;\nend.\n")
                                                << QStringList{"procedure Hello 0 @2"};
        // The break and the indent inside the parameter list shrink to one blank, and the line is
        // that of the heading's first word.
        QTest::newRow("CR LF lines and a heading over two lines")
            << QByteArray("program P;\r\n\r\nfunction Max(A,\r\n  B: Integer): Integer;\r\nbegin\r\nend;\r\nbegin end.")
            << QStringList{"function Max(A, B: Integer): Integer 0 @3"};
        // Two begins are still open when B comes, so B counts as part of A's body and is not
        // listed.
        QTest::newRow("a body not closed yet")
            << QByteArray("program P;\nprocedure A;\nbegin\n  if x then\n  begin\nprocedure B;\nbegin end;")
            << QStringList{"procedure A 0 @2"};
        QTest::newRow("a heading without a body yet")
            << QByteArray("program P;\nprocedure A(X: Integer);\n") << QStringList{"procedure A(X: Integer) 0 @2"};
        QTest::newRow("directives between heading and body")
            << QByteArray("procedure A; inline; overload;\nvar I: Integer;\nbegin end;\nprocedure B; begin end;")
            << QStringList{"procedure A 0 @1", "procedure B 0 @4"};
        // If the scanner waited for an end after these types, it would take procedure A for a
        // member and miss it.
        QTest::newRow("a type declaring no members has no end") << QByteArray(
            "type\n  EOops = class(Exception);\n  TFwd = class;\n  IFoo = interface;\nprocedure A;\nbegin end;")
                                                                << QStringList{"procedure A 0 @5"};
        QTest::newRow("unterminated string and comment")
            << QByteArray("procedure A;\nbegin\n  s := 'no end;\nend;\nprocedure B; begin end;\n{ procedure C;")
            << QStringList{"procedure A 0 @1", "procedure B 0 @5"};
    }
    void routinesOfSmallSources()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, routines);
        QStringList got;
        for (const PascalRoutine &r : scanRoutines(text))
            got << describe(r);
        QCOMPARE(got, routines);
    }
};

QTEST_GUILESS_MAIN(TestRoutines)
#include "test_routines.moc"
