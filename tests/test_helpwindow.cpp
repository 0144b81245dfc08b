// F1 through the real main window: the Help pane opens in its dock beside
// the editor with the reference's page for the word at the caret (writeln,
// IntToStr, SetLength, ClrScr with uses crt, repeat), for the compiler
// message chosen in the message window (after a real compile), a word
// without a page, and no documentation installed; field completion of the
// learner's code and a template in a page of the window.
#include "ProgramFixture.h"
#include "TestSupport.h"

#include "app/MainWindow.h"
#include "editor/EditorCompletion.h"
#include "editor/EditorControl.h"
#include "editor/EditorView.h"
#include "help/HelpLibrary.h"
#include "help/ui/HelpPane.h"
#include "pages/PageManager.h"
#include "pages/PageWindow.h"
#include "pages/messages/MessageLines.h"
#include "pages/messages/MessageList.h"

#include <QDockWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

#include <memory>

namespace {
QString title(HelpPane *pane) { return pane->browser()->document()->metaInformation(QTextDocument::DocumentTitle); }
QString shownText(HelpPane *pane) { return pane->browser()->toPlainText().simplified(); }
} // namespace

class TestHelpWindow : public QObject {
    Q_OBJECT
private:
    ProgramFixture m_program;
    MainWindow *m = nullptr;
    QTemporaryDir m_shared;
    std::unique_ptr<QTemporaryDir> m_work;
    QString m_compilerFolder;

    PageWindow *open(const QString &path)
    {
        m->openFileInPage(path);
        settle();
        return m->pageManager()->pageForFile(path);
    }
    // A page with the program, the caret where "{F1}" stood, and F1 pressed in its editor.
    PageWindow *pressF1In(const QByteArray &program)
    {
        QByteArray text = program;
        const int at = int(text.indexOf("{F1}"));
        text.remove(at, 4);
        const QString path = m_work->filePath(QStringLiteral("help%1.pas").arg(m->pageManager()->pageCount()));
        writeFileBytes(path, text);
        PageWindow *page = open(path);
        if (!page)
            return nullptr;
        // The page may show a banner above the file's text.
        const int banner = int(page->editor()->textBytes().size() - text.size());
        page->editor()->view()->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(banner + at));
        pressKey(page->editor()->textArea(), Qt::Key_F1);
        return page;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_shared.isValid());
        if (!HelpLibrary().isInstalled())
            QSKIP("no Free Pascal documentation (Debian package fp-docs-3.2.2)");
        m_compilerFolder = compilerFolder(m_shared.filePath(QStringLiteral("program")));
    }
    void init()
    {
        m_work = std::make_unique<QTemporaryDir>();
        QVERIFY(m_work->isValid());
        m = m_program.start();
        m->resize(1100, 700);
        m->show();
        QVERIFY(QTest::qWaitForWindowExposed(m));
    }
    void cleanup()
    {
        m_program.stop();
        m_work.reset();
    }

    void wordsAndKeywords_data()
    {
        QTest::addColumn<QByteArray>("program");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("writeln") << QByteArray("begin\n  write{F1}ln('Hi');\nend.\n") << "WriteLn"
                                 << "Write variable to a text file or standard output and append newline";
        QTest::newRow("IntToStr") << QByteArray("uses SysUtils;\nbegin\n  writeln({F1}IntToStr(5));\nend.\n")
                                  << "IntToStr" << "Convert an integer value to a decimal string.";
        QTest::newRow("SetLength") << QByteArray("var a: array of Integer;\nbegin\n  SetLen{F1}gth(a, 3);\nend.\n")
                                   << "SetLength" << "Set length of a string or dynamic array.";
        QTest::newRow("ClrScr with uses crt") << QByteArray("uses crt;\nbegin\n  ClrScr{F1};\nend.\n") << "ClrScr"
                                              << "Clear current window.";
        QTest::newRow("repeat") << QByteArray("begin\n  {F1}repeat\n  until True;\nend.\n")
                                << "13.2.6 The Repeat..until statement"
                                << "The repeat statement is used to execute a statement until a certain condition";
        QTest::newRow("no page") << QByteArray("begin\n  Wri{F1}tLn('x');\nend.\n") << "No help for \"WritLn\""
                                 << "The Free Pascal documentation has no page for \"WritLn\". Did you mean: WriteLn";
    }
    void wordsAndKeywords()
    {
        QFETCH(QByteArray, program);
        QFETCH(QString, title);
        QFETCH(QString, sentence);
        QVERIFY(!m->helpDock()->isVisible());
        PageWindow *page = pressF1In(program);
        QVERIFY(page);
        QTRY_VERIFY(m->helpDock()->isVisible());
        QCOMPARE(::title(m->helpPane()), title);
        QVERIFY2(shownText(m->helpPane()).contains(sentence), qPrintable(shownText(m->helpPane()).left(500)));
        // Beside the editor, which keeps the larger part of the window.
        QCOMPARE(m->dockWidgetArea(m->helpDock()), Qt::RightDockWidgetArea);
        QVERIFY(page->editor()->width() > m->helpDock()->width());
        QVERIFY(m->helpDock()->width() >= 320);
        // It shares that place with the Debug panel as a tab.
        QVERIFY(m->tabifiedDockWidgets(m->helpDock()).contains(m->debugDock()));
    }

    // F1 on a method or property of an installed unit's class: its page,
    // or its parent's page for what the parent declares (once the unit's
    // names are read in the background).
    void memberOfAnInstalledClass()
    {
        PageWindow *page = pressF1In("{$mode objfpc}\nuses Classes;\nvar\n  L: TStringList;\nbegin\n  L.Ad{F1}d('x');\n"
                                     "  writeln(L.Count);\nend.\n");
        QVERIFY(page);
        QTRY_VERIFY(m->helpDock()->isVisible());
        QCOMPARE(title(m->helpPane()), QStringLiteral("TStringList.Add"));
        EditorControl *ed = page->editor();
        const int count = int(ed->textBytes().indexOf("L.Count")) + 3;
        ed->view()->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(count));
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                pressKey(ed->textArea(), Qt::Key_F1);
                return title(m->helpPane()) == QStringLiteral("TStrings.Count");
            }(),
            60000);
        QVERIFY(shownText(m->helpPane()).contains(QStringLiteral("Number of strings in the list.")));
    }

    // F1 on the compiler's message chosen in the message window.
    void compilerMessage()
    {
        if (m_compilerFolder.isEmpty())
            QSKIP("no Free Pascal compiler");
        m->setProgramFolder(m_compilerFolder);
        const QString path = m_work->filePath(QStringLiteral("wrong.pas"));
        writeFileBytes(path, "begin\n  writel('x');\nend.\n");
        PageWindow *page = open(path);
        QVERIFY(page);
        QCOMPARE(compileAndWait(page), 1);
        MessageList *list = page->messageList();
        const QStringList lines = list->messageLines()->lines().texts();
        int row = -1;
        for (int i = 0; i < lines.size() && row < 0; ++i)
            if (lines[i].contains(QStringLiteral("Identifier not found")))
                row = i;
        QVERIFY2(row >= 0, qPrintable(lines.join('\n')));
        list->setFocus();
        list->setCurrentIndex(list->model()->index(row, 0));
        pressKey(list, Qt::Key_F1);
        QTRY_VERIFY(m->helpDock()->isVisible());
        QCOMPARE(title(m->helpPane()), QStringLiteral("Error: Identifier not found \"arg1\""));
        QVERIFY(shownText(m->helpPane()).contains(QStringLiteral("Usually happens when you misspell")));
    }

    // Without the documentation F1 names the package to install.
    void withoutDocumentation()
    {
        m->setHelpFolder(m_work->filePath(QStringLiteral("no-docs")));
        pressF1In("begin\n  write{F1}ln('Hi');\nend.\n");
        QTRY_VERIFY(m->helpDock()->isVisible());
        QCOMPARE(title(m->helpPane()), QStringLiteral("The Free Pascal documentation is not installed"));
        QVERIFY(shownText(m->helpPane()).contains(QStringLiteral("Install the package fp-docs-3.2.2")));
    }

    // A page of the window knows the learner's unit beside it (also its
    // unsaved edits in another page), and offers the templates.
    void completionAndTemplatesInThePage()
    {
        const QString fixtures = sourceDir() + QStringLiteral("/tests/fixtures/learner/");
        writeFileBytes(m_work->filePath(QStringLiteral("MyLib.pas")), readFileBytes(fixtures + QStringLiteral("MyLib.pas")));
        PageWindow *unit = open(m_work->filePath(QStringLiteral("MyLib.pas")));
        QVERIFY(unit);
        QString unitText = unit->editor()->text();
        unitText.replace(QStringLiteral("procedure Shout("), QStringLiteral("procedure Whisper;\nprocedure Shout("));
        unit->editor()->view()->selectAll();
        unit->editor()->view()->replaceSelectedText(unitText);
        const QString path = m_work->filePath(QStringLiteral("use.pas"));
        writeFileBytes(path, "uses MyLib;\nvar P: TPoint;\nbegin\n  \nend.\n");
        PageWindow *page = open(path);
        QVERIFY(page);
        EditorControl *ed = page->editor();
        ed->setCaretPosition(BufferCoord{3, ed->lineCount() - 2});
        QTest::keyClicks(ed->textArea(), "P.");
        QVERIFY(ed->completion()->isListShown());
        QCOMPARE(ed->completion()->listNames(), (QStringList{"X", "Y"}));
        QTest::keyClick(ed->textArea(), Qt::Key_Escape);
        QTest::keyClicks(ed->textArea(), ";");
        QTest::keyClick(ed->textArea(), Qt::Key_Return);
        QTest::keyClicks(ed->textArea(), "MyLib.");
        QVERIFY(ed->completion()->listNames().contains(QStringLiteral("Whisper")));
        QTest::keyClick(ed->textArea(), Qt::Key_Escape);
        QTest::keyClick(ed->textArea(), Qt::Key_Return);
        QTest::keyClicks(ed->textArea(), "repeat");
        pressKey(ed->textArea(), Qt::Key_J, Qt::ControlModifier);
        const int line = ed->caretPosition().line - 1;
        QCOMPARE(ed->line(line - 1), QStringLiteral("  repeat"));
        QCOMPARE(ed->line(line), QStringLiteral("    "));
        QCOMPARE(ed->line(line + 1), QStringLiteral("  until ;"));
        QCOMPARE(ed->caretPosition().column, 5);
    }
};

QTEST_MAIN(TestHelpWindow)
#include "test_helpwindow.moc"
