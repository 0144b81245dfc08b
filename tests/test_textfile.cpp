/*
 * Checks how a file's bytes become the text an editor holds and turn back into the same bytes.
 * Decoding yields two results that belong together: the editor's bytes, mostly UTF-8, and a
 * TextFileFormat whose flags record mark, encoding and line breaks; encoding needs both to rebuild
 * the file. Some tests go through real files in a temporary folder, others call the decoder and
 * encoder in memory. The UTF-8 validity check has a table of its own.
 */
#include "TestSupport.h"

#include "files/TextFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// UTF-16 code units as they are, unpaired surrogates too.
QString units(std::initializer_list<char16_t> list)
{
    QString s;
    for (char16_t u : list)
        s += QChar(u);
    return s;
}
} // namespace

// QtTest runs the private slots; one ending in _data fills the table for its namesake, which then
// runs once per row. A failed check returns from the slot at once, so later steps may rely on
// earlier ones.
class TestTextFile : public QObject {
    Q_OBJECT
private slots:
    void roundTripKeepsBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("utf8 lf") << QByteArray("program a;\nbegin\nend.\n");
        QTest::newRow("utf8 crlf") << QByteArray("a\r\nb\r\n");
        QTest::newRow("bom") << QByteArray("\xEF\xBB\xBF"
                                           "x := 'ä';\r\n");
        // The literal is split because a hex escape swallows the hex digits after it: \xBFcaf
        // would be one number too large for a char.
        QTest::newRow("bom, then bytes that are not utf-8") << QByteArray("\xEF\xBB\xBF"
                                                                          "caf\xE9\n");
        QTest::newRow("latin1") << QByteArray("caf\xE9\n\xFF\xFE end\n");
        QTest::newRow("utf8 with stray bytes") << QByteArray("caf\xC3\xA9 \xE9 \x80\xC3\n");
        QTest::newRow("nul bytes") << QByteArray("a\0b\nc\0", 6);
        QTest::newRow("long line") << QByteArray(300000, 'x');
        QTest::newRow("no final break") << QByteArray("end.");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("utf-16 le") << utf16(QString::fromUtf8("x := 'ä€😀';\r\n"), false);
        QTest::newRow("utf-16 be") << utf16(QString::fromUtf8("x := 'ä€😀';\n"), true);
        QTest::newRow("utf-16, lone surrogates") << utf16(units({'a', 0xD800, 'b', 0xDC00, 0xDFFF, 0xD800}), false);
        // Five bytes: the mark, one whole unit 61 00, then a single 62 that is half a unit and
        // must not get lost. The length is given because a bare literal would end at its zero
        // byte.
        QTest::newRow("utf-16 mark, odd length") << QByteArray("\xFF\xFE"
                                                               "a\0b",
                                                               5);
        // The UTF-32 mark FF FE 00 00 begins with the UTF-16 one, so these bytes also read as the
        // UTF-16 units 0, a, 0.
        QTest::newRow("utf-32 le") << QByteArray("\xFF\xFE\0\0a\0\0\0", 8);
    }
    void roundTripKeepsBytes()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath("f.pas");
        QVERIFY(writeFileBytes(path, bytes));
        QByteArray editorBytes;
        TextFileFormat fmt;
        QString error;
        QVERIFY(readTextFile(path, editorBytes, fmt, error));
        QVERIFY(writeTextFile(path, editorBytes, fmt, error));
        QCOMPARE(readFileBytes(path), bytes);
    }

    // A file of megabytes is read into memory that asks for huge pages
    // before the bytes land in it: one page fault per 2 MB, not per 4 KB.
    void bigFileIsReadIntoHugePages()
    {
#ifdef __SANITIZE_ADDRESS__
        QSKIP("AddressSanitizer's allocator stands in for malloc's");
#endif
        if (readFileBytes(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled")).contains("[never]"))
            QSKIP("transparent huge pages are off");
        // Kilobytes of huge pages in this process, summed over its mappings by the kernel. 14 is
        // the length of the label, so "AnonHugePages:  4096 kB" gives 4096; -1 means the label is
        // absent.
        const auto hugeKb = [] {
            const QByteArray rollup = readFileBytes(QStringLiteral("/proc/self/smaps_rollup"));
            const qsizetype at = rollup.indexOf("AnonHugePages:");
            return at < 0 ? -1 : rollup.mid(at + 14).trimmed().split(' ').first().toLongLong();
        };
        QTemporaryDir dir;
        const QString path = dir.filePath("big.pas");
        QVERIFY(writeFileBytes(path, QByteArray(7 * 1024 * 1024, 'x')));
        // Measured after the write, when the temporary 7 MB array is already destroyed.
        const qint64 before = hugeKb();
        QVERIFY(before >= 0);
        QByteArray editorBytes;
        TextFileFormat fmt;
        QString error;
        QVERIFY(readTextFile(path, editorBytes, fmt, error));
        QCOMPARE(editorBytes.size(), 7 * 1024 * 1024);
        // editorBytes is still alive here, so its pages count. One huge page, 2048 kB, is enough;
        // 7 MB covers at least two aligned 2 MB stretches wherever it starts.
        QVERIFY2(hugeKb() >= before + 2048, readFileBytes(QStringLiteral("/proc/self/smaps_rollup")).constData());
    }

    // What the editor holds for a file, and the format it is written back in.
    void decodes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("editorBytes");
        // The names stand in the order in which decodes() tests them. Line feeds have no flag, so
        // the empty string stands for UTF-8 without a mark and without CR breaks.
        QTest::addColumn<QString>("format"); // the flags that are set
        QTest::newRow("ascii") << QByteArray("a\r\nb") << QByteArray("a\r\nb") << "crlf";
        QTest::newRow("no utf-8 at all: latin-1")
            << QByteArray("caf\xE9\rx") << QByteArray("caf\xC3\xA9\rx") << "latin1 cr";
        QTest::newRow("one utf-8 character: utf-8, stray bytes kept")
            << QByteArray("\xE9 \xC3\xA9") << QByteArray("\xE9 \xC3\xA9") << "";
        QTest::newRow("utf-8 mark before bytes that are not utf-8")
            << QByteArray("\xEF\xBB\xBF\xE9") << QByteArray("\xE9") << "bom";
        QTest::newRow("utf-16 le") << utf16(QString::fromUtf8("é😀\n"), false)
                                   << QByteArray("\xC3\xA9\xF0\x9F\x98\x80\n") << "bom utf16";
        QTest::newRow("utf-16 be") << utf16(QString::fromUtf8("é\r\n"), true) << QByteArray("\xC3\xA9\r\n")
                                   << "bom utf16 bigEndian crlf";
        // D800 goes into the three-byte pattern as ED A0 80. Strict UTF-8 forbids that form, as
        // invalidUtf8Forms shows, so editor bytes need not pass isValidUtf8.
        QTest::newRow("utf-16 lone surrogate")
            << utf16(units({0xD800}), false) << QByteArray("\xED\xA0\x80") << "bom utf16";
    }
    void decodes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, editorBytes);
        QFETCH(QString, format);
        QByteArray decoded;
        TextFileFormat fmt;
        decodeTextFile(bytes, decoded, fmt);
        QCOMPARE(decoded, editorBytes);
        QStringList flags;
        // The first pair spells out its type, which the bare braces after it take over. The order
        // must match the strings in the rows.
        for (auto [set, name] : {std::pair{fmt.bom, "bom"},
                                 {fmt.latin1, "latin1"},
                                 {fmt.utf16, "utf16"},
                                 {fmt.bigEndian, "bigEndian"},
                                 {fmt.crlf, "crlf"},
                                 {fmt.cr, "cr"}})
            if (set)
                flags << name;
        QCOMPARE(flags.join(' '), format);
    }

    // An edit changes only its own bytes: the file's other characters, the
    // stray bytes among them, go back as they were (no double encoding).
    void editChangesOnlyItsBytes()
    {
        // The proper pair C3 A9 makes this UTF-8 with a stray E9, not Latin-1, so the euro sign
        // fits. Were E9 converted on the way, it would come back as C3 A9.
        const QByteArray file("caf\xC3\xA9 \xE9\n");
        QByteArray editorBytes;
        TextFileFormat fmt;
        decodeTextFile(file, editorBytes, fmt);
        editorBytes.prepend("\xE2\x82\xAC"); // a typed euro sign
        QVERIFY(fitsTextFormat(editorBytes, fmt));
        QCOMPARE(encodeTextFile(editorBytes, fmt), "\xE2\x82\xAC" + file);
    }

    // A Latin-1 file cannot take a character past U+00FF: the write is
    // refused, the old file stays; converted, the whole text is UTF-8.
    void latin1FileRefusesOtherCharacters()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("f.pas");
        QVERIFY(writeFileBytes(path, "caf\xE9"));
        QByteArray editorBytes;
        TextFileFormat fmt;
        QString error;
        QVERIFY(readTextFile(path, editorBytes, fmt, error));
        QVERIFY(fmt.latin1);
        QVERIFY(fitsTextFormat(editorBytes + "\xC3\xBF", fmt)); // ÿ is Latin-1
        editorBytes += "\xE2\x82\xAC";
        QVERIFY(!fitsTextFormat(editorBytes, fmt));
        QVERIFY(!writeTextFile(path, editorBytes, fmt, error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(readFileBytes(path), QByteArray("caf\xE9"));
        // Clearing the flag is the whole conversion: the editor already holds é as C3 A9, and now
        // those bytes are written as they are.
        fmt.latin1 = false;
        QVERIFY(writeTextFile(path, editorBytes, fmt, error));
        QCOMPARE(readFileBytes(path), QByteArray("caf\xC3\xA9\xE2\x82\xAC"));
    }

    void invalidUtf8Forms_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("valid");
        QTest::newRow("ascii") << QByteArray("abc") << true;
        QTest::newRow("2-byte") << QByteArray("\xC3\xA4") << true;
        QTest::newRow("4-byte") << QByteArray("\xF0\x9F\x98\x80") << true;
        // C0 AF would carry the value 2F, a slash, which has a one-byte form; E0 80 AF below is
        // the same value in three bytes.
        QTest::newRow("overlong") << QByteArray("\xC0\xAF") << false;
        QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << false;
        QTest::newRow("truncated") << QByteArray("\xE2\x82") << false;
        QTest::newRow("lone continuation") << QByteArray("\x80") << false;
        QTest::newRow("overlong 3-byte") << QByteArray("\xE0\x80\xAF") << false;
        QTest::newRow("beyond U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << false;
        QTest::newRow("5-byte form") << QByteArray("\xF8\x88\x80\x80\x80") << false;
        QTest::newRow("zero byte") << QByteArray("a\0b", 3) << true;
        // Far into a long text, where a vectorised check works in blocks.
        QTest::newRow("bad byte after long ASCII")
            << QByteArray(1000, 'a') + "\xC3\xA4" + QByteArray(1000, 'b') + "\xFF" + QByteArray(100, 'c') << false;
        // One piece is 1006 bytes, 14 more than a multiple of 16, so the multi-byte characters
        // shift within a 16-byte block from piece to piece, and some four-byte ones cross its
        // edge.
        QTest::newRow("long valid mix") << (QByteArray(1000, 'a') + "\xC3\xA4\xF0\x9F\x98\x80").repeated(50) << true;
    }
    void invalidUtf8Forms()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, valid);
        QCOMPARE(isValidUtf8(bytes.constData(), bytes.size()), valid);
    }
};

QTEST_GUILESS_MAIN(TestTextFile)
#include "test_textfile.moc"
