// Text files through a real page: opened, edited and saved, a file comes back
// byte for byte (encoding, byte-order mark, line breaks, NUL bytes, very long
// lines); a file without the mark gains exactly the two banner lines.
#include "ProgramFixture.h"
#include "TestSupport.h"

#include "pages/Colourings.h"
#include "pages/PageInterfaces.h"
#include "pages/PageWindow.h"
#include "editor/EditorControl.h"
#include "app/MainWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The two lines a Pascal file without the mark receives, in its line breaks.
QByteArray banner(const QByteArray &eol)
{
    const Colourings colourings;
    return PageFile::bannerLine("x.pas", &colourings).toLatin1() + eol
           + PageFile::separatorLine("x.pas", &colourings).toLatin1() + eol;
}

const QByteArray kBom("\xEF\xBB\xBF");

// Types text the keyboard of the test cannot (characters past Latin-1).
void typeText(QWidget *target, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

} // namespace

class TestTextPages : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        QDir::setCurrent(m_dir.path());
        m = m_program.start();
    }
    void cleanup() { m_program.stop(); }

    void savedFileKeepsItsBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray mark("{ Korvane IDE }");
        // Files that carry the mark come back unchanged.
        auto same = [](const char *name, const QByteArray &b) { QTest::newRow(name) << b << b; };
        same("cr lf", mark + "\r\nbegin\r\nend.\r\n");
        same("lf", mark + "\nbegin\nend.\n");
        same("cr", mark + "\rbegin\rend.\r");
        same("mixed breaks", mark + "\r\nbegin\nend.\r\n");
        same("no final break", mark + "\nend.");
        same("utf-8 with bom", kBom + mark + "\r\nx := '\xC3\xA4';\r\n");
        same("latin-1", mark + "\nx := 'caf\xE9 \xFF';\n");
        same("utf-8 with stray bytes", mark + "\nx := 'caf\xC3\xA9 \xE9 \x80';\n");
        same("utf-8 mark, then bytes that are not utf-8", kBom + mark + "\ncaf\xE9\n");
        same("utf-16 le", utf16(QString::fromUtf8(mark + "\r\nx := 'ä€😀';\r\n"), false));
        same("utf-16 be", utf16(QString::fromUtf8(mark + "\nx := 'ä';\n"), true));
        same("nul bytes", mark + QByteArray("\na\0b\n\0\n", 7));
        same("100,000-character line", mark + "\n" + QByteArray(100000, 'x') + "\nend.\n");
        // Files without it gain the banner, in their own line breaks.
        auto banned = [](const char *name, const QByteArray &b, const QByteArray &eol) {
            QTest::newRow(name) << b << banner(eol) + b;
        };
        banned("lf, no mark", "begin\nend.\n", "\n");
        banned("cr lf, no mark", "begin\r\nend.\r\n", "\r\n");
        banned("cr, no mark", "begin\rend.\r", "\r");
        banned("latin-1, no mark", "caf\xE9\n", "\n");
        banned("nul bytes, no mark", QByteArray("a\0b\n", 4), "\n");
        banned("empty", "", "\n");
        QTest::newRow("utf-8 with bom, no mark") << kBom + "x;\r\n" << kBom + banner("\r\n") + "x;\r\n";
        QTest::newRow("utf-16, no mark") << utf16(
            QString::fromUtf8("x := 'ä';\r\n"),
            false) << utf16(QString::fromLatin1(banner("\r\n")) + QString::fromUtf8("x := 'ä';\r\n"), false);
    }
    void savedFileKeepsItsBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, expected);
        const QString path = m_dir.filePath("f.pas");
        QVERIFY(writeFileBytes(path, bytes));
        m->openFileInPage(path);
        settle();
        PageWindow *form = ProgramFixture::pageWindow(0);
        QVERIFY(form);
        QVERIFY(!form->editor()->isModified());
        // An edit and its removal: the page is modified, the text the same.
        QWidget *area = form->editor()->textArea();
        QTest::keyClick(area, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClicks(area, "q");
        QTest::keyClick(area, Qt::Key_Backspace);
        QVERIFY(form->editor()->isModified());
        pressKey(area, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!form->editor()->isModified());
        QCOMPARE(readFileBytes(path), expected);
    }

    // A character typed into a file with stray bytes: only it is new; the
    // file's other characters are not encoded again.
    void editInMixedFileChangesOnlyTheEdit()
    {
        const QString path = m_dir.filePath("m.pas");
        const QByteArray bytes("{ Korvane IDE }\nx := 'caf\xC3\xA9 \xE9';\n");
        QVERIFY(writeFileBytes(path, bytes));
        m->openFileInPage(path);
        settle();
        PageWindow *form = ProgramFixture::pageWindow(0);
        QVERIFY(form);
        typeText(form->editor()->textArea(), QString::fromUtf8("€"));
        pressKey(form->editor()->textArea(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!form->editor()->isModified());
        QCOMPARE(readFileBytes(path), "\xE2\x82\xAC" + bytes);
    }

    // A Latin-1 file that gains a character Latin-1 cannot hold: the save
    // asks; Cancel keeps the file and the page modified, the conversion
    // writes the whole file as UTF-8 (and later saves ask no more).
    void latin1FileAsksBeforeConversion()
    {
        const QString path = m_dir.filePath("l.pas");
        const QByteArray bytes("{ Korvane IDE }\nx := 'caf\xE9';\n");
        QVERIFY(writeFileBytes(path, bytes));
        m->openFileInPage(path);
        settle();
        PageWindow *form = ProgramFixture::pageWindow(0);
        QWidget *area = form->editor()->textArea();
        typeText(area, QString::fromUtf8("€"));
        {
            ModalAnswerer watch(ModalAnswerer::clicking(QMessageBox::Cancel));
            pressKey(area, Qt::Key_S, Qt::ControlModifier);
            QCOMPARE(watch.texts.size(), 1); // the question, and no error after it
            QVERIFY(watch.texts.at(0).contains("\"l.pas\""));
        }
        QVERIFY(form->editor()->isModified());
        QCOMPARE(readFileBytes(path), bytes);
        {
            auto seen = whenModal([](QWidget *w) {
                auto *box = qobject_cast<QMessageBox *>(w);
                QCOMPARE(box->button(QMessageBox::Yes)->text(), QString("Convert to UTF-8"));
                box->button(QMessageBox::Yes)->click();
            });
            pressKey(area, Qt::Key_S, Qt::ControlModifier);
            QVERIFY(*seen);
        }
        QVERIFY(!form->editor()->isModified());
        const QByteArray utf8 = QString::fromLatin1(bytes).prepend(QString::fromUtf8("€")).toUtf8();
        QCOMPARE(readFileBytes(path), utf8);
        typeText(area, QString::fromUtf8("ł"));
        {
            ModalAnswerer watch(ModalAnswerer::clicking(QMessageBox::Cancel));
            pressKey(area, Qt::Key_S, Qt::ControlModifier);
            QCOMPARE(watch.texts, QStringList());
        }
        QCOMPARE(readFileBytes(path), QString::fromUtf8("€ł").toUtf8() + utf8.mid(3));
    }

    void typedLineBreakFollowsTheFile_data()
    {
        QTest::addColumn<QByteArray>("eol");
        QTest::newRow("lf") << QByteArray("\n");
        QTest::newRow("cr lf") << QByteArray("\r\n");
        QTest::newRow("cr") << QByteArray("\r");
    }
    void typedLineBreakFollowsTheFile()
    {
        QFETCH(QByteArray, eol);
        const QString path = m_dir.filePath("t.pas");
        const QByteArray bytes = "{ Korvane IDE }" + eol + "a" + eol;
        QVERIFY(writeFileBytes(path, bytes));
        m->openFileInPage(path);
        settle();
        QWidget *area = ProgramFixture::pageWindow(0)->editor()->textArea();
        QTest::keyClick(area, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(area, "b");
        QTest::keyClick(area, Qt::Key_Return);
        QTest::keyClicks(area, "c");
        pressKey(area, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(readFileBytes(path), bytes + "b" + eol + "c");
    }

    void newFileGetsLf()
    {
        m->actFileNew->trigger();
        settle();
        QWidget *area = ProgramFixture::activePageWindow()->editor()->textArea();
        QTest::keyClicks(area, "a");
        QTest::keyClick(area, Qt::Key_Return);
        QTest::keyClicks(area, "b");
        const QString path = m_dir.filePath("n.pas");
        auto dialog = answerFileDialog(path);
        pressKey(area, Qt::Key_S, Qt::ControlModifier); // an untitled page asks for the name
        QVERIFY(*dialog);
        QCOMPARE(readFileBytes(path), QByteArray("a\nb"));
    }

private:
    QTemporaryDir m_dir;
    ProgramFixture m_program;
    MainWindow *m = nullptr;
};

QTEST_MAIN(TestTextPages)
#include "test_textpages.moc"
