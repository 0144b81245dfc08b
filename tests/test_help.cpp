// F1 help from the installed Free Pascal documentation (Debian's
// fp-docs): the page of a word, a keyword's section of the language
// reference, a compiler message's entry, a word without a page, no
// documentation at all; the pane's links, Back and Forward, its search;
// the learners' summaries on top.
#include "TestSupport.h"

#include "completion/LearnerUnits.h"
#include "editor/EditorCompletion.h"
#include "editor/EditorControl.h"
#include "editor/EditorView.h"
#include "editor/Highlighter.h"
#include "help/HelpLibrary.h"
#include "help/ui/HelpPane.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>
#include <memory>

namespace {
const Highlighter kPascal(Highlighter::Language::Pascal);

QString title(const HelpPane &pane)
{
    return pane.browser()->document()->metaInformation(QTextDocument::DocumentTitle);
}
QString shownText(const HelpPane &pane) { return pane.browser()->toPlainText().simplified(); }
} // namespace

class TestHelp : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    std::unique_ptr<HelpLibrary> m_library;
    std::unique_ptr<HelpPane> m_pane;
    std::unique_ptr<EditorControl> m_ed;

    // The program with the caret where "{F1}" stood, then F1's lookup.
    void pressF1In(const QString &program)
    {
        QString text = program;
        const int at = int(text.indexOf(QStringLiteral("{F1}")));
        QVERIFY(at >= 0);
        text.remove(at, 4);
        m_ed->setText(text);
        m_ed->view()->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(text.left(at).toUtf8().size()));
        m_pane->helpOnEditor(m_ed.get());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_library = std::make_unique<HelpLibrary>(HelpLibrary::defaultFolder(), HelpLibrary::defaultSummaries());
        if (!m_library->isInstalled())
            QSKIP("no Free Pascal documentation (Debian package fp-docs-3.2.2)");
        QVERIFY(m_library->summaries().count() > 0);
    }
    void init()
    {
        m_pane = std::make_unique<HelpPane>(m_library.get());
        m_pane->resize(500, 600);
        m_pane->show();
        m_ed = std::make_unique<EditorControl>();
        m_ed->setHighlighter(&kPascal);
    }
    void cleanup()
    {
        m_pane.reset();
        m_ed.reset();
    }

    // F1 on a word: the page of the unit the program uses; a keyword: its
    // section of the language reference. Each checked by the page's title
    // and a sentence of it. (writeln, IntToStr, SetLength, ClrScr and
    // repeat are pressed in the real window: test_helpwindow.)
    void pageOfWord_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("until leads to repeat") << "begin\n  repeat\n  {F1}until True;\nend.\n"
                                               << "13.2.6 The Repeat..until statement" << "Repeat..until";
        QTest::newRow("record") << "type T = {F1}record end;\nbegin\nend.\n" << "3.3.2 Record types"
                                << "a record";
        QTest::newRow("qualified name") << "uses SysUtils, StrUtils;\nbegin\n  SysUtils.{F1}Trim(' x');\nend.\n"
                                        << "Trim" << "Trim whitespace from the ends of a string.";
        QTest::newRow("caret before the word") << "uses Math;\nbegin\n  writeln({F1}Max(1, 2));\nend.\n" << "Max"
                                     << "Return largest of 2 values";
    }
    void pageOfWord()
    {
        QFETCH(QString, program);
        QFETCH(QString, title);
        QFETCH(QString, sentence);
        pressF1In(program);
        QCOMPARE(::title(*m_pane), title);
        QVERIFY2(shownText(*m_pane).contains(sentence, Qt::CaseInsensitive), qPrintable(shownText(*m_pane).left(600)));
    }

    // A name of the learner's own code (a routine, a variable, a local, one
    // of their unit's) is theirs: F1 says where it is declared, also where a
    // unit of Free Pascal has one of that name.
    void ownNames_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("sentence");
        const QString program = QStringLiteral("uses MyLib;\nvar\n  Book: Integer;\n\n"
                                               "function Max(A, B: Integer): Integer;\nvar\n  Bigger: Integer;\n"
                                               "begin\n  Big{F1}ger := A;\n  Result := Bigger;\nend;\n\n"
                                               "begin\n  Bo{F1}ok := Ma{F1}x(1, 2);\n  Sh{F1}out('x');\n  Origin.{F1}X := 1;\nend.\n");
        // The program with only the keep-th of its F1 places.
        auto only = [&](int keep) {
            int n = 0;
            QString out;
            for (const QString &part : program.split(QStringLiteral("{F1}"))) {
                if (n > 0)
                    out += (n == keep ? QStringLiteral("{F1}") : QString());
                out += part;
                ++n;
            }
            return out;
        };
        QTest::newRow("local of a routine") << only(1) << "Bigger: declared in your own code"
                                            << "your program, line 7: var Bigger: Integer";
        QTest::newRow("global variable") << only(2) << "Book: declared in your own code"
                                         << "your program, line 3: var Book: Integer";
        QTest::newRow("own function hides Math's") << only(3) << "Max: declared in your own code"
                                                   << "function Max(A, B: Integer): Integer";
        QTest::newRow("learner's unit") << only(4) << "Shout: declared in your own code"
                                        << "your unit MyLib, line 16: procedure Shout(const Text: string; Times: Integer = 1)";
        QTest::newRow("a field of the unit's record") << only(5) << "X: declared in your own code"
                                                      << "your unit MyLib, line 9: X: Integer";
    }
    void ownNames()
    {
        QFETCH(QString, program);
        QFETCH(QString, title);
        QFETCH(QString, sentence);
        QVERIFY(writeFileBytes(m_dir.filePath(QStringLiteral("MyLib.pas")),
                               readFileBytes(sourceDir() + QStringLiteral("/tests/fixtures/learner/MyLib.pas"))));
        LearnerUnits units;
        m_ed->completion()->setSourceUnits(&units);
        m_ed->completion()->setSourceFolder([this] { return m_dir.path(); });
        pressF1In(program);
        m_ed->completion()->setSourceUnits(nullptr);
        QCOMPARE(::title(*m_pane), title);
        QVERIFY2(shownText(*m_pane).contains(sentence), qPrintable(shownText(*m_pane)));
    }

    // The learners' summary with its example goes on top of the page.
    void summaryOnTop()
    {
        pressF1In(QStringLiteral("begin\n  writel{F1}n('Hi');\nend.\n"));
        const QString text = shownText(*m_pane);
        const int summary = int(text.indexOf(QStringLiteral("writeln writes its values on the screen")));
        QVERIFY2(summary >= 0, qPrintable(text.left(400)));
        QVERIFY(text.indexOf(QStringLiteral("writeln('Hello, ', name, '!');")) > summary);
        QVERIFY(text.indexOf(QStringLiteral("Write variable to a text file")) > summary);
    }

    // A word the units used do not declare, which another unit does: its
    // page, with the unit to add to the uses clause.
    void wordOfAnotherUnit()
    {
        pressF1In(QStringLiteral("begin\n  {F1}ClrScr;\nend.\n"));
        QCOMPARE(title(*m_pane), QStringLiteral("ClrScr"));
        QVERIFY2(shownText(*m_pane).contains(QStringLiteral("declared in the unit crt, which this program does not use")),
                 qPrintable(shownText(*m_pane).left(400)));
    }

    // F1 on a compiler message: its entry in the user's guide, the
    // compiler's words in place of arg1; a message the guide has no entry for.
    void messageEntry_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("error with its place and number")
            << "hello.pas(4,3) Error: (5000) Identifier not found \"writel\""
            << "Error: Identifier not found \"arg1\"" << "Usually happens when you misspell the name of a variable";
        QTest::newRow("fatal, two names") << "t.pas(5,1) Fatal: Syntax error, \";\" expected but \"BEGIN\" found"
                                          << "Fatal: Syntax error, \"arg1\" expected but \"arg2\" found"
                                          << "expected";
        QTest::newRow("warning") << "t.pas(6,9) Warning: Variable \"a\" does not seem to be initialized"
                                 << "Warning: Variable \"arg1\" does not seem to be initialized" << "initialized";
        QTest::newRow("the most words win") << "t.pas(3,8) Error: Illegal expression" << "Error: Illegal expression"
                                            << "Illegal expression";
        QTest::newRow("no entry") << "t.pas(1,1) Error: Something no compiler says" << "No help for this message"
                                  << "Something no compiler says";
    }
    void messageEntry()
    {
        QFETCH(QString, line);
        QFETCH(QString, title);
        QFETCH(QString, sentence);
        m_pane->helpOnMessage(line);
        QCOMPARE(::title(*m_pane), title);
        QVERIFY2(shownText(*m_pane).contains(sentence), qPrintable(shownText(*m_pane).left(400)));
    }

    // A word with no page says so and offers names spelt like it, which lead on.
    void noPageOffersCloseMatches()
    {
        pressF1In(QStringLiteral("begin\n  writ{F1}ln('x');\nend.\n"));
        QCOMPARE(title(*m_pane), QStringLiteral("No help for \"writln\""));
        QVERIFY(shownText(*m_pane).contains(QStringLiteral("has no page for \"writln\"")));
        QVERIFY(shownText(*m_pane).contains(QStringLiteral("WriteLn (system)")));
        QVERIFY(m_pane->current().html.contains(QStringLiteral("href=\"korvane-help:word/WriteLn\"")));
        emit m_pane->browser()->anchorClicked(QUrl(QStringLiteral("korvane-help:word/WriteLn")));
        QCOMPARE(title(*m_pane), QStringLiteral("WriteLn"));
    }

    // Links inside the documentation lead on; Back and Forward return.
    void linksBackAndForward()
    {
        pressF1In(QStringLiteral("begin\n  {F1}writeln;\nend.\n"));
        // WriteLn's page links to Write's ("See also").
        QVERIFY(m_pane->current().html.contains(QStringLiteral("href=\"../system/write.html\"")));
        emit m_pane->browser()->anchorClicked(QUrl(QStringLiteral("../system/write.html")));
        QCOMPARE(title(*m_pane), QStringLiteral("Write"));
        // The page reached by the link has its learners' summary on top too.
        QVERIFY(shownText(*m_pane).startsWith(QStringLiteral("write writes its values on the screen like writeln")));
        QVERIFY(m_pane->canGoBack());
        m_pane->back();
        QCOMPARE(title(*m_pane), QStringLiteral("WriteLn"));
        QVERIFY(m_pane->canGoForward());
        m_pane->forward();
        QCOMPARE(title(*m_pane), QStringLiteral("Write"));
        QVERIFY(!m_pane->canGoForward());

        // A link of the reference to another of its sections (a chapter's
        // list of its sections; a section's own links within the book).
        m_pane->search(QStringLiteral("var"));
        QCOMPARE(title(*m_pane), QStringLiteral("Chapter 4 Variables"));
        emit m_pane->browser()->anchorClicked(QUrl(QStringLiteral("#sec73")));
        QCOMPARE(title(*m_pane), QStringLiteral("4.3 Scope"));
        m_pane->back();
        QCOMPARE(title(*m_pane), QStringLiteral("Chapter 4 Variables"));
    }

    // The search field looks a word up, and completes from the index.
    void searchField()
    {
        QLineEdit *field = m_pane->searchField();
        field->setFocus();
        QTest::keyClicks(field, QStringLiteral("StrToInt"));
        QVERIFY(field->completer());
        QTest::keyClick(field, Qt::Key_Escape);
        field->setText(QStringLiteral("StrToInt"));
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(title(*m_pane), QStringLiteral("StrToInt"));
    }

    // Without the documentation F1 names the package to install (and a
    // word's summary still shows).
    void withoutDocumentation()
    {
        HelpLibrary none(m_dir.filePath(QStringLiteral("no-docs")), HelpLibrary::defaultSummaries());
        QVERIFY(!none.isInstalled());
        HelpPane pane(&none);
        m_ed->setText(QStringLiteral("begin\n  writeln;\nend.\n"));
        m_ed->setCaretPosition(BufferCoord{4, 2});
        pane.helpOnEditor(m_ed.get());
        QCOMPARE(title(pane), QStringLiteral("The Free Pascal documentation is not installed"));
        QVERIFY(shownText(pane).contains(QStringLiteral("Install the package fp-docs-3.2.2")));
        QVERIFY(shownText(pane).contains(QStringLiteral("writeln writes its values")));
        pane.helpOnMessage(QStringLiteral("t.pas(1,1) Error: Illegal expression"));
        QVERIFY(shownText(pane).contains(QStringLiteral("fp-docs-3.2.2")));
    }

    // The environment variable chooses the documentation's folder.
    void folderFromEnvironment()
    {
        EnvironmentOverride docs("KORVANE_FP_DOCS", m_dir.path().toLocal8Bit());
        QCOMPARE(HelpLibrary::defaultFolder(), m_dir.path());
    }

    // A teacher's summaries file: several words a head, examples indented,
    // comments, the first summary of a word wins.
    void teachersSummaries()
    {
        const QString path = m_dir.filePath(QStringLiteral("help.txt"));
        QVERIFY(writeFileBytes(path, "# mine\n== Foo, bar\nFoo does\nthings.\n    Foo(1);\n\tBar;\n== foo\nno\n"));
        HelpSummaries summaries;
        QVERIFY(summaries.load(path));
        QCOMPARE(summaries.count(), 2);
        QVERIFY(summaries.html(QStringLiteral("BAR")).contains(QStringLiteral("<p>Foo does things.</p>")));
        QVERIFY(summaries.html(QStringLiteral("foo")).contains(QStringLiteral("<pre>Foo(1);\nBar;</pre>")));
        QVERIFY(summaries.html(QStringLiteral("baz")).isEmpty());
        QVERIFY(!summaries.load(m_dir.filePath(QStringLiteral("missing.txt"))));
    }
};

QTEST_MAIN(TestHelp)
#include "test_help.moc"
