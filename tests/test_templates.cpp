// Code templates: each template of data/templates.txt typed by its name
// and Ctrl+J in a real editor, the text it puts in and where the caret
// goes; the page's indentation; the list Ctrl+J shows; templates in the
// completion list; one undo.
#include "TestSupport.h"

#include "editor/CodeTemplates.h"
#include "editor/EditorCompletion.h"
#include "editor/EditorControl.h"
#include "editor/EditorIndenter.h"
#include "editor/EditorTemplates.h"
#include "editor/EditorView.h"
#include "editor/Highlighter.h"

#include <QtTest>
#include <memory>

namespace {
const Highlighter kPascal(Highlighter::Language::Pascal);
using SB = QsciScintillaBase;
} // namespace

class TestTemplates : public QObject {
    Q_OBJECT
private:
    CodeTemplates m_templates;
    std::unique_ptr<EditorControl> m_ed;

    // The text with | where the caret is.
    QString textWithCaret() const
    {
        QString text = m_ed->text();
        const long caret = m_ed->view()->send(SB::SCI_GETCURRENTPOS);
        const QByteArray bytes = m_ed->text().toUtf8();
        text.insert(int(QString::fromUtf8(bytes.left(int(caret))).size()), QLatin1Char('|'));
        return text;
    }
    void typeInBlock(const QString &typed)
    {
        m_ed->setText(QStringLiteral("begin\n  \nend.\n"));
        m_ed->setCaretPosition(BufferCoord{3, 2});
        QTest::keyClicks(m_ed->textArea(), typed);
    }
    void pressCtrlJ() { QTest::keyClick(m_ed->textArea(), Qt::Key_J, Qt::ControlModifier); }

private slots:
    void initTestCase()
    {
        // The file Korvane ships, as installed beside the tests.
        QVERIFY(m_templates.load(CodeTemplates::defaultPath()));
    }
    void init()
    {
        m_ed = std::make_unique<EditorControl>();
        m_ed->setHighlighter(&kPascal);
        m_ed->templates()->setTemplates(&m_templates);
        m_ed->completion()->setAutomatic(false);
        m_ed->resize(600, 400);
        m_ed->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_ed.get()));
        m_ed->setFocus();
    }
    void cleanup() { m_ed.reset(); }

    // Typed in a block indented by two, with steps of two spaces.
    void eachTemplate_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        const QString b = QStringLiteral("begin\n");
        const QString e = QStringLiteral("\nend.\n");
        QTest::newRow("for") << "for" << b + "  for | :=  to  do\n  begin\n    \n  end;" + e;
        QTest::newRow("fordown") << "fordown" << b + "  for | :=  downto  do\n  begin\n    \n  end;" + e;
        QTest::newRow("while") << "while" << b + "  while | do\n  begin\n    \n  end;" + e;
        QTest::newRow("repeat") << "repeat" << b + "  repeat\n    |\n  until ;" + e;
        QTest::newRow("if") << "if" << b + "  if | then\n  begin\n    \n  end;" + e;
        QTest::newRow("ifelse") << "ifelse"
                                << b + "  if | then\n  begin\n    \n  end\n  else\n  begin\n    \n  end;" + e;
        QTest::newRow("case") << "case" << b + "  case | of\n    1: ;\n  else\n    ;\n  end;" + e;
        QTest::newRow("begin") << "begin" << b + "  begin\n    |\n  end;" + e;
        QTest::newRow("procedure") << "procedure" << b + "  procedure |();\n  begin\n    \n  end;" + e;
        QTest::newRow("function") << "function" << b + "  function |(): ;\n  begin\n    Result := ;\n  end;" + e;
        QTest::newRow("program") << "program"
                                 << b + "  program |;\n\n  {$mode objfpc}{$H+}\n\n  uses\n    SysUtils;\n\n  begin\n    \n  end." + e;
        QTest::newRow("unit") << "unit"
                              << b + "  unit |;\n\n  {$mode objfpc}{$H+}\n\n  interface\n\n  implementation\n\n  end." + e;
        QTest::newRow("record") << "record" << b + "  | = record\n    \n  end;" + e;
        QTest::newRow("class") << "class"
                               << b + "  | = class\n  private\n    \n  public\n    constructor Create;\n"
                                      "    destructor Destroy; override;\n  end;" + e;
        QTest::newRow("try") << "try"
                             << b + "  try\n    |\n  except\n    on E: Exception do\n      writeln(E.Message);\n  end;" + e;
        QTest::newRow("tryf") << "tryf" << b + "  try\n    |\n  finally\n    \n  end;" + e;
    }
    void eachTemplate()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        typeInBlock(name);
        pressCtrlJ();
        QCOMPARE(textWithCaret(), expected);
        // One undo takes it back out whole.
        m_ed->view()->undo();
        QCOMPARE(m_ed->line(1), QStringLiteral("  ") + name);
    }

    // The page's own step (four spaces, a tab), its line ends, letter case.
    void pageIndentation_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("tabs");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("four spaces") << 4 << false << "Repeat" << "begin\n  repeat\n      |\n  until ;\nend.\n";
        QTest::newRow("tabs") << 2 << true << "while" << "begin\n  while | do\n  begin\n  \t\n  end;\nend.\n";
    }
    void pageIndentation()
    {
        QFETCH(int, width);
        QFETCH(bool, tabs);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        m_ed->indenter()->setWidth(width);
        m_ed->indenter()->setUsesTabs(tabs);
        typeInBlock(typed);
        pressCtrlJ();
        QCOMPARE(textWithCaret(), expected);
    }

    void crLfPage()
    {
        m_ed->view()->setEolMode(QsciScintilla::EolWindows);
        m_ed->setText(QStringLiteral("begin\r\n  \r\nend.\r\n"));
        m_ed->setCaretPosition(BufferCoord{3, 2});
        QTest::keyClicks(m_ed->textArea(), "begin");
        pressCtrlJ();
        QCOMPARE(textWithCaret(), QStringLiteral("begin\r\n  begin\r\n    |\r\n  end;\r\nend.\r\n"));
    }

    // A word that names no template stays; no word lists the templates,
    // and the one chosen goes in.
    void choiceAndUnknownWords()
    {
        typeInBlock(QStringLiteral("forr"));
        pressCtrlJ();
        QCOMPARE(m_ed->line(1), QStringLiteral("  forr"));
        typeInBlock(QString());
        pressCtrlJ();
        QVERIFY(m_ed->templates()->isChoiceShown());
        // Sorted by name: while comes last.
        QTest::keyClick(m_ed->textArea(), Qt::Key_End);
        QTest::keyClick(m_ed->textArea(), Qt::Key_Return);
        QCOMPARE(textWithCaret(), QStringLiteral("begin\n  while | do\n  begin\n    \n  end;\nend.\n"));
    }

    // Ctrl+Space offers the templates whose names start with the word;
    // the one chosen goes in whole.
    void inTheCompletionList()
    {
        typeInBlock(QStringLiteral("ifel"));
        QTest::keyClick(m_ed->textArea(), Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(textWithCaret(),
                 QStringLiteral("begin\n  if | then\n  begin\n    \n  end\n  else\n  begin\n    \n  end;\nend.\n"));
        typeInBlock(QStringLiteral("tr"));
        QTest::keyClick(m_ed->textArea(), Qt::Key_Space, Qt::ControlModifier);
        QVERIFY(m_ed->completion()->isListShown());
        const QStringList listed = m_ed->completion()->listNames();
        QVERIFY2(listed.contains(QStringLiteral("try - template: try..except"))
                     && listed.contains(QStringLiteral("tryf - template: try..finally")),
                 qPrintable(listed.join('|')));
        QTest::keyClicks(m_ed->textArea(), "yf");
        QTest::keyClick(m_ed->textArea(), Qt::Key_Return);
        QCOMPARE(textWithCaret(), QStringLiteral("begin\n  try\n    |\n  finally\n    \n  end;\nend.\n"));
    }

    // A teacher's file: comments, a head without a description, the first
    // template of a name wins, blank lines at the end are left out.
    void teachersFile()
    {
        CodeTemplates own;
        own.parse(QStringLiteral("# mine\n== wl\nwriteln('|');\n\n\n== wl: again\nno\n== two words: x\ny\n"));
        QCOMPARE(own.templates().size(), 1);
        QCOMPARE(own.find(QStringLiteral("WL"))->lines, QStringList{QStringLiteral("writeln('|');")});
        const CodeTemplates::Expansion x = CodeTemplates::expand(*own.find(QStringLiteral("wl")), QString(), QString());
        QCOMPARE(x.text, QStringLiteral("writeln('');"));
        QCOMPARE(x.caret, 9);
    }
};

QTEST_MAIN(TestTemplates)
#include "test_templates.moc"
