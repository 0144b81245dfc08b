// The editing comforts on a real editor control, driven by key and wheel
// events: go to line, zoom (no Ctrl chord types a character), indentation,
// matching brackets and block words, folding.
#include "editor/EditorBlockMatch.h"
#include "editor/EditorControl.h"
#include "editor/EditorFolding.h"
#include "editor/EditorIndenter.h"
#include "editor/EditorView.h"
#include "editor/EditorZoom.h"
#include "editor/Highlighter.h"

#include <QApplication>
#include <QWheelEvent>
#include <QtTest>
#include <memory>

// QTest::addColumn and QFETCH carry values through QVariant, so the key types used as columns in
// zoomKeys_data are declared as metatypes. The macro has to stay at global scope, outside the
// unnamed namespace below.
Q_DECLARE_METATYPE(Qt::Key)
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

namespace {
// Editors are handed the address of these highlighters, so they are file-wide constants that
// outlive every editor a test creates.
const Highlighter kPascal(Highlighter::Language::Pascal);
const Highlighter kCpp(Highlighter::Language::Cpp);

// Types text as keys; "\n" presses Enter.
void type(EditorControl &ed, const QString &text)
{
    // The split gives one part more than there are line breaks: "\ny" becomes "" and "y", so Enter
    // comes first and then y. An empty part types nothing. Because real keys are sent, the
    // editor's own indentation acts between the lines, and expected texts include it.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(ed.textArea(), Qt::Key_Return);
        QTest::keyClicks(ed.textArea(), lines[i]);
    }
}

// Text with the caret at "|" (which is taken out).
void setTextWithCaret(EditorControl &ed, QString text)
{
    // The text must contain a "|"; the first one marks the caret. It is removed before setText, so
    // all positions count without it.
    const int at = int(text.indexOf(QLatin1Char('|')));
    text.remove(at, 1);
    ed.setText(text);
    const QString before = text.left(at);
    const int line = int(before.count(QLatin1Char('\n'))) + 1;
    const int column = at - int(before.lastIndexOf(QLatin1Char('\n')));
    ed.setCaretPosition(BufferCoord{column, line});
}

// Writes each position as line:column, the reverse of BufferCoord's own column, line order.
// Positions are joined by single spaces, and an empty list gives an empty string, which is how the
// tables say that nothing is marked.
QString coords(const QList<BufferCoord> &list)
{
    QStringList out;
    for (const BufferCoord &c : list)
        out << QStringLiteral("%1:%2").arg(c.line).arg(c.column);
    return out.join(QLatin1Char(' '));
}
} // namespace

// Each test, and each row of a table, runs between init and cleanup on an editor of its own, so
// zoom, folds, indent settings and highlighter never carry over. Tests named with _data fill the
// table for the test of the same name.
class TestEditorComforts : public QObject {
    Q_OBJECT
private:
    // Owned here from init to cleanup; the tests only borrow it as a reference.
    std::unique_ptr<EditorControl> m_ed;

private slots:
    void init()
    {
        m_ed = std::make_unique<EditorControl>();
        m_ed->setHighlighter(&kPascal);
        // A fixed size keeps the number of visible lines modest, so the long text in
        // goToLineCentresTheLine has to scroll, and it leaves room for the wheel events sent at
        // point 50,50.
        m_ed->resize(500, 300);
        m_ed->show();
        // Several tests read the view's geometry, such as lines on screen and margin width, so
        // they start only once the window is really shown.
        QVERIFY(QTest::qWaitForWindowExposed(m_ed.get()));
        m_ed->setFocus();
    }
    void cleanup() { m_ed.reset(); }

    // The caret goes to the line's start and the line to the middle of the
    // view, also when a folded block hides it.
    void goToLineCentresTheLine()
    {
        EditorControl &ed = *m_ed;
        QString text = QStringLiteral("program P;\nbegin\n");
        for (int i = 3; i < 300; ++i)
            text += QStringLiteral("  WriteLn(%1);\n").arg(i);
        text += QStringLiteral("end.\n");
        ed.setText(text);
        const long onScreen = ed.view()->send(QsciScintillaBase::SCI_LINESONSCREEN);
        // With only a few lines in view, the middle and the top would lie within the one-line
        // tolerance used below, and the check would say little.
        QVERIFY(onScreen > 4);

        ed.gotoLineAndCenter(150);
        QCOMPARE(ed.caretPosition(), (BufferCoord{1, 150}));
        QVERIFY(qAbs(ed.view()->send(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE) - (149 - onScreen / 2)) <= 1);

        // Lines 3 to 299 folded away under "begin".
        QVERIFY(ed.folding()->isFoldPoint(2));
        ed.folding()->toggle(2);
        QVERIFY(!ed.folding()->isLineShown(200));
        ed.gotoLineAndCenter(200);
        QVERIFY(ed.folding()->isLineShown(200));
        QCOMPARE(ed.caretPosition(), (BufferCoord{1, 200}));
        const long shown = ed.view()->send(QsciScintillaBase::SCI_VISIBLEFROMDOCLINE, 199);
        QVERIFY(qAbs(ed.view()->send(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE) - (shown - onScreen / 2)) <= 1);
    }

    void zoomKeys_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        // Starting from 1 tells the outcomes apart: 2 is a step in, 0 a step out or a reset, and 1
        // means the key did nothing.
        QTest::addColumn<int>("level"); // from level 1
        const Qt::KeyboardModifiers ctrl(Qt::ControlModifier);
        QTest::newRow("Ctrl+=") << Qt::Key_Equal << ctrl << 2;
        QTest::newRow("Ctrl++") << Qt::Key_Plus << ctrl << 2;
        QTest::newRow("Ctrl+Shift+= (Ctrl++ on most keyboards)") << Qt::Key_Plus << (ctrl | Qt::ShiftModifier) << 2;
        QTest::newRow("Ctrl+-") << Qt::Key_Minus << ctrl << 0;
        QTest::newRow("Ctrl+0") << Qt::Key_0 << ctrl << 0;
        QTest::newRow("Ctrl+. (no command)") << Qt::Key_Period << ctrl << 1;
        // Shift turns the 0 key into a parenthesis on a US layout, so this chord must neither
        // reset the zoom nor type the parenthesis.
        QTest::newRow("Ctrl+Shift+0 (no command)") << Qt::Key_ParenRight << (ctrl | Qt::ShiftModifier) << 1;
    }
    // Each zoom key zooms and none types its character; the line numbers'
    // margin grows and shrinks with the text.
    void zoomKeys()
    {
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, level);
        EditorControl &ed = *m_ed;
        ed.setText(QStringLiteral("begin end."));
        ed.setCaretPosition(BufferCoord{6, 1});
        // The level is set before the spy is created, so this change is not counted among the
        // signals, and the margin is measured at the level the key starts from.
        ed.zoom()->setLevel(1);
        const int margin = ed.view()->marginWidth(0);
        QSignalSpy changes(ed.zoom(), &EditorZoom::levelChanged);

        QTest::keyClick(ed.textArea(), key, modifiers);
        QCOMPARE(ed.text(), QStringLiteral("begin end."));
        QCOMPARE(ed.zoom()->level(), level);
        // One signal for a key that changes the level, none for a chord that leaves it at 1.
        QCOMPARE(changes.size(), level == 1 ? 0 : 1);
        if (level > 1)
            QVERIFY(ed.view()->marginWidth(0) > margin);
        if (level < 1)
            QVERIFY(ed.view()->marginWidth(0) < margin);
    }

    void zoomLimitsAndWheel()
    {
        EditorControl &ed = *m_ed;
        // Levels beyond either end are held at the limit rather than refused.
        ed.zoom()->setLevel(100);
        QCOMPARE(ed.zoom()->level(), EditorZoom::kMaximum);
        ed.zoom()->setLevel(-100);
        QCOMPARE(ed.zoom()->level(), EditorZoom::kMinimum);
        // Back to level 0, from which the wheel steps below are counted.
        ed.zoom()->resetZoom();

        // The delta is an angle in eighths of a degree, where 120 is one notch of an ordinary
        // wheel. The pixel delta stays empty, so only the angle can drive the zoom.
        auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers) {
            const QPointF at(50, 50);
            QWheelEvent e(at, ed.textArea()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
            QApplication::sendEvent(ed.textArea(), &e);
        };
        wheel(120, Qt::ControlModifier);
        QCOMPARE(ed.zoom()->level(), 1);
        // A touchpad's small steps count once they make a notch.
        wheel(-60, Qt::ControlModifier);
        QCOMPARE(ed.zoom()->level(), 1);
        // The first -60 was only half a notch and left the level at 1; this one completes -120 and
        // steps down to 0. The halves have to be added up between events.
        wheel(-60, Qt::ControlModifier);
        QCOMPARE(ed.zoom()->level(), 0);
        // Without Ctrl a full notch is left to scrolling and must not touch the zoom.
        wheel(-120, Qt::NoModifier);
        QCOMPARE(ed.zoom()->level(), 0);
    }

    // Other Ctrl chords the component has no command for type nothing either.
    void ctrlChordsTypeNothing()
    {
        EditorControl &ed = *m_ed;
        ed.setText(QString());
        for (Qt::Key key : {Qt::Key_Period, Qt::Key_Comma, Qt::Key_Semicolon, Qt::Key_Slash, Qt::Key_1, Qt::Key_Q,
                            Qt::Key_Apostrophe})
            QTest::keyClick(ed.textArea(), key, Qt::ControlModifier);
        // Checked once after the whole loop, so a character typed by any of the chords would show
        // here.
        QCOMPARE(ed.text(), QString());
        // The component's own Ctrl commands still work.
        QTest::keyClicks(ed.textArea(), "ab");
        // One undo takes back both letters, since typing in a row is a single undo step. It also
        // shows that suppressing unknown chords does not swallow Ctrl+Z.
        QTest::keyClick(ed.textArea(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(ed.text(), QString());
    }

    void tabIndents_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("tabs");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("selection"); // begin column,line as x,y; end as width,height
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QString>("expected");

        const QString three = QStringLiteral("a;\n  b;\nc;");
        const QRect all(1, 1, 3, 3);
        QTest::newRow("Tab on lines") << 2 << false << three << all << false << "  a;\n    b;\n  c;";
        // The last line has no indentation to lose and stays as it is, while the other two lose
        // one step each.
        QTest::newRow("Shift+Tab on lines")
            << 2 << false << QStringLiteral("  a;\n    b;\nc;") << all << true << "a;\n  b;\nc;";
        QTest::newRow("Tab at a line's start") << 2 << false << three << QRect(1, 1, 1, 1) << false << "  a;\n  b;\nc;";
        // Tab fills up to the next multiple of the width, not by a full step: the caret stands
        // after 3 characters, the next stop is 4, so one space is added.
        QTest::newRow("Tab after text") << 2 << false << QStringLiteral("abc") << QRect(4, 1, 4, 1) << false << "abc ";
        QTest::newRow("Shift+Tab on the caret's line")
            << 2 << false << QStringLiteral("    a;") << QRect(5, 1, 5, 1) << true << "  a;";
        QTest::newRow("width 4") << 4 << false << three << all << false << "    a;\n      b;\n    c;";
        // The second line's four spaces and the new step make 8 columns, written as two tabs, so
        // existing spaces are converted too. The selection ends inside that line's indentation,
        // yet the whole line moves.
        QTest::newRow("tabs, width 4") << 4 << true << QStringLiteral("a;\n    b;") << QRect(1, 1, 3, 2) << false
                                       << "\ta;\n\t\tb;";
    }
    // Tab inserts spaces to the next step; on a selection of lines Tab and
    // Shift+Tab move every line by a step.
    void tabIndents()
    {
        QFETCH(int, width);
        QFETCH(bool, tabs);
        QFETCH(QString, text);
        QFETCH(QRect, selection);
        QFETCH(bool, shift);
        QFETCH(QString, expected);
        EditorControl &ed = *m_ed;
        ed.indenter()->setWidth(width);
        ed.indenter()->setUsesTabs(tabs);
        ed.setText(text);
        const BufferCoord begin{selection.x(), selection.y()};
        const BufferCoord end{selection.width(), selection.height()};
        // The arguments are the caret, then the selection's begin and end. Rows whose begin equals
        // their end have no selection, only a caret.
        ed.setCaretAndSelection(end, begin, end);
        // Qt reports Shift+Tab as its own key, Key_Backtab, with the Shift modifier still set.
        QTest::keyClick(ed.textArea(), shift ? Qt::Key_Backtab : Qt::Key_Tab,
                        shift ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(ed.text(), expected);
    }

    void indentRules_data()
    {
        QTest::addColumn<QString>("before"); // set as text, caret at its end
        QTest::addColumn<QString>("typed");  // "\n" is Enter
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("pascal");

        // One step more after a line that ends in an opening word.
        for (const char *word :
             {"begin", "then", "do", "else", "repeat", "of", "var", "const", "type", "record", "try"})
            QTest::newRow(word) << QStringLiteral("  x ") + QLatin1String(word) << "\ny"
                                << QStringLiteral("  x %1\n    y").arg(QLatin1String(word)) << true;
        QTest::newRow("upper case") << "IF A THEN"
                                    << "\nB"
                                    << "IF A THEN\n  B" << true;
        // The opening word need not be the last thing on the line: a comment behind it is passed
        // over, and "do" still indents.
        QTest::newRow("comment after the word") << "while a do { loop }"
                                                << "\nb"
                                                << "while a do { loop }\n  b" << true;
        QTest::newRow("plain line keeps its indentation") << "    x := 1;"
                                                          << "\ny"
                                                          << "    x := 1;\n    y" << true;
        // The word only counts as code. Inside a string, or a comment as in the next row, it opens
        // nothing, so the new line keeps its two spaces.
        QTest::newRow("word in a string") << "  s := 'begin'"
                                          << "\ny"
                                          << "  s := 'begin'\n  y" << true;
        QTest::newRow("word in a comment") << "  x; // then"
                                           << "\ny"
                                           << "  x; // then\n  y" << true;
        QTest::newRow("word inside a longer one") << "  beginner"
                                                  << "\ny"
                                                  << "  beginner\n  y" << true;
        // The comment was opened on an earlier line, so looking at the line alone would wrongly
        // take "begin" for code.
        QTest::newRow("line inside a comment") << "{\n  begin"
                                               << "\ny"
                                               << "{\n  begin\n  y" << true;
        // An empty typed text selects the separate branch in indentRules, which presses Enter
        // after "begin" and checks its own result.
        QTest::newRow("Enter in the middle of a line") << "begin x;"
                                                       << ""
                                                       << "begin x;" << true;

        // end and until move under their opener once the word is complete.
        QTest::newRow("end;") << "begin\n  x;\n  "
                              << "end;"
                              << "begin\n  x;\nend;" << true;
        QTest::newRow("end.") << "program P;\nbegin\n  x;\n  "
                              << "end."
                              << "program P;\nbegin\n  x;\nend." << true;
        // Enter completes the word just as ";" and "." do, and the new line then takes the
        // indentation "end" has moved to.
        QTest::newRow("end and Enter") << "begin\n  x;\n  "
                                       << "end\n"
                                       << "begin\n  x;\nend\n"
                                       << true;
        QTest::newRow("until") << "  repeat\n    x;\n    "
                               << "until y;"
                               << "  repeat\n    x;\n  until y;" << true;
        QTest::newRow("end of a case") << "case k of\n  1: x;\n  "
                                       << "end;"
                                       << "case k of\n  1: x;\nend;" << true;
        QTest::newRow("end of a nested block") << "begin\n  if a then\n  begin\n    x;\n    "
                                               << "end;"
                                               << "begin\n  if a then\n  begin\n    x;\n  end;" << true;
        // "end" lines up with the start of the opener's line, two spaces in, not with the column
        // of the word "record".
        QTest::newRow("end of a record") << "type\n  R = record\n    X: Integer;\n    "
                                         << "end;"
                                         << "type\n  R = record\n    X: Integer;\n  end;" << true;
        QTest::newRow("typed in full") << "begin"
                                       << "\nx;\nend;"
                                       << "begin\n  x;\nend;" << true;
        // This is why "end" cannot move as soon as its d is typed: only the next character shows
        // whether the word is finished.
        QTest::newRow("a word that starts with end") << "begin\n  "
                                                     << "endValue := 1;"
                                                     << "begin\n  endValue := 1;" << true;
        QTest::newRow("end in a comment") << "begin\n  "
                                          << "{ end }"
                                          << "begin\n  { end }" << true;
        // With nothing to line up with, the line keeps the indentation it had.
        QTest::newRow("end without an opener") << "  "
                                               << "end;"
                                               << "  end;" << true;

        QTest::newRow("C++ keeps indentation only") << "  if (a) begin"
                                                    << "\nb"
                                                    << "  if (a) begin\n  b" << false;
        QTest::newRow("C++ leaves end alone") << "begin\n  "
                                              << "end;"
                                              << "begin\n  end;" << false;
    }
    // The indent rules, typed key by key.
    void indentRules()
    {
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QFETCH(bool, pascal);
        EditorControl &ed = *m_ed;
        // The highlighter also decides which rules apply: with C++ a new line copies the
        // indentation above and no word moves.
        ed.setHighlighter(pascal ? &kPascal : &kCpp);
        ed.setText(before);
        ed.setCaretPosition(BufferCoord{int(before.section(QLatin1Char('\n'), -1).size()) + 1, ed.lineCount()});
        if (typed.isEmpty()) {
            // Enter between "begin" and "x;"
            ed.setCaretPosition(BufferCoord{6, 1});
            QTest::keyClick(ed.textArea(), Qt::Key_Return);
            // The space that stood before "x;" is replaced by the new indentation rather than
            // added to it, and the caret ends up right before the x.
            QCOMPARE(ed.text(), QStringLiteral("begin\n  x;"));
            QCOMPARE(ed.caretPosition(), (BufferCoord{3, 2}));
            return;
        }
        type(ed, typed);
        QCOMPARE(ed.text(), expected);
    }

    void blockMatch_data()
    {
        QTest::addColumn<QString>("text"); // "|" is the caret
        // Positions as coords writes them, opener first whichever word the caret is on; empty when
        // nothing is boxed.
        QTest::addColumn<QString>("marked");

        QTest::newRow("begin") << "|begin x; end;"
                               << "1:1 1:10";
        QTest::newRow("end") << "begin\n  x;\nen|d;"
                             << "1:1 3:1";
        // A caret directly behind the last letter still counts as being at the word.
        QTest::newRow("caret after the word") << "begin\n  x;\nend|;"
                                              << "1:1 3:1";
        QTest::newRow("nested") << "begin\n  |begin\n  end;\nend;"
                                << "2:3 3:3";
        QTest::newRow("case") << "begin\n  case k of\n    1: x;\n  |end;\nend;"
                              << "2:3 4:3";
        // Only the two ends of the block are marked; "except" in between is not.
        QTest::newRow("try") << "|try x; except y; end;"
                             << "1:1 1:18";
        QTest::newRow("repeat") << "repeat\n  x;\n|until y;"
                                << "1:1 3:1";
        // The case of a variant record has no end of its own, so the single "end" belongs to
        // "record". Counting that case as an opener would leave the record without a partner.
        QTest::newRow("variant record") << "R = |record\n  case B: Boolean of\n    True: (X: Integer);\nend;"
                                        << "1:5 4:1";
        QTest::newRow("class after a forward one")
            << "TA = class;\nTC = class of TA;\nTA = |class(TObject)\n  P: procedure of object;\nend;"
            << "3:6 5:1";
        QTest::newRow("interface type") << "I = interface\n  procedure P;\n|end;"
                                        << "1:5 3:1";
        QTest::newRow("asm") << "|asm\n  mov eax, 1\nend;"
                             << "1:1 3:1";
        QTest::newRow("end in a comment") << "begin { end } x; |end;"
                                          << "1:1 1:18";
        QTest::newRow("end in a string") << "|begin s := 'end'; end;"
                                         << "1:1 1:19";
        QTest::newRow("caret in a comment") << "{ |begin } begin end;"
                                            << "";
        QTest::newRow("no partner") << "|begin x;"
                                    << "";
        QTest::newRow("longer word") << "|beginning := 1; end;"
                                     << "";
    }
    // The block word matching the one at the caret is boxed, with it.
    void blockMatch()
    {
        QFETCH(QString, text);
        QFETCH(QString, marked);
        EditorControl &ed = *m_ed;
        setTextWithCaret(ed, text);
        // Polls for a while instead of comparing once, so the marking may follow the caret move
        // with a delay.
        QTRY_COMPARE(coords(ed.blockMatch()->markedWords()), marked);
    }

    // Jumping goes between partners, block words and brackets, and the
    // boxes leave when the caret does.
    void jumpToMatch()
    {
        EditorControl &ed = *m_ed;
        setTextWithCaret(ed, QStringLiteral("|begin\n  WriteLn(Max(a, b));\nend."));
        QVERIFY(ed.blockMatch()->jumpToMatch());
        QCOMPARE(ed.caretPosition(), (BufferCoord{1, 3}));
        QVERIFY(ed.blockMatch()->jumpToMatch());
        QCOMPARE(ed.caretPosition(), (BufferCoord{1, 1}));
        // Caret after "WriteLn(": to after the ")" that closes it.
        ed.setCaretPosition(BufferCoord{11, 2});
        QVERIFY(ed.blockMatch()->jumpToMatch());
        // "  WriteLn(" fills columns 1 to 10 and its closing bracket stands in column 20, so the
        // caret lands in 21. The bracket of Max in column 19 is nested and must be skipped.
        QCOMPARE(ed.caretPosition(), (BufferCoord{21, 2}));
        QVERIFY(ed.blockMatch()->jumpToMatch());
        QCOMPARE(ed.caretPosition(), (BufferCoord{11, 2}));
        ed.setCaretPosition(BufferCoord{5, 2});
        // Inside the word WriteLn there is neither a bracket nor a block word, so the jump reports
        // false.
        QVERIFY(!ed.blockMatch()->jumpToMatch());
        QTRY_VERIFY(ed.blockMatch()->markedWords().isEmpty());
    }

    // What learners write folds: a routine's body and the blocks in it, the
    // main block, also after the colouring changed.
    void folding()
    {
        EditorControl &ed = *m_ed;
        // Switching away and back before the text is set checks that folding still works once the
        // highlighter has been replaced.
        ed.setHighlighter(&kCpp);
        ed.setHighlighter(&kPascal);
        ed.setText(QStringLiteral("program P;\n"
                                  "procedure Hello;\n"
                                  "var\n"
                                  "  I: Integer;\n"
                                  "begin\n"
                                  "  for I := 1 to 3 do\n"
                                  "  begin\n"
                                  "    WriteLn(I);\n"
                                  "  end;\n"
                                  "end;\n"
                                  "begin\n"
                                  "  Hello;\n"
                                  "end.\n"));
        QVERIFY(ed.folding()->isFoldPoint(5));
        QVERIFY(ed.folding()->isFoldPoint(7));
        QVERIFY(!ed.folding()->isFoldPoint(8));
        QVERIFY(ed.folding()->isFoldPoint(11));
        ed.folding()->toggle(5);
        QVERIFY(!ed.folding()->isLineShown(8));
        QVERIFY(!ed.folding()->isLineShown(10));
        QVERIFY(ed.folding()->isLineShown(11));
        ed.folding()->setEnabled(false);
        QVERIFY(ed.folding()->isLineShown(8));
    }
};

// Supplies main with a QApplication, which the editor widget needs. The moc file is included
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestEditorComforts)
#include "test_editorcomforts.moc"
