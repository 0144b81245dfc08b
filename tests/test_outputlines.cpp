// The compact store behind the message window: lines spread over many
// blocks must come back byte for byte, be found, and be rewritten in place.
#include "process/OutputLines.h"

#include <QtTest>

namespace {
// A line whose length and bytes vary with its number (up to ~200 bytes).
QByteArray lineFor(int i) { return "line " + QByteArray::number(i) + ' ' + QByteArray(i % 197, char('a' + i % 26)); }
} // namespace

class TestOutputLines : public QObject {
    Q_OBJECT
private slots:
    void manyBlocksKeepEveryLine()
    {
        OutputLines lines;
        const int n = 150000; // about 15 MB: several blocks
        qsizetype total = 0;
        int longest = 0;
        for (int i = 0; i < n; ++i) {
            lines.append(lineFor(i));
            total += lineFor(i).size();
            if (lineFor(i).size() > lineFor(longest).size())
                longest = i;
        }
        QCOMPARE(lines.count(), n);
        QCOMPARE(lines.byteSize(), total);
        int wrong = 0;
        for (int i = 0; i < n; ++i)
            wrong += lines.bytes(i) != lineFor(i);
        QCOMPARE(wrong, 0);
        QCOMPARE(lines.longestRow(), longest);

        // Found in any block, from any row on.
        QCOMPARE(lines.findRow("line 149999 "), 149999);
        QCOMPARE(lines.findRow("line 77 "), 77);
        QCOMPARE(lines.findRow("line 77 ", 78), -1);
        QCOMPARE(lines.findRow("line 100000 ", 99000), 100000);
        // Never across the end of a line.
        QCOMPARE(lines.findRow("a\nline"), -1);
        QCOMPARE(lines.findRow(lineFor(3).right(2) + "line 4"), -1);
    }

    void rewritingTheLastLine()
    {
        OutputLines lines;
        for (int i = 0; i < 40000; ++i)
            lines.append(lineFor(i));
        // Grows past what its block has left: it moves, the others stay.
        const QByteArray big(5 << 20, 'z');
        lines.replaceLast(big);
        QCOMPARE(lines.count(), 40000);
        QCOMPARE(lines.bytes(39999), big);
        QCOMPARE(lines.bytes(39998), lineFor(39998));
        QCOMPARE(lines.longestRow(), 39999);
        lines.replaceLast("short");
        lines.append("after");
        QCOMPARE(lines.bytes(39999), QByteArray("short"));
        QCOMPARE(lines.bytes(40000), QByteArray("after"));
        QCOMPARE(lines.findRow("after"), 40000);
        qsizetype total = 0;
        for (int i = 0; i < lines.count(); ++i)
            total += lines.bytes(i).size();
        QCOMPARE(lines.byteSize(), total);

        lines.clear();
        QVERIFY(lines.isEmpty());
        lines.replaceLast("first");
        QCOMPARE(lines.texts(), QStringList{"first"});
    }

    void decodesForDisplay()
    {
        QCOMPARE(OutputLines::decode(QByteArray("a\0b\xff", 4)), QStringLiteral("a\u2400b\uFFFD"));
        QCOMPARE(OutputLines::decode("Za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87"), QStringLiteral("Zażółć"));
    }
};

QTEST_GUILESS_MAIN(TestOutputLines)
#include "test_outputlines.moc"
