// Text files through a real page: opened, edited and saved, a file comes back
// byte for byte (encoding, byte-order mark, line breaks, NUL bytes, very long
// lines); a file without the mark gains exactly the two banner lines.
#include "ProgramFixture.h"
#include "TestSupport.h"

#include "pages/CommandModule.h"
#include "pages/PageDocument.h"
#include "pages/PageInterfaces.h"
#include "pages/PageWindow.h"
#include "platform/EditorControl.h"
#include "shell/Workbench.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The two lines a Pascal file without the mark receives, in its line breaks.
QByteArray banner(const QByteArray &eol)
{
    return PageDocument::bannerLine("x.pas").toLatin1() + eol + PageDocument::separatorLine("x.pas").toLatin1() + eol;
}

const QByteArray kBom("\xEF\xBB\xBF");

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
    Workbench *m = nullptr;
};

QTEST_MAIN(TestTextPages)
#include "test_textpages.moc"
