// Editor pages end to end through the real main window: new, open, edit,
// save, save as, close, close all, tabs, focus and the start screen.
#include "TestSupport.h"
#include "ProgramFixture.h"

#include "pages/MessageList.h"
#include "pages/PageDocument.h"
#include "pages/CommandModule.h"
#include "pages/PageWindow.h"
#include "pages/PageInterfaces.h"
#include "platform/Beep.h"
#include "platform/EditorControl.h"
#include "platform/Highlighter.h"
#include "shell/Workbench.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {
QStringList tabCaptions(QTabWidget *tabs)
{
    QStringList l;
    for (int i = 0; i < tabs->count(); ++i)
        l << tabs->tabText(i);
    return l;
}

// Focuses a page's editor as a click would.
void clickInto(PageWindow *form)
{
    QTest::mouseClick(form->SynEditor->TextArea(), Qt::LeftButton, {}, QPoint(40, 10));
    Settle();
}
} // namespace

class TestPages : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        QVERIFY(fDir.isValid());
        QDir::setCurrent(fDir.path());
        m = fProgram.Start();
    }
    void cleanup()
    {
        fProgram.Stop();
    }

    void untitledNumbersAreReused()
    {
        m->actFileNew->trigger();
        m->actFileNew->trigger();
        Settle();
        QCOMPARE(tabCaptions(m->pctrlMain), QStringList({"Untitled1", "Untitled2"}));
        QVERIFY(gActivePage);
        QCOMPARE(gActivePage->GetTitle(), QString("Untitled2"));
        gPageFactory->GetPage(0)->Close();
        Settle();
        QCOMPARE(gPageFactory->GetPageCount(), 1);
        m->actFileNew->trigger();
        Settle();
        QCOMPARE(tabCaptions(m->pctrlMain), QStringList({"Untitled2", "Untitled1"}));
    }

    void typeSaveAsCloseAndReopen()
    {
        m->actFileNew->trigger();
        Settle();
        PageWindow *form = ProgramFixture::ActiveForm();
        QVERIFY(form);
        QTest::keyClicks(form->SynEditor->TextArea(), "program p;");
        IdleUpdate();
        QCOMPARE(m->PanelText(1), QString("Modified"));
        QCOMPARE(m->PanelText(0), QString(" Ln: 001  Col:11"));
        const QString path = fDir.filePath("p.pas");
        auto dialog = AnswerFileDialog(path);
        gCommandModule->actFileSaveAs->trigger();
        Settle();
        QVERIFY(*dialog);
        QCOMPARE(QDir(fDir.path()).entryList(QDir::Files), QStringList({"p.pas"}));
        QCOMPARE(ReadFileBytes(path), QByteArray("program p;"));
        QCOMPARE(m->pctrlMain->tabText(0), QString("p.pas"));
        QVERIFY(!form->SynEditor->Modified());
        gCommandModule->actFileClose->trigger();
        Settle();
        QCOMPARE(gPageFactory->GetPageCount(), 0);
        QCOMPARE(gCommandModule->GetMRUEntry(0), path);

        m->OpenFileInPage(path);
        Settle();
        form = ProgramFixture::PageForm(0);
        QCOMPARE(form->SynEditor->LineCount(), 3);
        QCOMPARE(form->SynEditor->Line(0), QString("// Korvane IDE ver. 1.0"));
        QVERIFY(form->SynEditor->Line(1).startsWith("// ---"));
        QCOMPARE(form->SynEditor->Line(2), QString("program p;"));
        QVERIFY(!form->SynEditor->Modified());
        QVERIFY(!form->SynEditor->CanUndo()); // the banner is no undoable edit
        QCOMPARE(gCommandModule->GetMRUEntries(), 0);
        // Opening it again only activates the page.
        m->OpenFileInPage(path.toUpper().replace(fDir.path().toUpper(), fDir.path()));
        QCOMPARE(gPageFactory->GetPageCount(), 1);
    }

    void commandLineFilesOpenInOrder()
    {
        const QString a = fDir.filePath("a.pas"), b = fDir.filePath("b.pas");
        WriteFileBytes(a, "a");
        WriteFileBytes(b, "b");
        fProgram.Stop();
        m = fProgram.Start({a, b});
        QCOMPARE(tabCaptions(m->pctrlMain), QStringList({"a.pas", "b.pas"}));
        QCOMPARE(m->pctrlMain->currentIndex(), 1);
        QCOMPARE(gPageFactory->GetPage(1)->GetFileName(), b);
    }

    void bannerUsesTheLanguagesComment()
    {
        const QString sql = fDir.filePath("q.sql");
        WriteFileBytes(sql, "select 1;\n");
        m->OpenFileInPage(sql);
        Settle();
        PageWindow *form = ProgramFixture::PageForm(0);
        QVERIFY(form->SynEditor->Line(0).startsWith("-- Korvane IDE"));
        QCOMPARE(form->SynEditor->GetHighlighter(), &gCommandModule->SynSQLSyn1);
        // A file that carries the mark is left as it is, byte for byte on save.
        const QString marked = fDir.filePath("m.pas");
        const QByteArray bytes("{ Korvane IDE }\r\nbegin\r\nend.\r\n");
        WriteFileBytes(marked, bytes);
        m->OpenFileInPage(marked);
        Settle();
        PageWindow *f2 = ProgramFixture::PageForm(1);
        QCOMPARE(f2->SynEditor->LineCount(), 4);
        QVERIFY(f2->WriteTextFile());
        QCOMPARE(ReadFileBytes(marked), bytes);
    }

    void missingFileGivesEmptyNamedPage()
    {
        const QString path = fDir.filePath("new.cpp");
        m->OpenFileInPage(path);
        Settle();
        PageWindow *form = ProgramFixture::PageForm(0);
        QCOMPARE(form->SynEditor->LineCount(), 1);
        QCOMPARE(m->pctrlMain->tabText(0), QString("new.cpp"));
        QCOMPARE(form->SynEditor->GetHighlighter(), &gCommandModule->SynCppSyn1);
        QVERIFY(form->SaveFile());
        QVERIFY(QFile::exists(path));
    }

    void saveChangesQuestion()
    {
        m->actFileNew->trigger();
        Settle();
        PageWindow *form = ProgramFixture::ActiveForm();
        QTest::keyClicks(form->SynEditor->TextArea(), "x");
        const int beeps = BeepCount(BeepKind::Question);

        // Cancel keeps the page.
        auto box = AnswerMessageBox(QMessageBox::Cancel);
        gCommandModule->actFileClose->trigger();
        Settle();
        QVERIFY(box->seen);
        QCOMPARE(box->text, QString("The text in the \"Untitled1\" file has changed.\r\n\r\n"
                                    "Do you want to save the modifications?"));
        QCOMPARE(box->title, QString("Korvane  (IDE ver. 1.0)"));
        QCOMPARE(BeepCount(BeepKind::Question), beeps + 1);
        QCOMPARE(gPageFactory->GetPageCount(), 1);

        // Yes on an untitled page with the save dialog cancelled keeps it too.
        box = AnswerMessageBox(QMessageBox::Yes);
        auto dialog = AnswerFileDialog(QString());
        QTimer::singleShot(0, [] {}); // let the box close before the dialog shows
        form->fEditor->Close();
        Settle();
        QVERIFY(box->seen);
        QVERIFY(*dialog);
        QCOMPARE(gPageFactory->GetPageCount(), 1);
        QVERIFY(form->SynEditor->Modified());

        // No drops the changes and closes.
        box = AnswerMessageBox(QMessageBox::No);
        form->fEditor->Close();
        Settle();
        QVERIFY(box->seen);
        QCOMPARE(gPageFactory->GetPageCount(), 0);
    }

    void yesSavesAndCloses()
    {
        const QString path = fDir.filePath("y.pas");
        m->OpenFileInPage(path);
        Settle();
        PageWindow *form = ProgramFixture::PageForm(0);
        QTest::keyClicks(form->SynEditor->TextArea(), "begin end.");
        auto box = AnswerMessageBox(QMessageBox::Yes);
        gCommandModule->actFileClose->trigger();
        Settle();
        QVERIFY(box->text.contains("\"y.pas\""));
        QCOMPARE(gPageFactory->GetPageCount(), 0);
        QCOMPARE(ReadFileBytes(path), QByteArray("begin end."));
    }

    void closeAllAsksTheLastPageFirst()
    {
        for (int i = 0; i < 3; ++i) {
            m->actFileNew->trigger();
            Settle();
            QTest::keyClicks(ProgramFixture::ActiveForm()->SynEditor->TextArea(), "x");
        }
        IdleUpdate();
        QVERIFY(m->actFileCloseAll->isEnabled());
        QStringList asked;
        std::function<void()> answerNext = [&] {
            WhenModal([&](QWidget *w) {
                auto *b = qobject_cast<QMessageBox *>(w);
                asked << b->text().section('"', 1, 1);
                b->button(QMessageBox::No)->click();
                if (asked.size() < 3)
                    answerNext();
            });
        };
        answerNext();
        m->actFileCloseAll->trigger();
        // Every question is asked before any tab goes.
        QCOMPARE(asked, QStringList({"Untitled3", "Untitled2", "Untitled1"}));
        Settle();
        QCOMPARE(gPageFactory->GetPageCount(), 0);
        QCOMPARE(m->pctrlMain->count(), 0);
    }

    void startScreenFollowsThePageCount()
    {
        auto check = [this](bool startScreen) {
            QCOMPARE(m->StaticText3->isVisible(), startScreen);
            QCOMPARE(m->StaticText4->isVisible(), startScreen);
            QCOMPARE(m->StaticText1->isVisible(), !startScreen);
        };
        check(true);
        const int W = m->width();
        const int H = m->height() - m->centralWidget()->y();
        QCOMPARE(m->StaticText3->x(), (W - m->StaticText3->width()) / 2);
        QCOMPARE(m->StaticText3->y(), (H - 3 * m->StaticText3->height()) / 2);
        QCOMPARE(m->StaticText4->x(), (W - m->StaticText4->width()) / 2);
        QCOMPARE(m->StaticText4->y(), (H - m->StaticText4->height()) / 2);
        m->actFileNew->trigger();
        Settle();
        check(false);
        QCOMPARE(m->StaticText1->x(), W - m->StaticText1->width() - 30);
        QCOMPARE(m->StaticText1->y(), 40);
        gCommandModule->actFileClose->trigger();
        Settle();
        check(true);
        // Narrower than the title: the position goes negative, truncated toward zero.
        m->resize(m->StaticText3->width() - 5, m->height());
        Settle();
        QCOMPARE(m->StaticText3->x(), (m->width() - m->StaticText3->width()) / 2);
    }

    void focusPublishesAndWithdrawsPages()
    {
        m->actFileNew->trigger();
        m->actFileNew->trigger();
        Settle();
        PageWindow *a = ProgramFixture::PageForm(0);
        PageWindow *b = ProgramFixture::PageForm(1);
        QCOMPARE(ProgramFixture::ActiveForm(), b);
        // A click on the first tab publishes the first page.
        QTabBar *bar = m->pctrlMain->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
        Settle();
        QCOMPARE(ProgramFixture::ActiveForm(), a);
        QVERIFY(gEditActions.get() == static_cast<IEditActions *>(a->fEditor));
        // A click into the message window withdraws it.
        QTest::mouseClick(a->Output->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        a->Output->setFocus(Qt::MouseFocusReason);
        Settle();
        QVERIFY(!gActivePage && !gEditActions && !gFileActions && !gSearchActions);
        QCOMPARE(m->PanelText(3), QString("No source code is now edited"));
        QVERIFY(!gCommandModule->actFileSave->isEnabled());
        clickInto(a);
        QCOMPARE(ProgramFixture::ActiveForm(), a);
        // A menu opening over the editor is no focus move.
        m->mEdit->popup(m->mapToGlobal(QPoint(10, 10)));
        Settle();
        QCOMPARE(ProgramFixture::ActiveForm(), a);
        QVERIFY(gCommandModule->actEditSelectAll->isEnabled());
        m->mEdit->close();
        Settle();
        QCOMPARE(ProgramFixture::ActiveForm(), a);
    }

    void saveAsChangesCaptionAndColouring()
    {
        m->actFileNew->trigger();
        Settle();
        PageWindow *form = ProgramFixture::ActiveForm();
        QCOMPARE(form->SynEditor->GetHighlighter(), &gCommandModule->SynPasSyn1);
        auto dialog = AnswerFileDialog(fDir.filePath("t.sql"));
        gCommandModule->actFileSaveAs->trigger();
        Settle();
        QVERIFY(*dialog);
        QCOMPARE(m->pctrlMain->tabText(0), QString("t.sql"));
        QCOMPARE(form->SynEditor->GetHighlighter(), &gCommandModule->SynSQLSyn1);
        dialog = AnswerFileDialog(fDir.filePath("t.txt"));
        gCommandModule->actFileSaveAs->trigger();
        Settle();
        QVERIFY(*dialog);
        QVERIFY(form->SynEditor->GetHighlighter() == nullptr);
    }

    void selectionColourTurnsBlueOnKeyOrClick()
    {
        m->actFileNew->trigger();
        Settle();
        PageWindow *form = ProgramFixture::ActiveForm();
        form->SynEditor->SetText("a\nb\nc\n");
        form->fEditor->ShowErrorLine(2);
        QCOMPARE(form->SynEditor->SelectedColorBackground(), QColor(255, 0, 0));
        QCOMPARE(form->SynEditor->SelText(), QString("b"));
        QCOMPARE(form->SynEditor->CaretXY(), (BufferCoord{1, 2}));
        QTest::keyClick(form->SynEditor->TextArea(), Qt::Key_Right);
        QCOMPARE(form->SynEditor->SelectedColorBackground(), QColor(0, 0, 255));
        form->fEditor->ShowErrorLine(0); // no line: the first, all of it
        QCOMPARE(form->SynEditor->CaretXY(), (BufferCoord{1, 1}));
        QCOMPARE(form->SynEditor->SelText(), QString("a"));
        QTest::mouseClick(form->SynEditor->TextArea(), Qt::LeftButton);
        QCOMPARE(form->SynEditor->SelectedColorBackground(), QColor(0, 0, 255));
    }

    void contextMenuFollowsTheActions()
    {
        m->actFileNew->trigger();
        Settle();
        PageWindow *form = ProgramFixture::ActiveForm();
        QStringList captions;
        for (QAction *a : form->pmnuEditor->actions())
            captions << (a->isSeparator() ? "-" : a->text());
        QCOMPARE(captions, QStringList({"&Undo", "&Redo", "-", "Cu&t", "&Copy", "&Paste", "De&lete", "-",
                                        "Select &All", "-", "&Close"}));
        QAction *cut = form->pmnuEditor->actions().at(3);
        form->SynEditor->SetText("word");
        IdleUpdate();
        QVERIFY(!cut->isEnabled());
        form->SynEditor->SelectAll();
        IdleUpdate();
        QVERIFY(cut->isEnabled());
        form->SynEditor->SetReadOnly(true);
        form->SynEditor->SelectAll(); // a selection change reports the read-only state
        QTest::keyClick(form->SynEditor->TextArea(), Qt::Key_Right, Qt::ShiftModifier);
        IdleUpdate();
        QVERIFY(!cut->isEnabled());
        QVERIFY(gCommandModule->actEditCopy->isEnabled());
        QCOMPARE(m->PanelText(2), QString("Read Only"));
    }

    void emptyTestAndQueries()
    {
        m->actFileNew->trigger();
        Settle();
        PageWindow *form = ProgramFixture::ActiveForm();
        auto doc = form->fEditor;
        form->SynEditor->SetText("\n\n\n");
        QVERIFY(doc->fIsEmpty);
        form->SynEditor->SetText("\n \n\n");
        QVERIFY(!doc->fIsEmpty);
        // An untitled page can always be saved; a named unmodified one not.
        QVERIFY(doc->SaveAllowed());
        doc->fFileName = fDir.filePath("n.pas");
        form->SynEditor->SetModified(false);
        QVERIFY(!doc->SaveAllowed());
        doc->fFileName.clear();
    }

    void editsReportTheChangeAtOnce()
    {
        m->actFileNew->trigger();
        Settle();
        PageWindow *form = ProgramFixture::ActiveForm();
        auto doc = form->fEditor;
        QWidget *area = form->SynEditor->TextArea();
        // Typed, deleted, undone and redone text: the empty test runs before
        // the event loop comes round again.
        QTest::keyClicks(area, "a");
        QVERIFY(!doc->fIsEmpty);
        QTest::keyClick(area, Qt::Key_Backspace);
        QVERIFY(doc->fIsEmpty);
        IdleUpdate(); // enables Undo
        gCommandModule->actEditUndo->trigger();
        QVERIFY(!doc->fIsEmpty);
        IdleUpdate();
        gCommandModule->actEditRedo->trigger();
        QVERIFY(doc->fIsEmpty);
        IdleUpdate();
        QVERIFY(!gCommandModule->actSearchFind->isEnabled());
        QTest::keyClicks(area, "b");
        IdleUpdate();
        QVERIFY(gCommandModule->actSearchFind->isEnabled());
    }

    void windowlessDocumentAnswersHarmlessly()
    {
        m->actFileNew->trigger();
        Settle();
        auto doc = std::dynamic_pointer_cast<PageDocument>(gActivePage);
        QVERIFY(doc);
        // The window goes while the page is still published.
        delete doc->fForm->parentWidget();
        QVERIFY(!doc->HasWindow());
        QCOMPARE(gPageFactory->GetPageCount(), 0);
        QVERIFY(gActivePage); // still published, kept alive
        QCOMPARE(doc->GetCaretPosition(), (BufferCoord{-1, -1}));
        QCOMPARE(doc->GetEditMode(), QString());
        QVERIFY(!doc->GetConsoleView());
        QVERIFY(!doc->IsModified());
        QVERIFY(doc->QueryClose());
        QVERIFY(!doc->SaveAsAllowed() && !doc->CutAllowed() && !doc->FindAllowed());
        BufferCoord pos{7, 7};
        doc->GetMousePosition(pos);
        QCOMPARE(pos, (BufferCoord{7, 7}));
        doc->LoadFile("/x/y.pas");
        QCOMPARE(doc->GetFileName(), QString("/x/y.pas"));
        IdleUpdate();
        for (Action *a : gCommandModule->actlMain)
            QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
        std::weak_ptr<PageDocument> weak = doc;
        doc.reset();
        m->actFileNew->trigger(); // publishing another page frees it
        Settle();
        QVERIFY(weak.expired());
    }

    void anErrorInTheExitQuestionKeepsTheProgram()
    {
        m->actFileNew->trigger();
        Settle();
        QTest::keyClicks(ProgramFixture::ActiveForm()->SynEditor->TextArea(), "unsaved");
        // The working folder goes away: the save dialog cannot start there.
        QTemporaryDir gone;
        QDir::setCurrent(gone.path());
        gone.remove();
        auto question = AnswerMessageBox(QMessageBox::Yes);
        auto error = std::make_shared<MessageBoxSeen>();
        QTimer::singleShot(300, [error] { // after the question
            WhenModal([error](QWidget *w) {
                if (auto *box = qobject_cast<QMessageBox *>(w)) {
                    error->seen = true;
                    error->text = box->text();
                    box->accept();
                }
            });
        });
        m->actFileExit->trigger();
        QTRY_VERIFY(error->seen);
        Settle();
        QVERIFY(question->seen);
        QVERIFY(error->text.contains("Cannot enter folder"));
        QVERIFY(m->isVisible());
        QCOMPARE(gPageFactory->GetPageCount(), 1);
        QVERIFY(ProgramFixture::PageForm(0)->SynEditor->Modified());
        QDir::setCurrent(fDir.path());
    }

    void messageWindowToggle()
    {
        m->actFileNew->trigger();
        Settle();
        PageWindow *form = ProgramFixture::ActiveForm();
        QVERIFY(form->Panel2->isVisible());
        QCOMPARE(form->Panel1->height(), form->height() - 100);
        QTest::mouseDClick(m->statusBar(), Qt::LeftButton);
        Settle();
        QVERIFY(!form->Panel2->isVisible());
        QCOMPARE(ProgramFixture::ActiveForm(), form); // focus back in the editor
        m->actMessageWindow->trigger();
        Settle();
        QVERIFY(form->Panel2->isVisible());
        QCOMPARE(form->Panel1->height(), form->height() - 100);
    }

private:
    QTemporaryDir fDir;
    ProgramFixture fProgram;
    Workbench *m = nullptr;
};

QTEST_MAIN(TestPages)
#include "test_pages.moc"
