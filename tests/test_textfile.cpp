#include "platform/TextFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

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
        QTest::newRow("latin1") << QByteArray("caf\xE9\n\xFF\xFE end\n");
        QTest::newRow("nul bytes") << QByteArray("a\0b\nc\0", 6);
        QTest::newRow("long line") << QByteArray(300000, 'x');
        QTest::newRow("no final break") << QByteArray("end.");
        QTest::newRow("empty") << QByteArray();
    }
    void roundTripKeepsBytes()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath("f.pas");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();

        QByteArray utf8;
        TextFileFormat fmt;
        QString error;
        QVERIFY(readTextFile(path, utf8, fmt, error));
        QVERIFY(isValidUtf8(utf8.constData(), utf8.size()));
        QVERIFY(writeTextFile(path, utf8, fmt, error));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), bytes);
    }

    void latin1WithNewCharacterBecomesUtf8()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("f.pas");
        TextFileFormat fmt;
        fmt.latin1 = true;
        QString error;
        const QByteArray text = QString::fromUtf8("x := '\u20AC';").toUtf8();
        QVERIFY(writeTextFile(path, text, fmt, error));
        QVERIFY(!fmt.latin1);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), text);
    }

    void invalidUtf8Forms_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("valid");
        QTest::newRow("ascii") << QByteArray("abc") << true;
        QTest::newRow("2-byte") << QByteArray("\xC3\xA4") << true;
        QTest::newRow("4-byte") << QByteArray("\xF0\x9F\x98\x80") << true;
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
