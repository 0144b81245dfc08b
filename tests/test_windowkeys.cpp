// The keys of the window as the X server delivers them (Xvfb and openbox,
// keys typed with xdotool into whatever holds the focus): every shortcut
// of every menu item reaches that item's command, and none is ambiguous.
#include "ProgramFixture.h"
#include "TestSupport.h"

#include "desktop/Action.h"
#include "editor/EditorControl.h"
#include "pages/EditorPreferences.h"
#include "pages/PageWindow.h"
#include "editor/EditorZoom.h"
#include "app/MainWindow.h"

#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QShortcutEvent>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// A key sequence of one chord as xdotool names it ("ctrl+shift+F4").
QString xdotoolName(const QKeySequence &sequence)
{
    if (sequence.count() != 1)
        return QString();
    const QKeyCombination chord = sequence[0];
    QStringList parts;
    const Qt::KeyboardModifiers mods = chord.keyboardModifiers();
    if (mods & Qt::ControlModifier)
        parts << "ctrl";
    if (mods & Qt::AltModifier)
        parts << "alt";
    if (mods & Qt::ShiftModifier)
        parts << "shift";
    const Qt::Key key = chord.key();
    static const QHash<int, QString> named{
        {Qt::Key_Plus, "plus"},          {Qt::Key_Equal, "equal"},   {Qt::Key_Minus, "minus"},
        {Qt::Key_BracketRight, "bracketright"}, {Qt::Key_PageDown, "Next"}, {Qt::Key_PageUp, "Prior"},
        {Qt::Key_Tab, "Tab"},            {Qt::Key_Backtab, "shift+Tab"},   {Qt::Key_Escape, "Escape"},
        {Qt::Key_Return, "Return"},      {Qt::Key_Space, "space"},   {Qt::Key_Delete, "Delete"},
        {Qt::Key_Insert, "Insert"},      {Qt::Key_Home, "Home"},     {Qt::Key_End, "End"},
    };
    if (named.contains(key))
        parts << named.value(key);
    else if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        parts << QStringLiteral("F%1").arg(key - Qt::Key_F1 + 1);
    else if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        parts << QString(QChar(key)).toLower();
    else
        return QString();
    return parts.join('+');
}

// Every action of the menus, submenus included, in menu order.
QList<QAction *> menuActions(QMenuBar *bar)
{
    QList<QAction *> all;
    QList<QMenu *> menus;
    for (QAction *top : bar->actions())
        if (top->menu())
            menus << top->menu();
    while (!menus.isEmpty()) {
        QMenu *menu = menus.takeFirst();
        for (QAction *a : menu->actions()) {
            if (a->menu())
                menus << a->menu();
            else if (!a->isSeparator())
                all << a;
        }
    }
    return all;
}

// Records the shortcut events an action gets, and keeps its command from
// running: the key reached it, which is what a menu click reaches too.
class ShortcutCatcher : public QObject {
public:
    struct Hit {
        QAction *action;
        bool ambiguous;
    };
    QList<Hit> hits;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Shortcut)
            return false;
        hits << Hit{qobject_cast<QAction *>(watched), static_cast<QShortcutEvent *>(event)->isAmbiguous()};
        return true;
    }
};

// Asks the window to close, and refuses: Alt+F4 is the window manager's.
class CloseCatcher : public QObject {
public:
    int closes = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Close)
            return false;
        ++closes;
        event->ignore();
        return true;
    }
};
} // namespace

class TestWindowKeys : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X display (make test starts Xvfb)");
        if (QStandardPaths::findExecutable("xdotool").isEmpty())
            QSKIP("needs xdotool");
        QVERIFY(m_dir.isValid());
    }

    // The table of every menu shortcut: typed into the editor through the
    // X server, each reaches its own menu item's command, once, and not
    // ambiguously (Qt then runs none of them). Commands that are off in this
    // state are switched on: the key, not the state, is what is tried.
    void everyMenuShortcutReachesItsItem()
    {
        const QString source = m_dir.filePath("keys.pas");
        QVERIFY(writeFileBytes(source, "program keys;\nbegin\n  WriteLn('x');\nend.\n"));
        ProgramFixture program;
        MainWindow *m = program.start({source});
        PageWindow *page = ProgramFixture::activePageWindow();
        QVERIFY(page);
        const QString window = QString::number(m->winId());

        ShortcutCatcher catcher;
        CloseCatcher closer;
        m->installEventFilter(&closer);
        struct Row {
            QAction *action;
            QKeySequence key;
        };
        QList<Row> rows;
        for (QAction *a : menuActions(m->menuBar())) {
            if (auto *own = qobject_cast<Action *>(a))
                own->setOnUpdate([](Action *self) { self->setEnabled(true); });
            a->setEnabled(true);
            a->installEventFilter(&catcher);
            for (const QKeySequence &key : a->shortcuts())
                rows << Row{a, key};
        }
        QVERIFY(rows.size() >= 20);

        QStringList failures;
        for (const Row &row : std::as_const(rows)) {
            const QString keys = xdotoolName(row.key);
            const QString name = row.action->text().remove('&') + " (" + row.key.toString() + ")";
            if (keys.isEmpty()) {
                failures << name + ": no such key to type";
                continue;
            }
            page->editor()->textArea()->setFocus();
            QTRY_VERIFY(page->editor()->textArea()->hasFocus());
            catcher.hits.clear();
            closer.closes = 0;
            idleUpdate();
            if (!pressKeys(window, keys)) {
                failures << name + ": xdotool failed";
                continue;
            }
            // Alt+F4 is the window manager's: it asks the window to close.
            if (row.key == QKeySequence(Qt::ALT | Qt::Key_F4)) {
                if (!QTest::qWaitFor([&] { return closer.closes > 0; }, 5000))
                    failures << name + ": the window was not asked to close";
                continue;
            }
            (void)QTest::qWaitFor([&] { return !catcher.hits.isEmpty(); }, 3000);
            settle();
            if (catcher.hits.isEmpty())
                failures << name + ": reached no command";
            else if (catcher.hits.size() > 1 || catcher.hits.first().action != row.action
                     || catcher.hits.first().ambiguous)
                failures << name + QStringLiteral(": reached %1 shortcut events, the first for %2%3")
                                       .arg(catcher.hits.size())
                                       .arg(catcher.hits.first().action->text().remove('&'))
                                       .arg(catcher.hits.first().ambiguous ? ", ambiguous" : "");
        }
        m->removeEventFilter(&closer);
        QVERIFY2(failures.isEmpty(), qPrintable("\n" + failures.join('\n')));
    }

    // The page keys as a class uses them: each switches to the tab beside,
    // round from the last to the first, and the new page's editor takes
    // the next key; zoom keys from there zoom every page.
    void pageKeysSwitchPages()
    {
        QStringList files;
        for (const char *name : {"one.pas", "two.pas", "three.pas"}) {
            files << m_dir.filePath(name);
            QVERIFY(writeFileBytes(files.last(), "begin\nend.\n"));
        }
        ProgramFixture program;
        MainWindow *m = program.start(files);
        QTabWidget *tabs = m->pageControl();
        QCOMPARE(tabs->count(), 3);
        const QString window = QString::number(m->winId());
        auto shown = [] {
            PageWindow *page = ProgramFixture::activePageWindow();
            return page ? QFileInfo(page->fileName()).fileName() : QString();
        };
        tabs->setCurrentIndex(0);
        ProgramFixture::pageWindow(0)->activate();
        QTRY_COMPARE(shown(), QString("one.pas"));
        const struct {
            const char *keys;
            const char *then;
        } steps[] = {{"ctrl+Tab", "two.pas"},        {"ctrl+Next", "three.pas"},  {"ctrl+Tab", "one.pas"},
                     {"ctrl+shift+Tab", "three.pas"}, {"ctrl+Prior", "two.pas"}};
        for (const auto &step : steps) {
            QVERIFY(pressKeys(window, step.keys));
            QTRY_COMPARE(shown(), QString(step.then));
        }
        const int before = m->editorPreferences()->zoom();
        QVERIFY(pressKeys(window, "ctrl+plus"));
        QTRY_COMPARE(m->editorPreferences()->zoom(), before + 1);
        QCOMPARE(ProgramFixture::pageWindow(0)->editor()->zoom()->level(), before + 1);
        QVERIFY(pressKeys(window, "ctrl+0"));
        QTRY_COMPARE(m->editorPreferences()->zoom(), 0);
        QVERIFY(!ProgramFixture::activePageWindow()->isModified()); // no key typed a character
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestWindowKeys)
#include "test_windowkeys.moc"
