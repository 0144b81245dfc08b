// The main window: title, menus, the routing of every page command to the
// page manager's current page, and the status bar panels.
#include "ProgramFixture.h"

#include "pages/PageCommands.h"
#include "pages/PageManager.h"
#include "pages/PageWindow.h"
#include "app/MainWindow.h"
#include "files/IniFile.h"

#include <QMenuBar>
#include <QStatusBar>
#include <QtTest>

namespace {
// A page that answers every query from a flag and counts executions.
class FakePage : public IEditorPage {
public:
    // Shared by the queries that return it, so a test switches those commands on or off together.
    // The window notices a change only at its next idle update.
    bool answer = false;
    // Names of the executed commands in the order they arrived. closePage() and closeExecute()
    // both add "Close", so the list cannot tell which of the two was called.
    QStringList calls;
    // Column first, then line, as statusPanels() fills it.
    BufferCoord caret{1, 1};
    // This flag and the mode below feed status panels 1 and 2.
    bool modified = false;
    QString mode = "Insert";

    void activate() override {}
    bool queryClose() override { return true; }
    void closePage() override { calls << "Close"; }
    BufferCoord caretPosition() override { return caret; }
    void setConsoleView(bool) override {}
    bool consoleView() override { return true; }
    void setMousePosition(BufferCoord) override {}
    void mousePosition(BufferCoord &) override {}
    QString editMode() override { return mode; }
    QString fileName() override { return {}; }
    QString title() override { return "Fake"; }
    bool isModified() override { return modified; }
    void loadFile(const QString &) override {}

    bool copyAllowed() override { return answer; }
    bool cutAllowed() override { return answer; }
    bool deleteAllowed() override { return answer; }
    bool pasteAllowed() override { return answer; }
    bool redoAllowed() override { return answer; }
    bool selectAllAllowed() override { return answer; }
    bool undoAllowed() override { return answer; }
    // The commands record themselves without looking at the answer flag. A command that reaches
    // the page while its action should be disabled therefore shows up in the list instead of being
    // swallowed here.
    void copyExecute() override { calls << "Copy"; }
    void cutExecute() override { calls << "Cut"; }
    void deleteExecute() override { calls << "Delete"; }
    void pasteExecute() override { calls << "Paste"; }
    void redoExecute() override { calls << "Redo"; }
    void selectAllExecute() override { calls << "SelectAll"; }
    void undoExecute() override { calls << "Undo"; }

    bool closeAllowed() override { return answer; }
    bool printAllowed() override { return false; }
    bool saveAllowed() override { return answer; }
    bool saveAsAllowed() override { return answer; }
    void closeExecute() override { calls << "Close"; }
    void printExecute() override { calls << "Print"; }
    void saveExecute() override { calls << "Save"; }
    // One query stands for both message commands, next and previous.
    bool messageStepAllowed() override { return answer; }
    void nextMessageExecute() override { calls << "NextMessage"; }
    void prevMessageExecute() override { calls << "PrevMessage"; }
    void saveAsExecute() override { calls << "SaveAs"; }
    void compileExecute() override { calls << "Compile"; }
    void runExecute() override { calls << "Run"; }

    bool findAllowed() override { return answer; }
    bool findNextAllowed() override { return answer; }
    bool findPrevAllowed() override { return answer; }
    bool replaceAllowed() override { return answer; }
    void findExecute() override { calls << "Find"; }
    void findNextExecute() override { calls << "FindNext"; }
    void findPrevExecute() override { calls << "FindPrev"; }
    void replaceExecute() override { calls << "Replace"; }
    bool goToLineAllowed() override { return answer; }
    bool matchingWordAllowed() override { return answer; }
    bool goToRoutineAllowed() override { return answer; }
    void goToLineExecute() override { calls << "GoToLine"; }
    void matchingWordExecute() override { calls << "MatchingWord"; }
    void goToRoutineExecute() override { calls << "GoToRoutine"; }
};

// Makes a stand-in the page the commands address (null: none).
void publish(const std::shared_ptr<FakePage> &p) { ProgramFixture::pages()->setCurrentPage(p.get()); }

// Turns a menu into a list that can be compared as a whole: "-" for a separator, otherwise the
// text, followed by "|" and the shortcut if there is one, as in "&Save|Ctrl+S". A submenu gives
// its own title and is not entered, and hidden or disabled entries are listed like the others.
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
    // Starts the program anew for each test function and each data row, so window state, checked
    // actions and pages do not carry over.
    void init() { m_program.start(); }
    void cleanup()
    {
        // The page manager is given a bare pointer while the test owns the page. The current page
        // is therefore cleared before the program stops, also when a failed check made the test
        // return early.
        publish(nullptr);
        m_program.stop();
    }

    // Compares each menu completely, with order, separators, mnemonics and shortcuts. Adding or
    // moving an entry in the window means changing the matching list here.
    void titleAndMenus()
    {
        MainWindow *m = m_program.mainWindow();
        QCOMPARE(m->windowTitle(), QString("Korvane  (IDE ver. 1.0)"));
        QStringList tops;
        for (QAction *a : m->menuBar()->actions())
            tops << a->text();
        QCOMPARE(tops, QStringList({"&File", "&Edit", "&View", "&Program", "&Debug", "&Help"}));
        QCOMPARE(
            menuItems(m->fileMenu()),
            QStringList({"&New|Ctrl+N", "&Open...|Ctrl+O", "&Recent Files", "-", "&Save|Ctrl+S", "Save &As...",
                         "&Close|Ctrl+F4", "Close All Fi&les|Ctrl+Shift+F4", "-", "&Print...", "-", "E&xit|Alt+F4"}));
        // These are the texts of the five entries before any file is known. Their visibility is
        // not looked at, only that they exist in this order.
        QCOMPARE(menuItems(m->recentFilesMenu()), QStringList({"[MRU1]", "[MRU2]", "[MRU3]", "[MRU4]", "[MRU5]"}));
        QCOMPARE(menuItems(m->editMenu()),
                 QStringList({"&Undo|Ctrl+Z", "&Redo|Ctrl+Shift+Z", "-", "Cu&t|Ctrl+X", "&Copy|Ctrl+C", "&Paste|Ctrl+V",
                              "De&lete", "Select &All|Ctrl+A", "-", "&Find...|Ctrl+F", "Find &Next|F3",
                              "Find &Previous|Shift+F3", "&Replace...|Ctrl+H", "-", "&Go to Line...|Ctrl+G",
                              "&Matching Begin/End|Ctrl+]", "Go to Rou&tine...|Ctrl+Shift+G", "-", "&Indentation...",
                              "&Banner in Opened Files"}));
        // "Ctrl++" and "Ctrl+-" are Ctrl with the plus and the minus key; the first plus sign is
        // the joiner.
        QCOMPARE(menuItems(m->viewMenu()),
                 QStringList({"&Message Window", "&Status Bar", "-", "Ne&xt Page|Ctrl+Tab", "Pre&vious Page|Ctrl+PgUp",
                              "-", "Zoom &In|Ctrl++", "Zoom &Out|Ctrl+-", "&Normal Size|Ctrl+0", "-", "&Language"}));
        QCOMPARE(menuItems(m->programMenu()),
                 QStringList({"&Compile|F9", "&Run|Ctrl+F9", "P&arameters...", "-", "&Next Message|F6",
                              "&Previous Message|Shift+F6", "-", "Set as &Main Program", "C&lear Main Program", "-",
                              "Compiler &Settings...", "-", "&Check|Shift+F9", "Choose &Exercise...",
                              "Make E&xpected Output..."}));
        QCOMPARE(menuItems(m->debugMenu()),
                 QStringList({"Step &Into|F7", "Step &Over|F8", "Step O&ut|Shift+F8", "Run to &Cursor|F4",
                              "Co&ntinue|Ctrl+F7", "&Stop|Ctrl+F2", "-", "Toggle &Breakpoint|F5"}));
        QCOMPARE(menuItems(m->helpMenu()),
                 QStringList({"Help on the &Word|F1", "Free Pascal &Reference|Shift+F1", "-", "&License", "-", "&About"}));
    }

    // View > Language: each language by its own name; the choice is kept
    // in the settings file for the next start, and the status bar says so.
    void languageChosenForTheNextStart()
    {
        MainWindow *m = m_program.mainWindow();
        // The submenu and its actions are found by object name, which does not depend on the
        // language of the texts.
        QMenu *language = m->findChild<QMenu *>("languageMenu");
        QVERIFY(language);
        QCOMPARE(menuItems(language), QStringList({"English", "Deutsch", "Русский", "As the &System"}));
        QVERIFY(m->findChild<QAction *>("actLanguage_system")->isChecked()); // nothing stored yet
        m->findChild<QAction *>("actLanguage_ru")->trigger();
        // The message is still in English right after Russian was chosen, because the running
        // program keeps the language it started with.
        QCOMPARE(m->statusBar()->currentMessage(), QString("The new language is used from the next start of Korvane."));
        // Opens the settings file again instead of asking the window, so the choice must already
        // have been written at this point and not only when the program ends.
        QCOMPARE(IniFile(ProgramFixture::settingsFile()).readString("Main", "Language", {}), QString("ru"));
        // Other keys stay, and the next start shows the choice.
        m_program.stop();
        // Raised for this one start and lowered directly after it. The checks below can leave the
        // function early, and a flag left up would then reach the tests that follow.
        m_program.useSettingsFile = true;
        // The old window belonged to the program that was stopped, so the pointer has to be taken
        // again.
        m = m_program.start();
        m_program.useSettingsFile = false;
        QVERIFY(m->findChild<QAction *>("actLanguage_ru")->isChecked());
        QVERIFY(!m->findChild<QAction *>("actLanguage_system")->isChecked());
        // The default of 0 makes a missing key fail. Storing the language must not have cost the
        // file its other entries, such as the window's width.
        QVERIFY(IniFile(ProgramFixture::settingsFile()).readInteger("Main", "Width", 0) > 0);
    }

    void nothingPublishedDisablesPageCommands()
    {
        MainWindow *m = m_program.mainWindow();
        // The enabled states and panels are refreshed when the program is idle. Without this call
        // the checks would read what was set at some earlier update.
        idleUpdate();
        for (Action *a : m->commands()->actions())
            QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
        // These two are members of the window itself and are checked by name, but they depend on a
        // page just like the commands in the list.
        QVERIFY(!m->actFileCloseAll->isEnabled());
        QVERIFY(!m->actMessageWindow->isEnabled());
        // New and Open create the first page, so they must stay usable when there is none.
        QVERIFY(m->actFileNew->isEnabled());
        QVERIFY(m->actFileOpen->isEnabled());
        // Panels 0 to 2 describe a page and are empty without one; panel 3 is the message panel
        // and says why.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(m->panelText(i), QString());
        QCOMPARE(m->panelText(3), QString("No source code is now edited"));
    }

    void newAndOpenAreEnabled()
    {
        MainWindow *m = m_program.mainWindow();
        idleUpdate();
        QVERIFY(m->actFileNew->isEnabled());
        QVERIFY(m->actFileOpen->isEnabled());
    }

    void eachPageCommandFollowsItsQueryAndReachesThePage()
    {
        PageCommands *commands = m_program.mainWindow()->commands();
        auto page = std::make_shared<FakePage>();
        publish(page);
        // In the order of commands->actions(), because the loop below triggers them in that order.
        // A new page command needs its name at the same position here.
        const QStringList expected = {
            "Save", "SaveAs",      "Close",       "Print",    "Cut",          "Copy",       "Paste",   "Delete",
            "Undo", "Redo",        "SelectAll",   "Find",     "FindNext",     "FindPrev",   "Replace", "Compile",
            "Run",  "NextMessage", "PrevMessage", "GoToLine", "MatchingWord", "GoToRoutine"};
        // The order false, true matters: it leaves the actions enabled for the loop below, and
        // triggering a disabled action does nothing.
        for (bool answer : {false, true}) {
            page->answer = answer;
            idleUpdate();
            for (Action *a : commands->actions())
                QVERIFY2(a->isEnabled() == answer, qPrintable(a->objectName()));
        }
        for (Action *a : commands->actions())
            a->trigger();
        // The list was never cleared, so the match also proves that the two idle updates only
        // asked the page and executed nothing.
        QCOMPARE(page->calls, expected);
        QVERIFY(m_program.mainWindow()->actMessageWindow->isEnabled());
    }

    // The line is padded with zeros to three digits and the column to two, and longer numbers are
    // shown in full: 7 gives 007, 1234 stays, 5 gives 05. A position of -1 stands for none and
    // leaves the panel empty.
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
        MainWindow *m = m_program.mainWindow();
        auto page = std::make_shared<FakePage>();
        // BufferCoord takes the column before the line, the reverse of the order of the data
        // columns.
        page->caret = BufferCoord{col, line};
        publish(page);
        // Put in before the update, so that the check below can tell whether the update emptied
        // the panel or left it alone.
        m->setPanelText(3, "message");
        idleUpdate();
        QCOMPARE(m->panelText(0), panel0);
        QCOMPARE(m->panelText(1), QString());
        QCOMPARE(m->panelText(2), QString("Insert"));
        // A caret position empties the message panel; none leaves it.
        QCOMPARE(m->panelText(3), line > 0 ? QString() : QString("message"));
        page->modified = true;
        page->mode = "Overwrite";
        // The page changed without telling the window, which picks up the flag and the mode by
        // asking again at the next update.
        idleUpdate();
        QCOMPARE(m->panelText(1), QString("Modified"));
        QCOMPARE(m->panelText(2), QString("Overwrite"));
        // Matters for the row without a position: its message survived the first update, and the
        // second one, after the flag and the mode changed, empties the panel.
        QCOMPARE(m->panelText(3), QString());
    }

    // Every shortcut of the menus reaches its action while the editor has
    // the focus, also where the editor has a binding of its own.
    void shortcutsWinOverTheEditor_data()
    {
        // The second column is the name that FakePage records for the command, not the text of the
        // menu entry.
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
        QTest::newRow("go to line") << QKeySequence("Ctrl+G") << "GoToLine";
        QTest::newRow("matching begin/end") << QKeySequence("Ctrl+]") << "MatchingWord";
        QTest::newRow("go to routine") << QKeySequence("Ctrl+Shift+G") << "GoToRoutine";
    }
    void shortcutsWinOverTheEditor()
    {
        QFETCH(QKeySequence, key);
        QFETCH(QString, call);
        MainWindow *m = m_program.mainWindow();
        // Opens a real page, because the point is a real editor that has the focus and key
        // bindings of its own.
        m->actFileNew->trigger();
        // Lets pending events run, so that the new page is shown and has the focus before it is
        // used.
        settle();
        PageWindow *form = ProgramFixture::activePageWindow();
        QVERIFY(form);
        form->editor()->setText("text");
        // With text present and selected, the editor could carry out a cut or a paste itself. A
        // key that got through to it would then change the text compared below.
        form->editor()->selectAll();
        // The editor keeps the focus; the commands go to a stand-in page.
        auto page = std::make_shared<FakePage>();
        // The shortcut of a disabled action does not fire, and the key would go to the editor
        // instead.
        page->answer = true;
        publish(page);
        idleUpdate();
        // Publishing a page changes where commands go but must not move the focus; otherwise the
        // key would not be tested against the editor.
        QVERIFY(form->editor()->textArea()->hasFocus());
        // Sent to the inner text area, the widget that has the focus. Qt first offers a shortcut
        // key to that widget, which may claim it, so this is where a binding of the editor could
        // win over the menu.
        QTest::keySequence(form->editor()->textArea(), key);
        // Exactly one entry: the command ran, ran once, and no other shortcut answered to the same
        // key.
        QCOMPARE(page->calls, QStringList({call}));
        QCOMPARE(form->editor()->text(), QString("text"));
        // Cleared before the local page goes out of scope, since the manager holds only a bare
        // pointer to it.
        publish(nullptr);
        // Leaves no unsaved change behind for the moment when the program is stopped.
        form->editor()->setModified(false);
    }

    void helpMenuShowsOneWindowEach()
    {
        MainWindow *m = m_program.mainWindow();
        QVERIFY(m->aboutWindow() && m->licenceWindow());
        QVERIFY(!m->aboutWindow()->isVisible() && !m->licenceWindow()->isVisible());
        // topLevelWidgets() counts hidden windows too. Both help windows exist already, so opening
        // one must leave this number as it is.
        const int windows = QApplication::topLevelWidgets().size();
        m->aboutItem()->trigger();
        // The second trigger finds the window already open; building another one would raise the
        // count.
        m->aboutItem()->trigger();
        QVERIFY(m->aboutWindow()->isVisible());
        QCOMPARE(QApplication::topLevelWidgets().size(), windows);
        m->licenseItem()->trigger();
        QVERIFY(m->licenceWindow()->isVisible());
        // Neither window may block the main window, so the editor can be used while the licence or
        // the about text stays open.
        QVERIFY(!m->aboutWindow()->isModal() && !m->licenceWindow()->isModal());
        m->aboutWindow()->hide();
        m->licenceWindow()->hide();
    }

    void statusBarToggle()
    {
        MainWindow *m = m_program.mainWindow();
        idleUpdate();
        QVERIFY(m->actViewStatusbar->isChecked());
        m->actViewStatusbar->trigger();
        idleUpdate();
        // isHidden() tells whether the bar itself was hidden, whatever the state of the window
        // around it, which isVisible() would mix in.
        QVERIFY(m->statusBar()->isHidden());
        QVERIFY(!m->actViewStatusbar->isChecked());
        // The layout gives out the freed space only when its events are handled, so the heights
        // are compared after that.
        settle();
        QCOMPARE(m->pageControl()->height(), m->centralWidget()->height()); // fills the freed room
        m->actViewStatusbar->trigger();
        QVERIFY(!m->statusBar()->isHidden());
    }

private:
    // One fixture for the whole run; init() and cleanup() start and stop it around each test.
    ProgramFixture m_program;
};

// The tests use widgets, so this main creates a full QApplication.
QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
