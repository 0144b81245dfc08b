// Find, Find Next, Find Previous and Replace through the real main window:
// their availability and the keys that run them from the editor.
#include "ProgramFixture.h"
#include "TestSupport.h"

#include "pages/PageCommands.h"
#include "pages/PageWindow.h"
#include "editor/EditorControl.h"
#include "search/SearchState.h"
#include "app/MainWindow.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

namespace {
// Fills a search or replace dialog and confirms it with Enter.
void answerDialog(QWidget *w, const QString &search, const QString &replace = QString())
{
    // The search box is dereferenced unchecked, so the dialog must contain a combo box named
    // cbSearchText.
    w->findChild<QComboBox *>("cbSearchText")->setEditText(search);
    // The replace box is optional, which lets one helper answer both dialogs. Without a third
    // argument it is set to an empty text.
    if (auto *r = w->findChild<QComboBox *>("cbReplaceText"))
        r->setEditText(replace);
    QTest::keyClick(w->findChild<QComboBox *>("cbSearchText")->lineEdit(), Qt::Key_Return);
}
} // namespace

// Every test gets a newly started program from init(), and cleanup() stops it even after a failed
// check, so no test depends on pages or a search text left by another.
class TestSearchActions : public QObject {
    Q_OBJECT
private slots:
    void init() { m = m_program.start(); }
    void cleanup() { m_program.stop(); }

    void availabilityFollowsThePage()
    {
        PageCommands *dm = m->commands();
        // Reads the four flags in the order Find, Find Next, Find Previous, Replace, after an idle
        // update so that they reflect the current page.
        auto states = [dm] {
            idleUpdate();
            return QList<bool>{dm->actSearchFind->isEnabled(), dm->actSearchFindNext->isEnabled(),
                               dm->actSearchFindPrev->isEnabled(), dm->actSearchReplace->isEnabled()};
        };
        QCOMPARE(states(), QList<bool>({false, false, false, false})); // no page
        m->actFileNew->trigger();
        settle();
        QCOMPARE(states(), QList<bool>({false, false, false, false})); // empty page
        PageWindow *form = ProgramFixture::activePageWindow();
        QTest::keyClicks(form->editor()->textArea(), "abc abc");
        // Text on the page is enough for Find and Replace; the other two stay off because no
        // search text has been confirmed yet.
        QCOMPARE(states(), QList<bool>({true, false, false, true}));
        form->editor()->setReadOnly(true);
        form->editor()->selectAll(); // the read-only state travels with a selection change
        QCOMPARE(states(), QList<bool>({true, false, false, false}));
        form->editor()->setReadOnly(false);
        form->editor()->setCaretPosition({1, 1});

        // Ctrl+F from the editor; the search text confirmed here serves every page.
        auto seen = whenModal([](QWidget *w) { answerDialog(w, "abc"); });
        // The answer has to be registered before this key opens the dialog.
        QTest::keyClick(form->editor()->textArea(), Qt::Key_F, Qt::ControlModifier);
        settle();
        QVERIFY(*seen);
        QCOMPARE(form->editor()->selectedText(), QString("abc"));
        QCOMPARE(states(), QList<bool>({true, true, true, true}));
        m->actFileNew->trigger();
        settle();
        QTest::keyClicks(ProgramFixture::activePageWindow()->editor()->textArea(), "x");
        QCOMPARE(states(), QList<bool>({true, true, true, true}));
    }

    void findNextOnAFreshPageStartsOverEachTime()
    {
        m_program.searchState()->searchText = "lo";
        m->actFileNew->trigger();
        settle();
        PageWindow *form = ProgramFixture::activePageWindow();
        form->editor()->setText("hello\nlow\n");
        // Coordinates are column, then line. The caret stands right at the "lo" of "low", so a
        // search from the caret would stop at {1, 2}; the expected {4, 1} in "hello" shows that
        // the search starts at the top instead.
        form->editor()->setCaretPosition({1, 2});
        for (int i = 0; i < 2; ++i) {
            QTest::keyClick(form->editor()->textArea(), Qt::Key_F3);
            QCOMPARE(form->editor()->blockBegin(), (BufferCoord{4, 1}));
        }
        // Shift+F3 searches the whole text backwards: the last occurrence.
        QTest::keyClick(form->editor()->textArea(), Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(form->editor()->blockBegin(), (BufferCoord{1, 2}));
    }

    void replaceAllIsOneUndoStep()
    {
        m->actFileNew->trigger();
        settle();
        PageWindow *form = ProgramFixture::activePageWindow();
        QTest::keyClicks(form->editor()->textArea(), "a-a-a");
        const QString before = form->editor()->text();
        whenModal([](QWidget *w) {
            answerDialog(w, "a", "bb");
            // Then the confirmation: Yes to all.
            whenModal([](QWidget *c) { c->findChild<QAbstractButton *>("btnReplaceAll")->click(); });
        });
        // The first handler registers the second only after confirming the replace dialog, so each
        // handler meets its own dialog.
        QTest::keyClick(form->editor()->textArea(), Qt::Key_H, Qt::ControlModifier);
        settle();
        QCOMPARE(form->editor()->text(), QString("bb-bb-bb"));
        QTest::keyClick(form->editor()->textArea(), Qt::Key_Z, Qt::ControlModifier);
        // A single undo must bring back all three letters; with one step per replacement, some
        // "bb" would remain.
        QCOMPARE(form->editor()->text(), before);
    }

private:
    ProgramFixture m_program;
    // Set anew by init() and only valid until cleanup() stops the program.
    MainWindow *m = nullptr;
};

QTEST_MAIN(TestSearchActions)
#include "test_searchactions.moc"
