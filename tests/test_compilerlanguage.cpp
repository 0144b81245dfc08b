// The compiler in the window's language: F9 passes the compiler's message
// file of that language, and its messages, whose kind's word is translated
// too, still lead to their places with the right marks (the kind comes
// from the message number).
#include "ProgramFixture.h"
#include "TestSupport.h"
#include "app/MainWindow.h"
#include "build/CompilerLanguage.h"
#include "build/CompilerMessage.h"
#include "editor/EditorControl.h"
#include "editor/EditorErrorLine.h"
#include "editor/EditorMessageMarks.h"
#include "explain/ExplanationCatalogue.h"
#include "pages/PageManager.h"
#include "pages/PageWindow.h"
#include "pages/messages/MessageLines.h"
#include "pages/messages/MessageList.h"

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
using Mark = EditorMessageMarks::Kind;
const QByteArray kBanner("// Korvane IDE ver. 1.0\n// ---\n");
// A warning on line 8 and a note on line 6 (it compiles).
const QByteArray kWarns(kBanner + "program marks;\nvar\n  a: integer;\n  b: integer;\nbegin\n  writeln(a);\nend.\n");
// An unknown identifier on line 6, column 3; the fatal end on line 8.
const QByteArray kError(kBanner + "program p;\nvar x: integer;\nbegin\n  y := 1;\nend.\n");

QStringList messages(PageWindow *form) { return form->messageList()->messageLines()->lines().texts(); }

// The first message line with this number, as the compiler wrote it.
QString lineWithNumber(PageWindow *form, int number)
{
    for (const QString &line : messages(form))
        if (findMessageNumber(line).number == number)
            return line;
    return {};
}
} // namespace

class TestCompilerLanguage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_shared.isValid());
        m_compilerFolder = compilerFolder(m_shared.filePath(QStringLiteral("program")));
        if (m_compilerFolder.isEmpty())
            QSKIP("no Free Pascal compiler");
    }
    void cleanup()
    {
        m_program.stop();
        QLocale::setDefault(QLocale::system());
        QDir::setCurrent(m_shared.path());
    }

    // The message file of each language lies beside the English one.
    void findsTheLanguagesFile_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("file"); // empty: no -Fr
        QTest::newRow("German") << "de" << "errordu.msg";
        QTest::newRow("Russian") << "ru" << "errorru.msg";
        QTest::newRow("English") << "en" << "";
        QTest::newRow("no such language") << "xx" << "";
    }
    void findsTheLanguagesFile()
    {
        QFETCH(QString, language);
        QFETCH(QString, file);
        QTemporaryDir dir;
        for (const char *name : {"errore.msg", "errordu.msg", "errorru.msg"})
            QVERIFY(writeFileBytes(dir.filePath(QString::fromLatin1(name)), "a_e_x=01000_E_X\n"));
        const QStringList expected = file.isEmpty() ? QStringList() : QStringList{"-Fr" + dir.filePath(file)};
        QCOMPARE(CompilerLanguage::arguments(dir.filePath("errore.msg"), language), expected);
        // A compiler that ships no such file, or none known yet: English.
        QVERIFY(CompilerLanguage::arguments(dir.filePath("missing/errore.msg"), language).isEmpty());
        QVERIFY(CompilerLanguage::arguments(QString(), language).isEmpty());
    }

    void compilesInTheWindowsLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("errorWord");
        QTest::addColumn<QString>("errorWords");
        QTest::addColumn<QString>("warningWord");
        QTest::newRow("German") << "de" << "Fehler: (5000) " << "Bezeichner \"y\" nicht gefunden" << "Warnung: (5037) ";
        QTest::newRow("Russian") << "ru" << "Ошибка: (5000) " << "\"y\" не найден" << "Внимание: (5037) ";
        QTest::newRow("English") << "C" << "Error: (5000) " << "Identifier not found \"y\"" << "Warning: (5037) ";
    }
    void compilesInTheWindowsLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, errorWord);
        QFETCH(QString, errorWords);
        QFETCH(QString, warningWord);
        QTemporaryDir work;
        QVERIFY(work.isValid());
        QDir::setCurrent(work.path());
        QLocale::setDefault(QLocale(language)); // as main() sets it for the chosen language
        MainWindow *m = m_program.start();
        m->setProgramFolder(m_compilerFolder);

        // Warnings and notes: marked, and the program built.
        const QString warns = work.filePath("marks.pas");
        QVERIFY(writeFileBytes(warns, kWarns));
        m->openFileInPage(warns);
        settle();
        PageWindow *form = ProgramFixture::activePageWindow();
        QVERIFY(form);
        // The compiler's files are known after the first compile.
        QCOMPARE(compileAndWait(form), 0);
        QTRY_VERIFY(!m->pageManager()->explanations()->searching());
        QVERIFY(!m->pageManager()->explanations()->messageFile().isEmpty());
        QCOMPARE(compileAndWait(form), 0);
        settle();
        EditorControl *ed = form->editor();
        QVERIFY2(lineWithNumber(form, 5037).contains(warningWord), qPrintable(messages(form).join('\n')));
        QCOMPARE(ed->messageMarks()->linesMarked(Mark::Warning), QList<int>{8});
        QCOMPARE(ed->messageMarks()->linesMarked(Mark::Hint), QList<int>{6}); // a note
        QVERIFY(ed->messageMarks()->linesMarked(Mark::Error).isEmpty());

        // An error: shown at its line and column, marked as one.
        QVERIFY(writeFileBytes(work.filePath("p.pas"), kError));
        m->openFileInPage(work.filePath("p.pas"));
        settle();
        form = ProgramFixture::activePageWindow();
        QVERIFY(compileAndWait(form) != 0);
        settle();
        const QString error = lineWithNumber(form, 5000);
        QVERIFY2(error.contains(errorWord) && error.contains(errorWords), qPrintable(messages(form).join('\n')));
        ed = form->editor();
        QCOMPARE(ed->errorLine()->line(), 6);
        QCOMPARE(ed->messageMarks()->linesMarked(Mark::Error), QList<int>{6});
        CompilerMessage message;
        QVERIFY(parseCompilerMessage(lineWithNumber(form, 10026), message));
        QCOMPARE(message.kind, CompilerMessage::Kind::Fatal);
        QCOMPARE(message.line, 8);
    }

private:
    QTemporaryDir m_shared;
    QString m_compilerFolder;
    ProgramFixture m_program;
};

QTEST_MAIN(TestCompilerLanguage)
#include "test_compilerlanguage.moc"
