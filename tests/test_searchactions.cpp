// Find, Find Next, Find Previous and Replace through the real main window:
// their availability and the keys that run them from the editor.
#include "TestSupport.h"
#include "ProgramFixture.h"

#include "pages/CommandModule.h"
#include "pages/PageWindow.h"
#include "platform/EditorControl.h"
#include "search/SearchState.h"
#include "shell/Workbench.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

namespace {
// Fills a search or replace dialog and confirms it with Enter.
void answerDialog(QWidget *w, const QString &search, const QString &replace = QString())
{
    w->findChild<QComboBox *>("cbSearchText")->setEditText(search);
    if (auto *r = w->findChild<QComboBox *>("cbReplaceText"))
        r->setEditText(replace);
    QTest::keyClick(w->findChild<QComboBox *>("cbSearchText")->lineEdit(), Qt::Key_Return);
}
} // namespace

class TestSearchActions : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        ClearSearchState();
        m = fProgram.Start();
    }
    void cleanup()
    {
        fProgram.Stop();
    }

    void availabilityFollowsThePage()
    {
        CommandModule *dm = gCommandModule;
        auto states = [dm] {
            IdleUpdate();
            return QList<bool>{dm->actSearchFind->isEnabled(), dm->actSearchFindNext->isEnabled(),
                               dm->actSearchFindPrev->isEnabled(), dm->actSearchReplace->isEnabled()};
        };
        QCOMPARE(states(), QList<bool>({false, false, false, false})); // no page
        m->actFileNew->trigger();
        Settle();
        QCOMPARE(states(), QList<bool>({false, false, false, false})); // empty page
        PageWindow *form = ProgramFixture::ActiveForm();
        QTest::keyClicks(form->SynEditor->TextArea(), "abc abc");
        QCOMPARE(states(), QList<bool>({true, false, false, true}));
        form->SynEditor->SetReadOnly(true);
        form->SynEditor->SelectAll(); // the read-only state travels with a selection change
        QCOMPARE(states(), QList<bool>({true, false, false, false}));
        form->SynEditor->SetReadOnly(false);
        form->SynEditor->SetCaretXY({1, 1});

        // Ctrl+F from the editor; the search text confirmed here serves every page.
        auto seen = WhenModal([](QWidget *w) { answerDialog(w, "abc"); });
        QTest::keyClick(form->SynEditor->TextArea(), Qt::Key_F, Qt::ControlModifier);
        Settle();
        QVERIFY(*seen);
        QCOMPARE(form->SynEditor->SelText(), QString("abc"));
        QCOMPARE(states(), QList<bool>({true, true, true, true}));
        m->actFileNew->trigger();
        Settle();
        QTest::keyClicks(ProgramFixture::ActiveForm()->SynEditor->TextArea(), "x");
        QCOMPARE(states(), QList<bool>({true, true, true, true}));
    }

    void findNextOnAFreshPageStartsOverEachTime()
    {
        gSearchText = "lo";
        m->actFileNew->trigger();
        Settle();
        PageWindow *form = ProgramFixture::ActiveForm();
        form->SynEditor->SetText("hello\nlow\n");
        form->SynEditor->SetCaretXY({1, 2});
        for (int i = 0; i < 2; ++i) {
            QTest::keyClick(form->SynEditor->TextArea(), Qt::Key_F3);
            QCOMPARE(form->SynEditor->BlockBegin(), (BufferCoord{4, 1}));
        }
        // Shift+F3 searches the whole text backwards: the last occurrence.
        QTest::keyClick(form->SynEditor->TextArea(), Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(form->SynEditor->BlockBegin(), (BufferCoord{1, 2}));
    }

    void replaceAllIsOneUndoStep()
    {
        m->actFileNew->trigger();
        Settle();
        PageWindow *form = ProgramFixture::ActiveForm();
        QTest::keyClicks(form->SynEditor->TextArea(), "a-a-a");
        const QString before = form->SynEditor->Text();
        WhenModal([](QWidget *w) {
            answerDialog(w, "a", "bb");
            // Then the confirmation: Yes to all.
            WhenModal([](QWidget *c) { c->findChild<QAbstractButton *>("btnReplaceAll")->click(); });
        });
        QTest::keyClick(form->SynEditor->TextArea(), Qt::Key_H, Qt::ControlModifier);
        Settle();
        QCOMPARE(form->SynEditor->Text(), QString("bb-bb-bb"));
        QTest::keyClick(form->SynEditor->TextArea(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(form->SynEditor->Text(), before);
    }

private:
    ProgramFixture fProgram;
    Workbench *m = nullptr;
};

QTEST_MAIN(TestSearchActions)
#include "test_searchactions.moc"
