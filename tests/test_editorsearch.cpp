/*
 * Checks finding and replacing text through EditorControl::searchReplace, and the matchers and
 * offset conversion for UTF-8 text. The search tests set a text and a selection, run one call,
 * then compare its result with the text, the selection or the caret left behind. Prompted passes
 * go through a callback that plays the user and may answer, cancel or change the text. The
 * lower-level tests compare positions in decoded text with positions in the raw bytes, including
 * bytes that are not valid UTF-8. Each test or data row builds its own objects, so rows do not
 * depend on each other.
 */
#include "editor/ByteMatcher.h"
#include "editor/EditorControl.h"
#include "editor/TextMatcher.h"
#include "editor/Utf8Offsets.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using SO = EditorControl::SearchOption;
using RA = EditorControl::ReplaceAction;

// QtTest keeps table values as QVariant, so types used as columns must be declared as metatypes
// before the addColumn and QFETCH calls that name them.
Q_DECLARE_METATYPE(EditorControl::SearchOptions)
Q_DECLARE_METATYPE(QList<EditorControl::ReplaceAction>)

namespace {
// Columns where "foo" begins, ignoring case: 1, 5 (Foo), 9 (in foobar), 17 (after the underscore),
// 21 (in foo_1) and 27. Only 1, 5 and 27 are whole words. The expected positions below depend on
// this layout.
const QString kLine1 = QStringLiteral("foo Foo foobar _foo foo_1 foo");
const QString kLine2 = QStringLiteral("bar foo");

// "line:col-line:col" of the selection, the caret's end first when the
// caret sits at the block's start.
QString block(const EditorControl &ed)
{
    const BufferCoord b = ed.blockBegin();
    const BufferCoord e = ed.blockEnd();
    QString s = QStringLiteral("%1:%2-%3:%4").arg(b.line).arg(b.column).arg(e.line).arg(e.column);
    // An empty selection has the caret at both ends; the b != e test keeps it from being marked as
    // reversed.
    if (ed.caretPosition() == b && b != e)
        s.prepend(QLatin1Char('<'));
    return s;
}

// Takes line first, while BufferCoord is built column first; the swap happens here so the tests
// can read as line, column.
BufferCoord at(int line, int col) { return BufferCoord{col, line}; }

struct Question {
    int line;
    int column;
    QString selected;
};
} // namespace

class TestEditorSearch : public QObject {
    Q_OBJECT
private slots:
    void find_data()
    {
        // Column names and types must match the QFETCH calls in find(), and each row must stream
        // its values in this order.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("search");
        QTest::addColumn<EditorControl::SearchOptions>("options");
        QTest::addColumn<QRect>("selection"); // (col, line) of begin as x,y; end as width,height
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("block"); // after the search; "<" marks the caret at the start

        const QString t = kLine1 + QLatin1Char('\n') + kLine2;
        const EditorControl::SearchOptions none;
        // The QRect merely carries four numbers: begin column, begin line, end column, end line.
        // (1, 1, 1, 1) is therefore an empty selection at the top, and (1, 1, 4, 1) selects the
        // first "foo".
        const QRect caretHome(1, 1, 1, 1);
        const QRect firstFoo(1, 1, 4, 1);
        // EntireScope disregards the caret: it stands at 2:5, yet the match is the one at 1:1.
        QTest::newRow("entire scope from the top")
            << t << "foo" << (none | SO::EntireScope) << QRect(5, 2, 5, 2) << 1 << "1:1-1:4";
        // Without EntireScope the search starts at the end of the selection, so repeating a find
        // moves on to Foo at column 5.
        QTest::newRow("from caret moves past the selection") << t << "foo" << none << firstFoo << 1 << "1:5-1:8";
        QTest::newRow("match case") << t << "foo" << (none | SO::MatchCase) << firstFoo << 1 << "1:9-1:12";
        QTest::newRow("whole words, any case") << t << "foo" << (none | SO::WholeWord) << firstFoo << 1 << "1:5-1:8";
        // Underscores and digits count as word characters: _foo and foo_1 are passed over like
        // foobar, and Foo fails on case, which leaves column 27.
        QTest::newRow("whole words and case")
            << t << "foo" << (SO::WholeWord | SO::MatchCase) << firstFoo << 1 << "1:27-1:30";
        // A backwards match leaves the caret at its start, hence the "<", so that the next
        // backwards search continues in front of it.
        QTest::newRow("backwards from caret")
            << t << "foo" << (none | SO::Backwards) << QRect(1, 2, 1, 2) << 1 << "<1:27-1:30";
        // Going backwards, the start is the beginning of the selection: the selected word at 27 is
        // not found again, and the next whole word before it is Foo at 5.
        QTest::newRow("backwards before the selection")
            << t << "foo" << (SO::Backwards | SO::WholeWord) << QRect(27, 1, 30, 1) << 1 << "<1:5-1:8";
        QTest::newRow("backwards entire scope")
            << t << "foo" << (SO::Backwards | SO::EntireScope) << caretHome << 1 << "<2:5-2:8";
        QTest::newRow("selection only") << t << "foo" << (SO::SelectedOnly | SO::EntireScope) << QRect(9, 1, 20, 1) << 1
                                        << "1:9-1:12";
        // The caret sits at the end of the selection, column 20, yet the match at 9 is found:
        // SelectedOnly starts from the edge of the block even without EntireScope.
        QTest::newRow("selection only, from the caret: all of it")
            << t << "foo" << EditorControl::SearchOptions(SO::SelectedOnly) << QRect(9, 1, 20, 1) << 1 << "1:9-1:12";
        QTest::newRow("selection only, backwards") << t << "foo" << (SO::SelectedOnly | SO::EntireScope | SO::Backwards)
                                                   << QRect(9, 1, 20, 1) << 1 << "<1:17-1:20";
        // A failed search returns 0 and leaves the selection as it was.
        QTest::newRow("selection only, no whole word inside")
            << t << "foo" << (SO::SelectedOnly | SO::EntireScope | SO::WholeWord) << QRect(9, 1, 20, 1) << 0
            << "1:9-1:20";
        QTest::newRow("selected only without a selection is everything")
            << t << "bar" << (SO::SelectedOnly | SO::EntireScope | SO::WholeWord) << caretHome << 1 << "2:1-2:4";
        QTest::newRow("absent") << t << "qux" << (none | SO::EntireScope) << firstFoo << 0 << "1:1-1:4";
        // The search does not wrap round: nothing follows 2:8, so the earlier occurrences are not
        // reported.
        QTest::newRow("from caret at the end") << t << "foo" << none << QRect(8, 2, 8, 2) << 0 << "2:8-2:8";
        QTest::newRow("line break in the search")
            << t << "foo\nbar" << (none | SO::EntireScope) << caretHome << 1 << "1:27-2:4";
        QTest::newRow("regex") << t << "f.o_\\d" << (none | SO::RegularExpression) << caretHome << 1 << "1:21-1:26";
        QTest::newRow("regex anchored at line start")
            << t << "^\\w+" << (SO::RegularExpression | SO::Backwards | SO::EntireScope) << caretHome << 1
            << "<2:1-2:4";
        QTest::newRow("regex, case") << t << "F\\w+" << (SO::RegularExpression | SO::MatchCase) << caretHome << 1
                                     << "1:5-1:8";
        QTest::newRow("regex, whole words")
            << t << "fo+" << (SO::RegularExpression | SO::WholeWord) << firstFoo << 1 << "1:5-1:8";
        // A pattern that does not compile counts as not found and leaves the caret in place.
        QTest::newRow("invalid regex") << t << "(foo" << (SO::RegularExpression | SO::EntireScope) << caretHome << 0
                                       << "1:1-1:1";
        // At column 1 "o*" matches nothing before the "f"; that empty match is stepped over and
        // the first real one is "oo" at 2 to 4.
        QTest::newRow("empty matches are skipped")
            << t << "o*" << (SO::RegularExpression | SO::EntireScope) << caretHome << 1 << "1:2-1:4";
        QTest::newRow("only empty matches")
            << t << "x*" << (SO::RegularExpression | SO::EntireScope) << caretHome << 0 << "1:1-1:1";
        QTest::newRow("empty search") << t << "" << (none | SO::EntireScope) << caretHome << 0 << "1:1-1:1";

        // Columns count whole characters: the emoji takes one column, 4 to 5, though it is two
        // UTF-16 units and four UTF-8 bytes.
        const QString mb = QStringLiteral("ÄX 😀 äx\näxé äx€");
        QTest::newRow("multi-byte, any case") << mb << "äx" << none << QRect(1, 1, 3, 1) << 1 << "1:6-1:8";
        QTest::newRow("multi-byte, whole words")
            << mb << "äx" << (none | SO::WholeWord) << QRect(1, 2, 1, 2) << 1 << "2:5-2:7";
        QTest::newRow("multi-byte, backwards")
            << mb << "😀" << (SO::Backwards | SO::EntireScope) << caretHome << 1 << "<1:4-1:5";
        QTest::newRow("multi-byte regex class")
            << mb << "\\w+€" << (SO::RegularExpression | SO::EntireScope) << caretHome << 1 << "2:5-2:8";
    }
    void find()
    {
        QFETCH(QString, text);
        QFETCH(QString, search);
        QFETCH(EditorControl::SearchOptions, options);
        QFETCH(QRect, selection);
        QFETCH(int, result);
        QFETCH(QString, block);
        EditorControl ed;
        ed.setText(text);
        const BufferCoord b = at(selection.y(), selection.x());
        const BufferCoord e = at(selection.height(), selection.width());
        // The caret goes to the end of the block, as after an ordinary forward selection; the
        // "from caret" rows count on that.
        ed.setCaretAndSelection(e, b, e);
        // Neither Replace nor ReplaceAll is among the options, so the empty replacement is unused
        // and the text must stay the same.
        QCOMPARE(ed.searchReplace(search, QString(), options), result);
        // The fetched column hides the helper of the same name; the leading :: reaches the
        // function.
        QCOMPARE(::block(ed), block);
        QCOMPARE(ed.text(), text);
    }

    void replacePassAnswers_data()
    {
        QTest::addColumn<EditorControl::SearchOptions>("direction");
        QTest::addColumn<QList<EditorControl::ReplaceAction>>("answers");
        // Counts replacements plus a question that was cancelled: "yes, cancel" gives 2 although
        // one place changed. Skipped places do not count.
        QTest::addColumn<int>("result");
        // One "b" stands for the real replacement "bb"; the test doubles it before comparing. The
        // positions in the next column already allow for the longer text.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("asked");
        const EditorControl::SearchOptions fwd;
        const EditorControl::SearchOptions bwd(SO::Backwards);
        // Questions give the place in the text as it is at that moment.
        QTest::newRow("yes to each") << fwd << QList<RA>{RA::Replace, RA::Replace, RA::Replace, RA::Replace} << 4
                                     << "b1 b2 b3\nb4"
                                     << "1:1 1:5 1:9 2:1";
        // After "a1 a2" the second place is still 1:4, as nothing was replaced; replacing it adds
        // one character, so the third moves from 1:7 to 1:8.
        QTest::newRow("no, yes, no, yes")
            << fwd << QList<RA>{RA::Skip, RA::Replace, RA::Skip, RA::Replace} << 2 << "a1 b2 a3\nb4"
            << "1:1 1:4 1:8 2:1";
        QTest::newRow("no to each") << fwd << QList<RA>{RA::Skip, RA::Skip, RA::Skip, RA::Skip} << 0 << "a1 a2 a3\na4"
                                    << "1:1 1:4 1:7 2:1";
        QTest::newRow("cancel first") << fwd << QList<RA>{RA::Cancel} << 1 << "a1 a2 a3\na4"
                                      << "1:1";
        QTest::newRow("yes, cancel") << fwd << QList<RA>{RA::Replace, RA::Cancel} << 2 << "b1 a2 a3\na4"
                                     << "1:1 1:5";
        QTest::newRow("yes to all first") << fwd << QList<RA>{RA::ReplaceAll} << 4 << "b1 b2 b3\nb4"
                                          << "1:1";
        QTest::newRow("no, yes to all") << fwd << QList<RA>{RA::Skip, RA::ReplaceAll} << 3 << "a1 b2 b3\nb4"
                                        << "1:1 1:4";
        // Backwards, replacements happen behind the places still to come, so those keep their
        // columns. ReplaceAll at 1:4 also takes the one at 1:1 without asking, giving 3 with the
        // first.
        QTest::newRow("backwards") << bwd << QList<RA>{RA::Replace, RA::Skip, RA::ReplaceAll} << 3 << "b1 b2 a3\nb4"
                                   << "2:1 1:7 1:4";
    }
    void replacePassAnswers()
    {
        QFETCH(EditorControl::SearchOptions, direction);
        QFETCH(QList<EditorControl::ReplaceAction>, answers);
        QFETCH(int, result);
        QFETCH(QString, text);
        QFETCH(QString, asked);
        EditorControl ed;
        ed.setText(QStringLiteral("a1 a2 a3\na4"));
        QStringList questions;
        ed.setOnReplaceText([&](const QString &s, const QString &r, int line, int column) {
            // The occurrence is selected before the question.
            if (ed.selectedText() != QLatin1String("a") || ed.blockBegin() != at(line, column) || s != "a" || r != "bb")
                return RA::Cancel;
            questions << QStringLiteral("%1:%2").arg(line).arg(column);
            // More questions than the row has answers for end in a cancel, so an unexpected extra
            // question cannot take from an empty list.
            return answers.isEmpty() ? RA::Cancel : answers.takeFirst();
        });
        const auto options = direction | SO::Prompt | SO::Replace | SO::ReplaceAll | SO::EntireScope;
        // The replacement is longer, so later positions shift as the pass goes.
        QCOMPARE(ed.searchReplace(QStringLiteral("a"), QStringLiteral("bb"), options), result);
        QCOMPARE(questions.join(' '), asked);
        // Turns the short form of the row into the real text: "b1 a2" becomes "bb1 a2".
        text.replace(QLatin1Char('b'), QLatin1String("bb"));
        QCOMPARE(ed.text(), text);
    }

    void replaceWithoutAsking_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("replace");
        QTest::addColumn<EditorControl::SearchOptions>("options");
        QTest::addColumn<QRect>("selection");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("expected");
        const QRect home(1, 1, 1, 1);
        const EditorControl::SearchOptions all = SO::Replace | SO::ReplaceAll | SO::EntireScope;
        // The pass must go on behind the inserted "aa"; searching it again would find a new "a"
        // each time and never end.
        QTest::newRow("replacement holds the search text") << "a1 a2\na3"
                                                           << "a"
                                                           << "aa" << all << home << 3 << "aa1 aa2\naa3";
        QTest::newRow("backwards, holds the search text")
            << "a1 a2\na3"
            << "a"
            << "aa" << (all | SO::Backwards) << home << 3 << "aa1 aa2\naa3";
        QTest::newRow("empty replacement") << "abcabc"
                                           << "b"
                                           << "" << all << home << 2 << "acac";
        // Columns 1 to 6 hold three of the five letters. Each replacement adds two characters, so
        // the end of the scope moves from 6 to 12. With a fixed end the third "a", by then at
        // column 9, would be missed.
        QTest::newRow("selection only, scope end moves")
            << "a a a a a"
            << "a"
            << "xyz" << (all | SO::SelectedOnly) << QRect(1, 1, 6, 1) << 3 << "xyz xyz xyz a a";
        // The selection covers the second "a" with the caret behind it, so only the third and
        // fourth are replaced, not the selected one.
        QTest::newRow("from caret") << "a a a a"
                                    << "a"
                                    << "b" << (SO::Replace | SO::ReplaceAll) << QRect(3, 1, 4, 1) << 2 << "a a b b";
        QTest::newRow("backwards from caret")
            << "a a a a"
            << "a"
            << "b" << (SO::Replace | SO::ReplaceAll | SO::Backwards) << QRect(5, 1, 6, 1) << 2 << "b b a a";
        QTest::newRow("without replace-all, one only")
            << "a a a"
            << "a"
            << "b" << (SO::Replace | SO::EntireScope) << home << 1 << "b a a";
        // Without a callback the prompt has no effect and each occurrence is replaced.
        QTest::newRow("prompt with nobody to ask") << "a a"
                                                   << "a"
                                                   << "b" << (all | SO::Prompt) << home << 2 << "b b";
        QTest::newRow("whole words") << "ab a ba a_ a"
                                     << "a"
                                     << "X" << (all | SO::WholeWord) << home << 2 << "ab X ba a_ X";
        QTest::newRow("regex groups") << "x=1, y=22"
                                      << "(\\w)=(\\d+)"
                                      << "\\2:\\1 (\\0) \\\\\\9" << (all | SO::RegularExpression) << home << 2
                                      << "1:x (x=1) \\, 22:y (y=22) \\";
        // Groups insert the text as it was matched, so the capital B survives a search that
        // ignores case.
        QTest::newRow("regex, any case") << "ABC abc"
                                         << "a(b)c"
                                         << "[\\1]" << (all | SO::RegularExpression) << home << 2 << "[B] [b]";
        QTest::newRow("regex, match case")
            << "ABC abc"
            << "a(b)c"
            << "[\\1]" << (all | SO::RegularExpression | SO::MatchCase) << home << 1 << "ABC [b]";
        // $ must hold before \r\n, \n and \r as well as at the end of the text, which makes four
        // matches; the breaks themselves stay unchanged.
        QTest::newRow("regex $ before any line break")
            << "ab\r\nab\nab\rab"
            << "b$"
            << "X" << (all | SO::RegularExpression) << home << 4 << "aX\r\naX\naX\raX";
        QTest::newRow("regex, empty matches") << "abc"
                                              << "x*"
                                              << "-" << (all | SO::RegularExpression) << home << 0 << "abc";
        // The empty line after the last break also matches "^.*$", but with no length, so it is
        // not replaced and the count stays 2.
        QTest::newRow("regex, whole lines")
            << "one\ntwo\n"
            << "^.*$"
            << "<\\0>" << (all | SO::RegularExpression) << home << 2 << "<one>\n<two>\n";
        QTest::newRow("invalid regex") << "a(b"
                                       << "("
                                       << "x" << (all | SO::RegularExpression) << home << 0 << "a(b";
        QTest::newRow("multi-byte") << "ä😀ö 😀x"
                                    << "😀"
                                    << "€" << all << home << 2 << "ä€ö €x";
        // \C matches half a character: such matches are passed over.
        QTest::newRow("regex \\C beside a character of two halves")
            << "a😀b"
            << "\\C"
            << "\\0" << (all | SO::RegularExpression) << home << 2 << "a😀b";
        // The match as a whole covers the full character, but each group holds one half. Swapping
        // them would give text that is not valid UTF-16, so nothing is replaced or counted.
        QTest::newRow("regex groups of half characters")
            << "😀"
            << "(\\C)(\\C)"
            << "\\2\\1" << (all | SO::RegularExpression) << home << 0 << "😀";
        // Each "é" grows from two bytes to eight, so places further on shift in bytes as well as
        // in columns.
        QTest::newRow("multi-byte, into longer") << "éaé"
                                                 << "é"
                                                 << "😀😀" << all << home << 2 << "😀😀a😀😀";
    }
    void replaceWithoutAsking()
    {
        QFETCH(QString, text);
        QFETCH(QString, search);
        QFETCH(QString, replace);
        QFETCH(EditorControl::SearchOptions, options);
        QFETCH(QRect, selection);
        QFETCH(int, result);
        QFETCH(QString, expected);
        EditorControl ed;
        ed.setText(text);
        const BufferCoord e = at(selection.height(), selection.width());
        ed.setCaretAndSelection(e, at(selection.y(), selection.x()), e);
        QCOMPARE(ed.searchReplace(search, replace, options), result);
        QCOMPARE(ed.text(), expected);
    }

    void replacePassIsOneUndoStep()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("t.pas"));
        const QByteArray original("var a: integer;\nbegin\n  a := a + a;\nend.\n");
        {
            // The inner scope closes the file, so its bytes are on disk before readTextFile()
            // opens it.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(original);
        }
        EditorControl ed;
        QString error;
        QByteArray utf8;
        TextFileFormat format;
        QVERIFY(readTextFile(path, utf8, format, error));
        ed.loadText(utf8, format);
        // Loading must leave nothing to undo; otherwise the checks after each undo could not show
        // that the pass was a single step.
        QVERIFY(!ed.canUndo());

        // A pass cancelled part-way is one step as well.
        QList<RA> answers{RA::Replace, RA::Skip, RA::Replace, RA::Cancel};
        // The text has four whole-word occurrences and the list four answers; takeFirst() requires
        // a non-empty list, so the pass must not ask a fifth time.
        ed.setOnReplaceText([&](const QString &, const QString &, int, int) { return answers.takeFirst(); });
        const auto options = SO::Prompt | SO::Replace | SO::ReplaceAll | SO::EntireScope | SO::WholeWord;
        // Two replacements plus the cancelled question make 3.
        QCOMPARE(ed.searchReplace(QStringLiteral("a"), QStringLiteral("count"), options), 3);
        QCOMPARE(ed.text(), QStringLiteral("var count: integer;\nbegin\n  a := count + a;\nend.\n"));
        ed.undo();
        QCOMPARE(ed.text(), QString::fromUtf8(original));
        QVERIFY(!ed.canUndo());

        // Removes the callback, which refers to the answer list that is now used up; the next pass
        // also leaves out Prompt.
        ed.setOnReplaceText(nullptr);
        QCOMPARE(ed.searchReplace(QStringLiteral("a"), QStringLiteral("count"),
                                  options & ~EditorControl::SearchOptions(SO::Prompt)),
                 4);
        // The caret rests after the last replacement.
        QCOMPARE(ed.caretPosition(), at(3, 25));
        ed.undo();
        QCOMPARE(ed.text(), QString::fromUtf8(original));
        QVERIFY(!ed.canUndo());
    }

    // The page keeps its "empty" state from the change signal.
    void replacingAndUndoingReportTheChange()
    {
        EditorControl ed;
        ed.setText(QStringLiteral("a a\na"));
        QSignalSpy changes(&ed, &EditorControl::changed);
        QCOMPARE(ed.searchReplace(QStringLiteral("a"), QString(), SO::Replace | SO::ReplaceAll | SO::EntireScope), 3);
        // Only the presence of a signal is checked, not the number, so a pass may report its
        // changes singly or together. The spy is cleared before undo and redo so that each has to
        // report for itself.
        QVERIFY(changes.count() >= 1);
        QVERIFY(ed.text() == QStringLiteral(" \n"));
        changes.clear();
        ed.undo();
        QVERIFY(changes.count() >= 1);
        changes.clear();
        ed.redo();
        QVERIFY(changes.count() >= 1);
        QCOMPARE(ed.text(), QStringLiteral(" \n"));
    }

    void readOnlyTextIsNotReplaced()
    {
        EditorControl ed;
        ed.setText(QStringLiteral("a a"));
        ed.setReadOnly(true);
        // The refusal shows in the result: 0 replacements, although the text holds two matches.
        QCOMPARE(
            ed.searchReplace(QStringLiteral("a"), QStringLiteral("b"), SO::Replace | SO::ReplaceAll | SO::EntireScope),
            0);
        QCOMPARE(ed.text(), QStringLiteral("a a"));
        // Finding still works.
        QCOMPARE(ed.searchReplace(QStringLiteral("a"), QString(), SO::EntireScope), 1);
    }

    // The buffer is UTF-8; positions found in decoded text must land on the
    // same bytes, also where bytes are not valid UTF-8.
    void decodedOffsetsMatchTheBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ascii") << QByteArray("abc");
        QTest::newRow("multi-byte") << QByteArray("\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80z");
        // The literal is split because a hex escape takes as many hex digits as follow; without
        // the split the "b" would become part of \xE9.
        QTest::newRow("stray bytes") << QByteArray("a\xE9"
                                                   "b\x80\xC3");
        QTest::newRow("cut sequence") << QByteArray("\xE2\x82z\xF0\x9F\x98");
        QTest::newRow("encoded surrogate") << QByteArray("\xED\xB2\x80x");
        // The length is given because the constructor would otherwise stop at the zero byte.
        QTest::newRow("nul") << QByteArray("a\0\xC3\xA4", 4);
    }
    void decodedOffsetsMatchTheBytes()
    {
        QFETCH(QByteArray, bytes);
        const QString text = decodeEditorBytes(bytes.constData(), bytes.size());
        // Decoding must lose nothing: even malformed bytes have to come back unchanged, or a
        // position in the text could not be matched to one in the buffer.
        QCOMPARE(encodeEditorBytes(text), bytes);
        Utf8Offsets offsets(text);
        // The index runs up to and including the size, since the end of a match may be the end of
        // the text.
        for (qsizetype i = 0; i <= text.size(); ++i) {
            // A position between the two halves of a pair has no byte offset of its own. A low
            // surrogate without a high one before it is still checked.
            if (i < text.size() && text.at(i).isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate())
                continue; // inside a pair
            const qsizetype byte = offsets.byteOffset(i);
            // The offset is right if the text before i encodes to exactly that many leading bytes.
            // In the multi-byte row, index 2 follows two and three bytes and gives 5; index 4
            // follows the emoji and gives 9.
            QCOMPARE(encodeEditorBytes(text.left(i)), bytes.left(byte));
        }
    }

    // A plain search runs on the bytes; it must find exactly what the search
    // on the decoded text finds, whatever the bytes hold.
    void byteSearchFindsWhatTheDecodedSearchFinds_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("search");
        // Holds the cases where bytes and text could disagree. When case is ignored, the Kelvin
        // sign folds to "k" and the long s to "s", though their bytes differ. Accents, digits,
        // underscores and broken sequences next to an "s" test the word boundaries.
        const QByteArray mixed("Kelvin \xE2\x84\xAA, long \xC5\xBF, SKS sks \xC3\xA9s s\xC3\xA9 _s s_ s1 "
                               "e\xCC\x81s s\xCC\x81 \xF0\x9F\x98\x80s \xE9s s\xE9 \xE2\x82s \xC5s \xC5\xBF\xC5\xBFk");
        for (const char *search : {"s", "S", "k", "K", "sk", "ks", "Kelvin", "long", "s\xC3\xA9", "\xC3\xA9s",
                                   "\xC5\xBF", "\xE2\x84\xAA", "\xF0\x9F\x98\x80", "1", "_"})
            QTest::newRow(search) << mixed << QString::fromUtf8(search);
        QTest::newRow("at the very ends") << QByteArray("ab xx ab") << QStringLiteral("ab");
        // Both searches continue at the end of a match, so "aaaa" yields 0-2 and 2-4 but not 1-3.
        QTest::newRow("overlapping") << QByteArray("aaaa") << QStringLiteral("aa");
        QTest::newRow("nul bytes") << QByteArray("a\0a a", 5) << QStringLiteral("a");
    }
    void byteSearchFindsWhatTheDecodedSearchFinds()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, search);
        const QString text = decodeEditorBytes(bytes.constData(), bytes.size());
        for (const bool matchCase : {false, true}) {
            for (const bool wholeWord : {false, true}) {
                // The byte search may decline a combination of text and case setting; there is
                // then nothing to compare.
                if (!ByteMatcher::suits(search, matchCase, false))
                    continue;
                QStringList decoded;
                const TextMatcher matcher(search, matchCase, wholeWord, false);
                Utf8Offsets offsets(text);
                TextMatch m;
                // Matches are in UTF-16 units here and are converted to byte offsets, so both
                // lists can be compared as plain strings such as "0-2".
                for (qsizetype from = 0; matcher.findNext(text, from, text.size(), m); from = m.start + m.length)
                    decoded << QStringLiteral("%1-%2")
                                   .arg(offsets.byteOffset(m.start))
                                   .arg(offsets.byteOffset(m.start + m.length));
                QStringList inBytes;
                const ByteMatcher byteMatcher(search, matchCase, wholeWord);
                qsizetype begin = 0;
                qsizetype end = 0;
                // Starting again at end mirrors the loop above, which goes on from start plus
                // length; a different step would make the lists differ on touching matches.
                for (qsizetype from = 0;
                     byteMatcher.find(bytes.constData(), bytes.size(), from, bytes.size(), begin, end); from = end)
                    inBytes << QStringLiteral("%1-%2").arg(begin).arg(end);
                QVERIFY2(inBytes == decoded, qPrintable(QStringLiteral("case %1 word %2: %3 | %4")
                                                            .arg(matchCase)
                                                            .arg(wholeWord)
                                                            .arg(inBytes.join(' '), decoded.join(' '))));
            }
        }
    }

    void replaceAllOfAHugeTextIsOneStep()
    {
        // Occurrences far apart and close together, over pieces of the pass.
        QByteArray original;
        for (int i = 0; i < 30000; ++i)
            original += (i % 3 ? "x := needle + " : "  Needle; NEEDLE;") + QByteArray::number(i) + "\n";
        EditorControl ed;
        ed.setText(QString::fromUtf8(original));
        const int replaced = ed.searchReplace(QStringLiteral("needle"), QStringLiteral("pin"),
                                              SO::Replace | SO::ReplaceAll | SO::EntireScope);
        QCOMPARE(replaced, 40000);
        QByteArray expected = original;
        // QByteArray::replace heeds case, so each of the three spellings is replaced on its own.
        expected.replace("needle", "pin").replace("Needle", "pin").replace("NEEDLE", "pin");
        QCOMPARE(ed.text().toUtf8(), expected);
        // The last line reads "x := pin + 29999"; "pin" covers columns 6 to 8, so the caret is at
        // 9.
        QCOMPARE(ed.caretPosition(), at(30000, 9)); // after the last one
        ed.undo();
        QCOMPARE(ed.text().toUtf8(), original);
        QVERIFY(!ed.canUndo());
    }

    void textChangedDuringAQuestionEndsThePass()
    {
        EditorControl ed;
        ed.setText(QStringLiteral("a a a"));
        int asked = 0;
        ed.setOnReplaceText([&](const QString &, const QString &, int, int) {
            // The first question swaps the text under the running pass and still answers Replace.
            // The place asked about, 1:1, now holds an "x", so acting on the answer would damage
            // the new text.
            if (++asked == 1)
                ed.setText(QStringLiteral("xx a a a"));
            return RA::Replace;
        });
        ed.searchReplace(QStringLiteral("a"), QStringLiteral("b"),
                         SO::Prompt | SO::Replace | SO::ReplaceAll | SO::EntireScope);
        // One question and an untouched new text show that the pass dropped both the pending
        // replacement and the remaining search.
        QCOMPARE(asked, 1);
        QCOMPARE(ed.text(), QStringLiteral("xx a a a"));
    }
};

QTEST_MAIN(TestEditorSearch)
#include "test_editorsearch.moc"
