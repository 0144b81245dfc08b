// The compiler in the window's language: F9 passes the compiler's message
// file of that language, and its messages, whose kind's word is translated
// too, still lead to their places with the right marks (the kind comes
// from the message number).
#include "ProgramFixture.h"
#include "TestSupport.h"
#include "app/MainWindow.h"
#include "build/BuildContext.h"
#include "build/CompileJob.h"
#include "build/CompilerLanguage.h"
#include "build/CompilerMessage.h"
#include "editor/EditorControl.h"
#include "editor/EditorErrorLine.h"
#include "editor/EditorMessageMarks.h"
#include "explain/CompilerMessageFile.h"
#include "explain/ExplanationCatalogue.h"
#include "explain/LearnerExplanations.h"
#include "pages/PageManager.h"
#include "pages/PageWindow.h"
#include "pages/messages/MessageModel.h"
#include "pages/messages/MessageList.h"

#include <QDir>
#include <QLocale>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

#include <memory>

namespace {
using Mark = EditorMessageMarks::Kind;
const QByteArray kBanner("// Korvane IDE ver. 1.0\n// ---\n");
// A warning on line 8 and a note on line 6 (it compiles).
const QByteArray kWarns(kBanner + "program marks;\nvar\n  a: integer;\n  b: integer;\nbegin\n  writeln(a);\nend.\n");
// An unknown identifier on line 6, column 3; the fatal end on line 8.
const QByteArray kError(kBanner + "program p;\nvar x: integer;\nbegin\n  y := 1;\nend.\n");

// A message file's text with its $1 $2 ... filled in, as the compiler writes it.
QString fill(QString text, const QStringList &arguments)
{
    for (int i = 0; i < arguments.size(); ++i)
        text.replace(QStringLiteral("$%1").arg(i + 1), arguments.at(i));
    return text;
}

// A stand-in compiler in <folder>/lib/rtl/fpc that answers -iV only once
// <its path>.go exists (or after ten seconds) and is the real one otherwise.
QString slowCompiler(const QString &folder, const QString &realCompiler)
{
    const QString path = folder + "/lib/rtl/fpc";
    const QByteArray script = "#!/bin/sh\nif [ \"$1\" = -iV ]; then\n  i=0\n"
                              "  while [ ! -e \"$0.go\" ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done\n"
                              "fi\nexec '" + QFileInfo(realCompiler).canonicalFilePath().toUtf8() + "' \"$@\"\n";
    writeFileBytes(path, script);
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
    return path;
}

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
        // Written before any window runs processes, so that none of them
        // holds a stand-in open for writing when it is run.
        QVERIFY(m_slow.isValid());
        for (const char *name : {"first", "second", "english"})
            slowCompiler(m_slow.filePath(QString::fromLatin1(name)), QDir(m_compilerFolder).filePath("lib/rtl/fpc"));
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
        QTest::addColumn<QString>("explained");
        QTest::addColumn<QString>("compilersOwn"); // the start of the compiler's explanation of 5037
        QTest::newRow("German") << "de" << "Fehler: (5000) " << "Bezeichner \"y\" nicht gefunden" << "Warnung: (5037) "
                                << "Den Namen y kennt der Compiler nicht." << "This message is displayed";
        QTest::newRow("Russian") << "ru" << "Ошибка: (5000) " << "\"y\" не найден" << "Внимание: (5037) "
                                 << "Имя y компилятору не известно." << "Сообщение выдается";
        QTest::newRow("English") << "C" << "Error: (5000) " << "Identifier not found \"y\"" << "Warning: (5037) "
                                 << "The name y is unknown." << "This message is displayed";
    }
    void compilesInTheWindowsLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, errorWord);
        QFETCH(QString, errorWords);
        QFETCH(QString, warningWord);
        QFETCH(QString, explained);
        QFETCH(QString, compilersOwn);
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
        // The first compile after the start speaks the language already.
        QCOMPARE(compileAndWait(form), 0);
        QVERIFY(!m->pageManager()->explanations()->messageFile().isEmpty());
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
        // The mistake behind a message is read from its English words
        // (those of the unit the compiler cannot find).
        ExplanationCatalogue *explanations = m->pageManager()->explanations();
        QVERIFY(explanations->loadLearnerFile(LearnerExplanations::defaultPath()));
        QVERIFY(writeFileBytes(work.filePath("u.pas"), kBanner + "program u;\nuses crtt;\nbegin\nend.\n"));
        m->openFileInPage(work.filePath("u.pas"));
        settle();
        PageWindow *unit = ProgramFixture::activePageWindow();
        QVERIFY(compileAndWait(unit) != 0);
        QTRY_VERIFY2(unit->explanationPane()->toPlainText().startsWith("No unit crtt was found"),
                     qPrintable(unit->explanationPane()->toPlainText()));
        QCOMPARE(unit->editor()->errorLine()->line(), 4);

        // The learners' explanation in the language, under the English
        // head with the English words, the message's placeholder filled in
        // from the words the compiler wrote in the language.
        QVERIFY(writeFileBytes(work.filePath("explanations.txt"),
                               "== compiler 5000: Identifier not found \"y\"\nThe name y is unknown.\n"
                               "== compiler 10026\nThe compile stopped.\n"));
        QVERIFY(writeFileBytes(work.filePath("explanations.lang.txt"),
                               "== compiler 5000: Identifier not found \"y\"\n" + explained.toUtf8() + "\n"));
        QVERIFY(explanations->loadLearnerFile(work.filePath("explanations.txt"), work.filePath("explanations.lang.txt")));
        QVERIFY(compileAndWait(form) != 0);
        QTRY_VERIFY2(form->explanationPane()->toPlainText() == explained,
                     qPrintable(form->explanationPane()->toPlainText()));
        QCOMPARE(ed->errorLine()->line(), 6);
        // A message the language's file leaves out: English, found by its number.
        QVERIFY(parseCompilerMessage(lineWithNumber(form, 10026), message));
        QCOMPARE(explanations->explain(message).text, QStringLiteral("The compile stopped."));
        // None written for learners: the compiler's own, in the language where its file has one.
        const Explanation own = explanations->explain(5037, u"Variable \"a\" does not seem to be initialized");
        QCOMPARE(own.source, Explanation::Source::Compiler);
        QVERIFY2(own.text.startsWith(compilersOwn), qPrintable(own.text));
    }

    // The explanations shipped in the language, once there are: the
    // learner's mistake explained in it, at its place.
    void shippedExplanationsInTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("German") << "de";
        QTest::newRow("Russian") << "ru";
    }
    void shippedExplanationsInTheLanguage()
    {
        QFETCH(QString, language);
        if (LearnerExplanations::defaultPath(language).isEmpty())
            QSKIP("no explanations in this language yet");
        QTemporaryDir work;
        QVERIFY(work.isValid());
        QDir::setCurrent(work.path());
        PageWindow *page = startWith(language, m_compilerFolder, work.filePath("p.pas"), kError);
        QVERIFY(page);
        QVERIFY(compileAndWait(page) != 0);
        settle();
        QCOMPARE(page->editor()->errorLine()->line(), 6);
        const QString shown = page->explanationPane()->toPlainText();
        QVERIFY2(!shown.isEmpty() && shown.contains(QLatin1Char('y')) && !shown.startsWith("y is not declared"),
                 qPrintable(shown));
    }

    // A unit the compiler names by its bare name is found from the line
    // that tells it compiled the unit ("Compiling <path>"), in each language.
    void unitInItsFolderFound_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("German") << "de";
        QTest::newRow("Russian") << "ru";
        QTest::newRow("English") << "C";
    }
    void unitInItsFolderFound()
    {
        QFETCH(QString, language);
        QTemporaryDir work;
        QVERIFY(work.isValid());
        QDir::setCurrent(work.path());
        QVERIFY(writeFileBytes(work.filePath("units/geometry.pas"),
                               "unit geometry;\ninterface\nfunction Area(r: real): real;\nimplementation\n"
                               "function Area(r: real): real;\nbegin\n  Area := r * r * pie;\nend;\nend.\n"));
        PageWindow *page = startWith(language, m_compilerFolder, work.filePath("p.pas"),
                                     "program p;\nuses geometry;\nbegin\n  writeln(Area(2));\nend.\n");
        QVERIFY(page);
        // Its folder is named in the compiler settings only.
        CompilerSettings settings = m_window->buildContext()->compilerSettings();
        settings.extraOptions = "-Fuunits";
        m_window->buildContext()->setCompilerSettings(settings);
        QVERIFY(compileAndWait(page) != 0);
        settle();
        PageWindow *shown = ProgramFixture::activePageWindow();
        QCOMPARE(QDir::cleanPath(shown->fileName()), QDir::cleanPath(work.filePath("units/geometry.pas")));
        QCOMPARE(shown->editor()->caretPosition().line, 7 + shown->unsavedBannerLines());
    }

    // A compiler not met before is asked for its message files first: F9
    // waits for the answer, then compiles in the language; Esc while it
    // waits stops the compile as any other.
    void firstCompileWaitsForTheCompilersFiles()
    {
        QTemporaryDir work;
        QVERIFY(work.isValid());
        QDir::setCurrent(work.path());
        const QString first = m_slow.filePath("first/lib/rtl/fpc");
        const QString second = m_slow.filePath("second/lib/rtl/fpc");
        PageWindow *form = startWith("de", m_slow.filePath("first"), work.filePath("p.pas"), kError);
        QVERIFY(form);
        MainWindow *m = m_window;
        QSignalSpy finished(form, &PageWindow::compileFinished);
        form->compileExecute();
        settle();
        QVERIFY(m->pageManager()->explanations()->searching());
        QVERIFY(finished.isEmpty());
        QVERIFY2(lineWithNumber(form, 5000).isEmpty(), qPrintable(messages(form).join('\n')));
        QVERIFY(writeFileBytes(first + ".go", ""));
        QVERIFY(finished.wait(30000));
        QVERIFY2(lineWithNumber(form, 5000).contains("Fehler: (5000) "), qPrintable(messages(form).join('\n')));
        QVERIFY(messages(form).join('\n').contains("-Fr"));

        // Another compiler: Esc while its files are looked for.
        m->setProgramFolder(m_slow.filePath("second"));
        finished.clear();
        form->compileExecute();
        settle();
        QVERIFY(finished.isEmpty());
        pressKey(form->editor()->textArea(), Qt::Key_Escape);
        QVERIFY(!finished.isEmpty() || finished.wait(30000));
        QVERIFY(finished.first().first().toInt() != 0);
        QVERIFY2(messages(form).contains(CompileJob::stoppedText()), qPrintable(messages(form).join('\n')));
        QVERIFY(writeFileBytes(second + ".go", ""));
        QTRY_VERIFY(!m->pageManager()->explanations()->searching());
    }

    // In English the compile needs none of the compiler's files: it does
    // not wait for them.
    void englishCompileDoesNotWait()
    {
        QTemporaryDir work;
        QVERIFY(work.isValid());
        QDir::setCurrent(work.path());
        const QString compiler = m_slow.filePath("english/lib/rtl/fpc");
        PageWindow *form = startWith("C", m_slow.filePath("english"), work.filePath("p.pas"), kError);
        QVERIFY(form);
        MainWindow *m = m_window;
        QVERIFY(compileAndWait(form) != 0);
        QVERIFY(m->pageManager()->explanations()->searching());
        QVERIFY2(lineWithNumber(form, 5000).contains("Error: (5000) "), qPrintable(messages(form).join('\n')));
        QVERIFY(writeFileBytes(compiler + ".go", ""));
        QTRY_VERIFY(!m->pageManager()->explanations()->searching());
    }

    // The heads' English words match the message in each language: the
    // arguments are read with the language's text of the message and put
    // into the English one, in their own order.
    void englishWordsOfATranslatedMessage_data()
    {
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("expected"); // empty: none
        const QString types = "Incompatible types: got \"$1\" expected \"$2\"";
        QTest::newRow("German") << types << "Inkompatible Typen: Habe \"$1\" erhalten, aber \"$2\" erwartet"
                                << "Inkompatible Typen: Habe \"Double\" erhalten, aber \"SmallInt\" erwartet"
                                << "Incompatible types: got \"Double\" expected \"SmallInt\"";
        QTest::newRow("arguments the other way round")
            << types << "Erwartet \"$2\", erhalten \"$1\"" << "Erwartet \"Byte\", erhalten \"Char\""
            << "Incompatible types: got \"Char\" expected \"Byte\"";
        QTest::newRow("an argument holding $2") << types << "Typen: \"$1\" statt \"$2\""
                                                << "Typen: \"$2\" statt \"x\""
                                                << "Incompatible types: got \"$2\" expected \"x\"";
        QTest::newRow("English words") << types << "Inkompatible Typen: Habe \"$1\" erhalten, aber \"$2\" erwartet"
                                       << "Incompatible types: got \"Double\" expected \"SmallInt\"" << "";
        QTest::newRow("no arguments") << "Illegal expression" << "Ungültiger Ausdruck" << "Ungültiger Ausdruck"
                                      << "Illegal expression";
        QTest::newRow("signs of patterns") << "Wrong (.*) $1" << "Falsch [.+] $1" << "Falsch [.+] a+b"
                                           << "Wrong (.*) a+b";
    }
    void englishWordsOfATranslatedMessage()
    {
        QFETCH(QString, english);
        QFETCH(QString, language);
        QFETCH(QString, words);
        QTemporaryDir dir;
        QVERIFY(writeFileBytes(dir.filePath("errore.msg"), "type_e_x=04001_E_" + english.toUtf8() + "\n"));
        QVERIFY(writeFileBytes(dir.filePath("errordu.msg"), "type_e_x=04001_E_" + language.toUtf8() + "\n"));
        CompilerMessageFile englishFile;
        CompilerMessageFile languageFile;
        QVERIFY(englishFile.load(dir.filePath("errore.msg")) && languageFile.load(dir.filePath("errordu.msg")));
        QTEST(englishFile.wordsFrom(languageFile, 4001, words), "expected");
        QCOMPARE(englishFile.wordsFrom(languageFile, 4002, words), QString());
    }

    // The real compiler's German and Russian messages: each of the message
    // files' texts, with its arguments filled in as the compiler fills them,
    // comes back as the English text would read.
    void realMessageFilesMatch()
    {
        ExplanationCatalogue catalogue;
        catalogue.useCompiler(QDir(m_compilerFolder).filePath("lib/rtl/fpc"));
        QTRY_VERIFY(!catalogue.searching());
        const QString english = catalogue.messageFile();
        if (english.isEmpty())
            QSKIP("no message file beside the compiler");
        CompilerMessageFile englishFile;
        QVERIFY(englishFile.load(english));
        for (const char *code : {"de", "ru"}) {
            CompilerMessageFile languageFile;
            QVERIFY(languageFile.load(CompilerLanguage::messageFile(english, QString::fromLatin1(code))));
            QCOMPARE(englishFile.wordsFrom(languageFile, 4001, fill(languageFile.text(4001), {"Double", "SmallInt"})),
                     QStringLiteral("Incompatible types: got \"Double\" expected \"SmallInt\""));
            QCOMPARE(englishFile.wordsFrom(languageFile, 2003, fill(languageFile.text(2003), {";", "BEGIN"})),
                     QStringLiteral("Syntax error, \";\" expected but \"BEGIN\" found"));
            QCOMPARE(englishFile.wordsFrom(languageFile, 5000, fill(languageFile.text(5000), {"writln"})),
                     QStringLiteral("Identifier not found \"writln\""));
        }
    }

private:
    // A window in the language (as main() sets it) with the compiler of
    // the program folder, and a page on the source written to `file`.
    PageWindow *startWith(const QString &language, const QString &programFolder, const QString &file,
                          const QByteArray &source)
    {
        QLocale::setDefault(QLocale(language));
        m_window = m_program.start();
        m_window->setProgramFolder(programFolder);
        if (!writeFileBytes(file, source))
            return nullptr;
        m_window->openFileInPage(file);
        settle();
        PageWindow *page = ProgramFixture::activePageWindow();
        return page && page->fileName() == file ? page : nullptr;
    }

    QTemporaryDir m_shared;
    QTemporaryDir m_slow; // stand-in compilers slow to tell their version
    QString m_compilerFolder;
    ProgramFixture m_program;
    MainWindow *m_window = nullptr;
};

QTEST_MAIN(TestCompilerLanguage)
#include "test_compilerlanguage.moc"
