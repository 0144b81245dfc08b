/*
 * Drives the search and replace dialogs of a text page with simulated keys and clicks, then
 * compares the editor's text, its selection, the beeps and the remembered settings with what is
 * expected. A typical test builds a page with newPage, gives a ModalAnswerer the function that
 * answers the dialogs, and calls showDialog, which returns only after the answers. The answerer
 * therefore has to exist before that call. PageSearch works on a SearchState owned by the fixture,
 * so a test can fill it beforehand, as if another page had searched, and read it afterwards. The
 * last tests need no page and check the confirmation dialog alone.
 */
#include "ModalAnswerer.h"
#include "desktop/Beep.h"
#include "editor/EditorControl.h"
#include "search/ConfirmReplaceDialog.h"
#include "search/PageSearch.h"
#include "search/SearchState.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace {
BufferCoord at(int line, int col) { return BufferCoord{col, line}; }

// A failed check in a helper returns from the helper only, so the calling test or lambda carries
// on; the failure is still recorded.
void click(QWidget *dlg, const char *button)
{
    auto *b = dlg->findChild<QPushButton *>(QLatin1String(button));
    QVERIFY2(b, button);
    QTest::mouseClick(b, Qt::LeftButton);
}

// Types the text as a user would. The selection made first lets the new keys replace a preset text
// instead of adding to it. An empty text types nothing and so leaves the field as it was.
void setField(QWidget *dlg, const char *name, const QString &text)
{
    auto *c = dlg->findChild<QComboBox *>(QLatin1String(name));
    QVERIFY2(c, name);
    c->lineEdit()->selectAll();
    QTest::keyClicks(c->lineEdit(), text);
}

// The replace dialog filled in and confirmed with Enter.
std::function<void(QWidget *)> replaceDialogAnswer(const QString &search, const QString &replace,
                                                   std::function<void(QWidget *)> confirm)
{
    // Captured by value, because the function is called after this one has returned. It runs once
    // per dialog and tells them apart by object name: the replace dialog is filled in here, any
    // other dialog goes to confirm.
    return [=](QWidget *w) {
        if (w->objectName() == QLatin1String("ReplaceDialog")) {
            setField(w, "cbSearchText", search);
            setField(w, "cbReplaceText", replace);
            QTest::keyClick(w->findChild<QComboBox *>(QStringLiteral("cbSearchText"))->lineEdit(), Qt::Key_Return);
        } else {
            confirm(w);
        }
    };
}
} // namespace

// Qt Test runs the private slots one by one, with init before and cleanup after each test and each
// row of a _data table, so no page or search state carries over.
class TestPageSearch : public QObject {
    Q_OBJECT
private:
    // Owns the editor too, as its parent widget. PageSearch is given plain pointers to both, so
    // m_search has to go before the page does.
    std::unique_ptr<QWidget> m_page;
    EditorControl *m_editor = nullptr;
    std::unique_ptr<PageSearch> m_search;
    SearchState m_state;
    // The count at the start of the test; beepCount keeps running across tests, so only the
    // difference says something about this one.
    int m_beepsBefore = 0;

    // The "nothing found" beeps since the test began.
    int beeps() const { return beepCount(BeepKind::Information) - m_beepsBefore; }

    // Confirmation dialogs alive, shown or not.
    static int confirmDialogs()
    {
        const QWidgetList windows = QApplication::topLevelWidgets();
        return int(std::count_if(windows.cbegin(), windows.cend(),
                                 [](QWidget *w) { return qobject_cast<ConfirmReplaceDialog *>(w); }));
    }

    void newPage(const QString &text)
    {
        // The old search still points at the old page and editor, which the next assignment
        // deletes.
        m_search.reset();
        m_page = std::make_unique<QWidget>();
        // The size matters to the tests that check where the confirmation dialog appears: 600
        // pixels leave room beside the text, while a page narrower than the dialog gets it
        // centred.
        m_page->setGeometry(100, 100, 600, 400);
        auto *layout = new QVBoxLayout(m_page.get());
        layout->setContentsMargins(0, 0, 0, 0);
        m_editor = new EditorControl(m_page.get());
        layout->addWidget(m_editor);
        m_editor->setText(text);
        m_page->show();
        // Screen positions are read later, so the window has to be really on the screen first.
        QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
        // The state is passed by address, so values a test writes to m_state after newPage still
        // reach the search.
        m_search = std::make_unique<PageSearch>(m_page.get(), m_editor, &m_state);
    }

private slots:
    void init()
    {
        m_state = SearchState();
        m_beepsBefore = beepCount(BeepKind::Information);
    }
    void cleanup()
    {
        // Same order as in newPage: the search first, then the page it points to. Only then can
        // the count below show a dialog left behind.
        m_search.reset();
        m_page.reset();
        // A replace pass takes its confirmation dialog along when it ends.
        QCOMPARE(confirmDialogs(), 0);
    }

    void replaceWithTheSameTextAsksNothingAndBeeps()
    {
        newPage(QStringLiteral("foo bar foo"));
        // The cancelling answer is there only in case a question does come up; the test would then
        // fail on the list of names instead of hanging in an open dialog.
        ModalAnswerer user(replaceDialogAnswer("foo", "foo", [](QWidget *w) { click(w, "btnCancel"); }));
        m_search->showDialog(true);
        QCOMPARE(user.names, QStringList{"ReplaceDialog"});
        QCOMPARE(m_editor->text(), QStringLiteral("foo bar foo"));
        QCOMPARE(beeps(), 1);
        // The texts are remembered although nothing was replaced.
        QCOMPARE(m_state.searchText, QStringLiteral("foo"));
        QCOMPARE(m_state.replaceTextHistory, QStringLiteral("foo"));
    }

    void yesToAllAtTheFirstQuestion()
    {
        newPage(QStringLiteral("foo bar foo\nfoo"));
        QString question;
        QPoint dialogPos;
        QPoint occurrence;
        // The locals can be captured by reference because the answers are given while showDialog
        // is still running.
        ModalAnswerer user(replaceDialogAnswer("foo", "baz", [&](QWidget *w) {
            question = w->findChild<QLabel *>(QStringLiteral("lblConfirmation"))->text();
            dialogPos = w->pos();
            // Read while the question is open, when the selection is the occurrence asked about;
            // after the answer the pass moves on.
            occurrence = m_editor->bufferToScreen(m_editor->blockBegin());
            click(w, "btnReplaceAll");
        }));
        m_search->showDialog(true);
        // Three occurrences on two lines but a single question: the first answer covers the rest.
        QCOMPARE(user.names, QStringList({"ReplaceDialog", "ConfirmReplaceDialog"}));
        QCOMPARE(m_editor->text(), QStringLiteral("baz bar baz\nbaz"));
        QCOMPARE(beeps(), 0);
        QCOMPARE(question, QStringLiteral("Replace this occurence of \"foo\"?"));
        // The first line is high up in a wide page: below the line, at the
        // occurrence's left.
        QCOMPARE(dialogPos, QPoint(occurrence.x(), occurrence.y() + m_editor->lineHeight() + 4));
        // The dialog did not ask for a search from the caret, yet after the pass the next one
        // starts there, so that it continues instead of beginning again.
        QVERIFY(m_search->searchFromCaret());
    }

    void cancelAtTheFirstQuestion()
    {
        newPage(QStringLiteral("foo bar foo"));
        ModalAnswerer user(replaceDialogAnswer("foo", "baz", [](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); }));
        m_search->showDialog(true);
        QCOMPARE(user.names, QStringList({"ReplaceDialog", "ConfirmReplaceDialog"}));
        QCOMPARE(m_editor->text(), QStringLiteral("foo bar foo"));
        // Giving up is silent, unlike a pass that runs to its end without replacing anything,
        // which beeps once.
        QCOMPARE(beeps(), 0);
    }

    void noToEveryQuestionBeeps()
    {
        newPage(QStringLiteral("foo bar foo\nfoo"));
        QList<QWidget *> dialogs;
        ModalAnswerer user(replaceDialogAnswer("foo", "baz", [&](QWidget *w) {
            dialogs << w;
            click(w, "btnSkip");
        }));
        m_search->showDialog(true);
        // Has to come before the next check: first() needs a list that is not empty, and a failed
        // comparison leaves the test here.
        QCOMPARE(dialogs.size(), 3);
        // One dialog serves the whole pass.
        QCOMPARE(dialogs.count(dialogs.first()), 3);
        QCOMPARE(m_editor->text(), QStringLiteral("foo bar foo\nfoo"));
        // Three occurrences were found, but none was replaced, and that counts as nothing done.
        QCOMPARE(beeps(), 1);
    }

    void enterAnswersYes()
    {
        newPage(QStringLiteral("foo bar foo\nfoo"));
        int asked = 0;
        ModalAnswerer user(replaceDialogAnswer("foo", "baz", [&](QWidget *w) {
            // Yes to the first question and No to the other two, so exactly one occurrence
            // changes. That single replacement is enough to keep the pass from beeping.
            if (++asked == 1)
                QTest::keyClick(w, Qt::Key_Return);
            else
                click(w, "btnSkip");
        }));
        m_search->showDialog(true);
        QCOMPARE(asked, 3);
        QCOMPARE(m_editor->text(), QStringLiteral("baz bar foo\nfoo"));
        QCOMPARE(beeps(), 0);
    }

    // The question's underlined letters answer it as plain keys, typed where
    // the focus is (the Yes button), as with the save question.
    void lettersAnswerTheReplaceQuestion()
    {
        newPage(QStringLiteral("foo foo foo foo\nfoo"));
        // Five occurrences, three keys: N leaves the first, Y replaces the second, A replaces the
        // third and the two after it without asking.
        const QList<Qt::Key> keys = {Qt::Key_N, Qt::Key_Y, Qt::Key_A};
        int asked = 0;
        ModalAnswerer user(replaceDialogAnswer("foo", "baz", [&](QWidget *w) {
            QWidget *target = w->focusWidget() ? w->focusWidget() : w;
            // Escape stands in for a fourth question, should one come: it ends the pass, and the
            // count below then fails.
            QTest::keyClick(target, asked < keys.size() ? keys.at(asked) : Qt::Key_Escape);
            ++asked;
        }));
        m_search->showDialog(true);
        QCOMPARE(asked, 3);
        QCOMPARE(m_editor->text(), QStringLiteral("foo baz baz baz\nbaz"));
    }

    // A search that finds nothing leaves the user's selection where it was
    // and says so in the status bar.
    void nothingFoundKeepsTheSelection_data()
    {
        QTest::addColumn<bool>("backwards");
        QTest::newRow("forward") << false;
        QTest::newRow("backward") << true;
    }
    void nothingFoundKeepsTheSelection()
    {
        QFETCH(bool, backwards);
        newPage(QStringLiteral("one\ntwo\nthree\nfour\nfive\nsix"));
        QStringList told;
        m_search->setStatusHandler([&](const QString &text) { told << text; });
        m_editor->setCaretAndSelection(at(5, 3), at(2, 1), at(5, 3));
        m_state.searchText = QStringLiteral("absent");
        m_search->findAgain(false, backwards);
        QCOMPARE(m_editor->blockBegin(), at(2, 1));
        QCOMPARE(m_editor->blockEnd(), at(5, 3));
        QCOMPARE(m_editor->caretPosition(), at(5, 3));
        QCOMPARE(beeps(), 1);
        QCOMPARE(told, QStringList({QStringLiteral("\"absent\" not found")}));
    }

    void findNextOnAFreshPageCoversTheWholeText()
    {
        newPage(QStringLiteral("x foo y foo z foo"));
        m_editor->setCaretPosition(at(1, 10));
        // A search text confirmed on another page.
        m_state.searchText = QStringLiteral("foo");
        // Until a search has been made from the dialog on this page, each find covers the whole
        // text. The caret at column 10 is ignored, and the second round finds columns 3 to 6 again
        // instead of moving on to 9.
        for (int i = 0; i < 2; ++i) {
            m_search->findAgain(false, false);
            QCOMPARE(m_editor->blockBegin(), at(1, 3));
            QCOMPARE(m_editor->blockEnd(), at(1, 6));
        }
        // Backwards the whole text is taken from its end, so the last occurrence, at column 15,
        // comes first.
        m_search->findAgain(false, true);
        QCOMPARE(m_editor->blockBegin(), at(1, 15));

        ModalAnswerer user([](QWidget *w) {
            setField(w, "cbSearchText", QStringLiteral("foo"));
            click(w, "btnOK");
        });
        // The dialog's search also starts at the top and finds column 3, but from here on the
        // finds continue from the caret: 9, then 15, then back to 9.
        m_search->showDialog(false);
        QCOMPARE(m_editor->blockBegin(), at(1, 3));
        m_search->findAgain(false, false);
        QCOMPARE(m_editor->blockBegin(), at(1, 9));
        m_search->findAgain(false, false);
        QCOMPARE(m_editor->blockBegin(), at(1, 15));
        m_search->findAgain(false, true);
        QCOMPARE(m_editor->blockBegin(), at(1, 9));
        QCOMPARE(beeps(), 0);
    }

    void dialogIsPresetAndReadBack()
    {
        newPage(QStringLiteral("Foo foo"));
        m_state.searchText = QStringLiteral("old");
        m_state.searchTextHistory = QStringLiteral("old\r\nolder");
        m_state.replaceText = QStringLiteral("r");
        m_state.replaceTextHistory = QStringLiteral("r");
        m_state.caseSensitive = true;
        m_state.regularExpression = true;
        m_state.backwards = true;
        QStringList shown;
        // Two answerers are alive during the same showDialog call. Each returns at once for the
        // other's dialog, so one fills in the replace dialog and the other answers the question.
        ModalAnswerer user([&](QWidget *w) {
            if (w->objectName() != QLatin1String("ReplaceDialog"))
                return;
            auto box = [w](const char *n) { return w->findChild<QCheckBox *>(QLatin1String(n)); };
            auto field = [w](const char *n) { return w->findChild<QComboBox *>(QLatin1String(n)); };
            // Read before anything is changed, to see what the dialog was preset with. The item
            // count shows that the history, kept as one string with CR LF between entries, was
            // split into its two lines.
            shown << field("cbSearchText")->currentText() << QString::number(field("cbSearchText")->count())
                  << field("cbReplaceText")->currentText() << QString::number(box("cbSearchCaseSensitive")->isChecked())
                  << QString::number(box("cbRegularExpression")->isChecked())
                  << QString::number(box("cbSearchWholeWords")->isChecked());
            box("cbSearchCaseSensitive")->setChecked(false);
            box("cbSearchWholeWords")->setChecked(true);
            box("cbSearchFromCursor")->setChecked(true);
            box("cbRegularExpression")->setChecked(false);
            setField(w, "cbSearchText", QStringLiteral("foo"));
            setField(w, "cbReplaceText", QStringLiteral("bar"));
            click(w, "btnOK");
        });
        // Every occurrence answered "Yes to all" without a second look.
        ModalAnswerer confirm([](QWidget *w) {
            if (w->objectName() == QLatin1String("ConfirmReplaceDialog"))
                click(w, "btnReplaceAll");
        });
        // One past the last of the seven characters, so a backward search from the caret has both
        // words before it.
        m_editor->setCaretPosition(at(1, 8));
        m_search->showDialog(true);
        QCOMPARE(shown, QStringList({"old", "2", "r", "1", "1", "0"}));
        QCOMPARE(m_state.searchText, QStringLiteral("foo"));
        // The new text goes in front of the older ones.
        QCOMPARE(m_state.searchTextHistory, QStringLiteral("foo\r\nold\r\nolder"));
        QCOMPARE(m_state.replaceTextHistory, QStringLiteral("bar\r\nr"));
        QVERIFY(!m_state.caseSensitive && m_state.wholeWords && m_state.fromCaret && !m_state.regularExpression);
        // The test leaves the direction alone in the dialog, and the preset value survives the
        // read-back.
        QVERIFY(m_state.backwards);
        // From the caret at the end, backwards, any case, whole words.
        QCOMPARE(m_editor->text(), QStringLiteral("bar bar"));
    }

    void cancelOrEmptyTextSearchesNothing()
    {
        newPage(QStringLiteral("foo"));
        m_state.searchText = QStringLiteral("foo");
        {
            // The block ends this answerer before the next one is made, so each showDialog call
            // meets one set of answers.
            ModalAnswerer cancel([](QWidget *w) {
                setField(w, "cbSearchText", QStringLiteral("other"));
                click(w, "btnCancel");
            });
            m_search->showDialog(false);
        }
        QCOMPARE(m_state.searchText, QStringLiteral("foo"));
        QCOMPARE(m_state.searchTextHistory, QString());
        QVERIFY(!m_editor->hasSelection());

        {
            ModalAnswerer empty([](QWidget *w) {
                // Set directly, because setField would type no keys for an empty text and the
                // preset "foo" would remain.
                w->findChild<QComboBox *>(QStringLiteral("cbSearchText"))->setEditText(QString());
                w->findChild<QCheckBox *>(QStringLiteral("cbSearchFromCursor"))->setChecked(true);
                click(w, "btnOK");
            });
            m_search->showDialog(false);
        }
        // OK stores the empty text and the chosen start even though no search follows; Cancel
        // above stored nothing.
        QCOMPARE(m_state.searchText, QString());
        QVERIFY(m_search->searchFromCaret());
        QVERIFY(!m_editor->hasSelection());
        QCOMPARE(beeps(), 0);
    }

    // The page rectangle, the x of the occurrence, the top and bottom of its line, and the
    // expected corner of the dialog. Below the line means y2 + 4, as 116 + 4 = 120; above it means
    // y1 - 98 - 4, as 500 - 102 = 398. At the right edge x is held back to 1000 - 334 = 666.
    void confirmationPlacement_data()
    {
        QTest::addColumn<QRect>("page");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y1");
        QTest::addColumn<int>("y2");
        QTest::addColumn<QPoint>("expected");
        // The dialog is 334 x 98 here.
        QTest::newRow("narrow page: centred") << QRect(500, 300, 200, 300) << 520 << 310 << 326 << QPoint(433, 330);
        QTest::newRow("high line: below") << QRect(0, 0, 1000, 600) << 100 << 100 << 116 << QPoint(100, 120);
        QTest::newRow("low line: above") << QRect(0, 0, 1000, 600) << 100 << 500 << 516 << QPoint(100, 398);
        QTest::newRow("near the right edge") << QRect(0, 0, 1000, 600) << 900 << 100 << 116 << QPoint(666, 120);
        // The two rows pin the switch from below to above in a page 100 high: a line ending at 67
        // still has the dialog below, one ending at 68 has it above, at 52 - 102 = -50, even
        // though that lies over the page's top.
        QTest::newRow("line ends on two thirds") << QRect(0, 0, 1000, 100) << 10 << 51 << 67 << QPoint(10, 71);
        QTest::newRow("line ends past two thirds") << QRect(0, 0, 1000, 100) << 10 << 52 << 68 << QPoint(10, -50);
    }
    void confirmationPlacement()
    {
        QFETCH(QRect, page);
        QFETCH(int, x);
        QFETCH(int, y1);
        QFETCH(int, y2);
        QFETCH(QPoint, expected);
        ConfirmReplaceDialog dlg;
        // The expected positions are worked out for this size; the dialog's own width is 328,
        // which would shift the centred and right-edge rows.
        dlg.setFixedSize(334, 98);
        dlg.prepareShow(page, x, y1, y2, QStringLiteral("abc"));
        QCOMPARE(dlg.pos(), expected);
        QCOMPARE(dlg.findChild<QLabel *>(QStringLiteral("lblConfirmation"))->text(),
                 QStringLiteral("Replace this occurence of \"abc\"?"));
    }

    void confirmDialogLayout()
    {
        ConfirmReplaceDialog dlg;
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Confirm replace"));
        QCOMPARE(dlg.size(), QSize(328, 98));
        // Equal limits mean that the user cannot resize the dialog.
        QCOMPARE(dlg.minimumSize(), dlg.maximumSize());
        auto *label = dlg.findChild<QLabel *>(QStringLiteral("lblConfirmation"));
        QCOMPARE(label->geometry(), QRect(60, 12, 261, 44));
        QVERIFY(label->wordWrap());
        auto *image = dlg.findChild<QLabel *>(QStringLiteral("icon"));
        QCOMPARE(image->geometry(), QRect(16, 16, 32, 32));
        QVERIFY(!image->pixmap().isNull());
        // The buttons are 75 wide with gaps of 4, which makes each left edge 79 more than the one
        // before. The last column is what exec() returns for the button.
        const struct {
            const char *name;
            const char *caption;
            int left;
            int result;
        } buttons[] = {{"btnReplace", "&Yes", 8, 6},
                       {"btnSkip", "&No", 87, 7},
                       {"btnCancel", "Cancel", 166, 2},
                       {"btnReplaceAll", "Yes to &all", 245, 10}};
        for (const auto &b : buttons) {
            auto *button = dlg.findChild<QPushButton *>(QLatin1String(b.name));
            QVERIFY2(button, b.name);
            QCOMPARE(button->text(), QLatin1String(b.caption));
            QCOMPARE(button->geometry(), QRect(b.left, 67, 75, 23));
            // Queued before exec(), which blocks: the click is made from the dialog's own event
            // loop, once the window is active.
            QTimer::singleShot(0, button, [&dlg, button] {
                QVERIFY(QTest::qWaitForWindowActive(&dlg));
                QTest::mouseClick(button, Qt::LeftButton);
            });
            // The same dialog object is run again for each button, as a replace pass does with its
            // questions, so no result may stick from the round before.
            QCOMPARE(dlg.exec(), b.result);
        }
        // Enter means Yes at every question, whatever answered the last one.
        QTimer::singleShot(0, &dlg, [&dlg] { QTest::keyClick(&dlg, Qt::Key_Return); });
        QCOMPARE(dlg.exec(), 6);
        // Escape gives the same result as the Cancel button.
        QTimer::singleShot(0, &dlg, [&dlg] { QTest::keyClick(&dlg, Qt::Key_Escape); });
        QCOMPARE(dlg.exec(), 2);
    }
};

// Creates a QApplication, which the widgets need, before the tests run.
QTEST_MAIN(TestPageSearch)
#include "test_pagesearch.moc"
