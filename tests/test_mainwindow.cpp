// The main window: title, menus, the routing of every page command through
// the active-page globals, and the status bar panels.
#include "ProgramFixture.h"

#include "pages/CommandModule.h"
#include "pages/PageWindow.h"
#include "pages/PageInterfaces.h"
#include "shell/Workbench.h"

#include <QMenuBar>
#include <QStatusBar>
#include <QtTest>

namespace {
// A page that answers every query from a flag and counts executions.
class FakePage : public IEditorPage, public IEditActions, public IFileActions, public ISearchActions {
public:
    bool answer = false;
    QStringList calls;
    BufferCoord caret{1, 1};
    bool modified = false;
    QString mode = "Insert";

    void Activate() override {}
    bool QueryClose() override { return true; }
    bool HasWindow() override { return true; }
    void Close() override { calls << "Close"; }
    BufferCoord GetCaretPosition() override { return caret; }
    void SetConsoleView(bool) override {}
    bool GetConsoleView() override { return true; }
    void SetMousePosition(BufferCoord) override {}
    void GetMousePosition(BufferCoord &) override {}
    QString GetEditMode() override { return mode; }
    QString GetFileName() override { return {}; }
    QString GetTitle() override { return "Fake"; }
    bool IsModified() override { return modified; }
    void LoadFile(const QString &) override {}

    bool CopyAllowed() override { return answer; }
    bool CutAllowed() override { return answer; }
    bool DeleteAllowed() override { return answer; }
    bool PasteAllowed() override { return answer; }
    bool RedoAllowed() override { return answer; }
    bool SelectAllAllowed() override { return answer; }
    bool UndoAllowed() override { return answer; }
    void CopyExecute() override { calls << "Copy"; }
    void CutExecute() override { calls << "Cut"; }
    void DeleteExecute() override { calls << "Delete"; }
    void PasteExecute() override { calls << "Paste"; }
    void RedoExecute() override { calls << "Redo"; }
    void SelectAllExecute() override { calls << "SelectAll"; }
    void UndoExecute() override { calls << "Undo"; }

    bool CloseAllowed() override { return answer; }
    bool PrintAllowed() override { return false; }
    bool SaveAllowed() override { return answer; }
    bool SaveAsAllowed() override { return answer; }
    void CloseExecute() override { calls << "Close"; }
    void PrintExecute() override { calls << "Print"; }
    void SaveExecute() override { calls << "Save"; }
    void SaveAsExecute() override { calls << "SaveAs"; }
    int CompileExecute() override { calls << "Compile"; return 0; }
    int RunExecute() override { calls << "Run"; return 0; }

    bool FindAllowed() override { return answer; }
    bool FindNextAllowed() override { return answer; }
    bool FindPrevAllowed() override { return answer; }
    bool ReplaceAllowed() override { return answer; }
    void FindExecute() override { calls << "Find"; }
    void FindNextExecute() override { calls << "FindNext"; }
    void FindPrevExecute() override { calls << "FindPrev"; }
    void ReplaceExecute() override { calls << "Replace"; }
};

void publish(const std::shared_ptr<FakePage> &p)
{
    if (!p) {
        gActivePage.reset();
        gEditActions.reset();
        gFileActions.reset();
        gSearchActions.reset();
        return;
    }
    gActivePage = p;
    gEditActions = p;
    gFileActions = p;
    gSearchActions = p;
}

QStringList menuItems(QMenu *m)
{
    QStringList l;
    for (QAction *a : m->actions())
        l << (a->isSeparator() ? QString("-")
                               : a->text() + (a->shortcut().isEmpty() ? QString() : "|" + a->shortcut().toString()));
    return l;
}
} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void init() { fProgram.Start(); }
    void cleanup()
    {
        FinalizeEditAppIntfsPages();
        fProgram.Stop();
    }

    void titleAndMenus()
    {
        Workbench *m = fProgram.Main();
        QCOMPARE(m->windowTitle(), QString("Korvane  (IDE ver. 1.0)"));
        QStringList tops;
        for (QAction *a : m->menuBar()->actions())
            tops << a->text();
        QCOMPARE(tops, QStringList({"&File", "&Edit", "&View", "&Program", "&Help"}));
        QCOMPARE(menuItems(m->mFile),
                 QStringList({"&New|Ctrl+N", "&Open...|Ctrl+O", "&Recent Files", "-", "&Save|Ctrl+S",
                              "Save &As...", "&Close|Ctrl+F4", "Close All Fi&les|Ctrl+Shift+F4", "-",
                              "&Print...", "-", "E&xit|Alt+F4"}));
        QCOMPARE(menuItems(m->mRecentFiles),
                 QStringList({"[MRU1]", "[MRU2]", "[MRU3]", "[MRU4]", "[MRU5]"}));
        QCOMPARE(menuItems(m->mEdit),
                 QStringList({"&Undo|Ctrl+Z", "&Redo|Ctrl+Shift+Z", "-", "Cu&t|Ctrl+X", "&Copy|Ctrl+C",
                              "&Paste|Ctrl+V", "De&lete", "Select &All|Ctrl+A", "-", "&Find...|Ctrl+F",
                              "Find &Next|F3", "Find &Previous|Shift+F3", "&Replace...|Ctrl+H"}));
        QCOMPARE(menuItems(m->mView), QStringList({"&Message Window", "&Status Bar"}));
        QCOMPARE(menuItems(m->mProgram), QStringList({"&Compile|F9", "&Run|Ctrl+F9"}));
        QCOMPARE(menuItems(m->Help1), QStringList({"License", "-", "About"}));
    }

    void nothingPublishedDisablesPageCommands()
    {
        Workbench *m = fProgram.Main();
        IdleUpdate();
        for (Action *a : gCommandModule->actlMain)
            QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
        QVERIFY(!m->actFileCloseAll->isEnabled());
        QVERIFY(!m->actMessageWindow->isEnabled());
        QVERIFY(m->actFileNew->isEnabled());
        QVERIFY(m->actFileOpen->isEnabled());
        for (int i = 0; i < 3; ++i)
            QCOMPARE(m->PanelText(i), QString());
        QCOMPARE(m->PanelText(3), QString("No source code is now edited"));
    }

    void newAndOpenFollowTheFactory()
    {
        Workbench *m = fProgram.Main();
        auto factory = gPageFactory;
        gPageFactory.reset();
        IdleUpdate();
        QVERIFY(!m->actFileNew->isEnabled());
        QVERIFY(!m->actFileOpen->isEnabled());
        gPageFactory = factory;
        IdleUpdate();
        QVERIFY(m->actFileNew->isEnabled());
    }

    void eachPageCommandFollowsItsQueryAndReachesThePage()
    {
        auto page = std::make_shared<FakePage>();
        publish(page);
        const QStringList expected = {"Save", "SaveAs", "Close", "Print", "Cut", "Copy", "Paste",
                                      "Delete", "Undo", "Redo", "SelectAll", "Find", "FindNext",
                                      "FindPrev", "Replace", "Compile", "Run"};
        for (bool answer : {false, true}) {
            page->answer = answer;
            IdleUpdate();
            for (Action *a : gCommandModule->actlMain)
                QVERIFY2(a->isEnabled() == answer, qPrintable(a->objectName()));
        }
        for (Action *a : gCommandModule->actlMain)
            a->trigger();
        QCOMPARE(page->calls, expected);
        QVERIFY(fProgram.Main()->actMessageWindow->isEnabled());
    }

    void statusPanels_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("panel0");
        QTest::newRow("7/12") << 7 << 12 << " Ln: 007  Col:12";
        QTest::newRow("1234/5") << 1234 << 5 << " Ln: 1234  Col:05";
        QTest::newRow("no position") << -1 << -1 << "";
    }
    void statusPanels()
    {
        QFETCH(int, line);
        QFETCH(int, col);
        QFETCH(QString, panel0);
        Workbench *m = fProgram.Main();
        auto page = std::make_shared<FakePage>();
        page->caret = BufferCoord{col, line};
        publish(page);
        m->SetPanelText(3, "message");
        IdleUpdate();
        QCOMPARE(m->PanelText(0), panel0);
        QCOMPARE(m->PanelText(1), QString());
        QCOMPARE(m->PanelText(2), QString("Insert"));
        // A caret position empties the message panel; none leaves it.
        QCOMPARE(m->PanelText(3), line > 0 ? QString() : QString("message"));
        page->modified = true;
        page->mode = "Overwrite";
        IdleUpdate();
        QCOMPARE(m->PanelText(1), QString("Modified"));
        QCOMPARE(m->PanelText(2), QString("Overwrite"));
        QCOMPARE(m->PanelText(3), QString());
    }

    // Every shortcut of the menus reaches its action while the editor has
    // the focus, also where the editor has a binding of its own.
    void shortcutsWinOverTheEditor_data()
    {
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<QString>("call");
        QTest::newRow("save") << QKeySequence("Ctrl+S") << "Save";
        QTest::newRow("close") << QKeySequence("Ctrl+F4") << "Close";
        QTest::newRow("cut") << QKeySequence("Ctrl+X") << "Cut";
        QTest::newRow("copy") << QKeySequence("Ctrl+C") << "Copy";
        QTest::newRow("paste") << QKeySequence("Ctrl+V") << "Paste";
        QTest::newRow("undo") << QKeySequence("Ctrl+Z") << "Undo";
        QTest::newRow("redo") << QKeySequence("Ctrl+Shift+Z") << "Redo";
        QTest::newRow("select all") << QKeySequence("Ctrl+A") << "SelectAll";
        QTest::newRow("find") << QKeySequence("Ctrl+F") << "Find";
        QTest::newRow("find next") << QKeySequence("F3") << "FindNext";
        QTest::newRow("find previous") << QKeySequence("Shift+F3") << "FindPrev";
        QTest::newRow("replace") << QKeySequence("Ctrl+H") << "Replace";
        QTest::newRow("compile") << QKeySequence("F9") << "Compile";
        QTest::newRow("run") << QKeySequence("Ctrl+F9") << "Run";
    }
    void shortcutsWinOverTheEditor()
    {
        QFETCH(QKeySequence, key);
        QFETCH(QString, call);
        Workbench *m = fProgram.Main();
        m->actFileNew->trigger();
        Settle();
        PageWindow *form = ProgramFixture::ActiveForm();
        QVERIFY(form);
        form->SynEditor->SetText("text");
        form->SynEditor->SelectAll();
        // The editor keeps the focus; the commands go to a stand-in page.
        auto page = std::make_shared<FakePage>();
        page->answer = true;
        publish(page);
        IdleUpdate();
        QVERIFY(form->SynEditor->TextArea()->hasFocus());
        QTest::keySequence(form->SynEditor->TextArea(), key);
        QCOMPARE(page->calls, QStringList({call}));
        QCOMPARE(form->SynEditor->Text(), QString("text"));
        publish(nullptr);
        form->SynEditor->SetModified(false);
    }

    void helpMenuShowsOneWindowEach()
    {
        Workbench *m = fProgram.Main();
        QVERIFY(m->fAboutWindow && m->fLicenseWindow);
        QVERIFY(!m->fAboutWindow->isVisible() && !m->fLicenseWindow->isVisible());
        const int windows = QApplication::topLevelWidgets().size();
        m->About1->trigger();
        m->About1->trigger();
        QVERIFY(m->fAboutWindow->isVisible());
        QCOMPARE(QApplication::topLevelWidgets().size(), windows);
        m->License1->trigger();
        QVERIFY(m->fLicenseWindow->isVisible());
        QVERIFY(!m->fAboutWindow->isModal() && !m->fLicenseWindow->isModal());
        m->fAboutWindow->hide();
        m->fLicenseWindow->hide();
    }

    void statusBarToggle()
    {
        Workbench *m = fProgram.Main();
        IdleUpdate();
        QVERIFY(m->actViewStatusbar->isChecked());
        m->actViewStatusbar->trigger();
        IdleUpdate();
        QVERIFY(m->StatusBar->isHidden());
        QVERIFY(!m->actViewStatusbar->isChecked());
        Settle();
        QCOMPARE(m->pctrlMain->height(), m->centralWidget()->height()); // fills the freed room
        m->actViewStatusbar->trigger();
        QVERIFY(!m->StatusBar->isHidden());
    }

private:
    static void FinalizeEditAppIntfsPages()
    {
        gActivePage.reset();
        gEditActions.reset();
        gFileActions.reset();
        gSearchActions.reset();
    }
    ProgramFixture fProgram;
};

QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
