// The page the commands address follows what the user sees, and the main
// window comes back where it was left: tried on a real X display with a
// window manager (Xvfb and openbox, started by `make test`), where focus,
// popups and window frames behave as on a desktop.
#include "ProgramFixture.h"
#include "TestSupport.h"

#include "pages/PageCommands.h"
#include "pages/PageManager.h"
#include "pages/PageWindow.h"
#include "editor/EditorControl.h"
#include "files/IniFile.h"
#include "app/MainWindow.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

namespace {
// Top-level popups on screen (completion lists, menus).
QList<QWidget *> visiblePopups()
{
    QList<QWidget *> popups;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowType() == Qt::Popup)
            popups << w;
    return popups;
}

// The state a user meets: the page answers the status bar and Ctrl+S.
void checkPageAnswers(MainWindow *m, PageWindow *form, const QString &path)
{
    QVERIFY(form);
    QTRY_VERIFY_WITH_TIMEOUT(m->isActiveWindow(), 5000);
    settle();
    QCOMPARE(ProgramFixture::activePageWindow(), form);
    QVERIFY(m->panelText(3) != QStringLiteral("No source code is now edited"));
    QTest::keyClicks(form->editor()->textArea(), "x");
    idleUpdate();
    QVERIFY(m->commands()->actFileSave->isEnabled());
    QVERIFY(m->commands()->actFileClose->isEnabled() && m->commands()->actCompile->isEnabled());
    // The key as the window system delivers it, to whatever holds the focus.
    QTest::keyClick(m->windowHandle(), Qt::Key_S, Qt::ControlModifier);
    settle();
    QVERIFY(!form->editor()->isModified());
    QVERIFY(readFileBytes(path).contains('x'));
}
} // namespace

class TestActivePage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X display (make test starts Xvfb)");
        QProcess xprop;
        xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        if (!xprop.waitForFinished(5000) || !xprop.readAllStandardOutput().contains("window id"))
            QSKIP("needs a window manager (make test starts openbox)");
    }

    void init()
    {
        QVERIFY(m_dir.isValid());
        QDir::setCurrent(m_dir.path());
    }
    void cleanup()
    {
        m_program.stop();
        m_program.useSettingsFile = false;
        QFile::remove(ProgramFixture::settingsFile());
    }

    // Typing a name in the Open dialog pops up the completion list; Enter
    // there opens the file. The list goes with the dialog and the new page
    // answers the commands.
    void openThroughTheCompletionList()
    {
        const QString path = m_dir.filePath("alphabet.pp");
        QVERIFY(writeFileBytes(path, "begin\nend.\n"));
        QVERIFY(writeFileBytes(m_dir.filePath("other.pp"), "begin\nend.\n"));
        MainWindow *m = m_program.start();
        m->actFileNew->trigger();
        settle();
        bool popupSeen = false;
        whenModal([&](QWidget *w) {
            auto *d = qobject_cast<QFileDialog *>(w);
            if (!d) {
                w->close();
                return;
            }
            auto *edit = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(edit);
            QTRY_VERIFY_WITH_TIMEOUT(d->isActiveWindow(), 5000);
            QTest::keyClicks(edit, "alph");
            popupSeen = QTest::qWaitFor([] { return !visiblePopups().isEmpty(); }, 3000);
            if (!popupSeen) {
                d->reject();
                return;
            }
            // Enter goes where the window system sends it: to the list.
            QTest::keyClick(d->windowHandle(), Qt::Key_Down);
            QTest::keyClick(d->windowHandle(), Qt::Key_Return);
            if (d->isVisible())
                QTest::keyClick(d->windowHandle(), Qt::Key_Return);
            if (d->isVisible())
                d->reject();
        });
        m->actFileOpen->trigger();
        QVERIFY(popupSeen);
        QTRY_COMPARE(visiblePopups(), QList<QWidget *>());
        QCOMPARE(m->pageManager()->pageCount(), 2);
        PageWindow *form = ProgramFixture::pageWindow(1);
        QVERIFY(form);
        QCOMPARE(form->fileName(), path);
        checkPageAnswers(m, form, path);
    }

    // Close All answered Cancel on a page leaves that page live, whichever
    // page it is.
    void closeAllCancelledKeepsThePageLive_data()
    {
        QTest::addColumn<int>("kept");
        QTest::newRow("the current page") << 1;
        QTest::newRow("a page behind it") << 0;
    }
    void closeAllCancelledKeepsThePageLive()
    {
        QFETCH(int, kept);
        const QStringList files = {m_dir.filePath("a.pas"), m_dir.filePath("b.pas"), m_dir.filePath("c.pas")};
        for (const QString &f : files)
            QVERIFY(writeFileBytes(f, "begin\nend.\n"));
        MainWindow *m = m_program.start(files.mid(0, 2));
        PageWindow *form = ProgramFixture::pageWindow(kept);
        QVERIFY(form);
        form->activate();
        settle();
        QTest::keyClicks(form->editor()->textArea(), "y");
        m->openFileInPage(files.at(2));
        settle();
        // The other pages close without a question; this one asks, and the
        // user answers with Esc, typed where the window system sends it.
        bool asked = false;
        whenModal([&](QWidget *w) {
            asked = qobject_cast<QMessageBox *>(w) != nullptr;
            QTRY_VERIFY_WITH_TIMEOUT(w->isActiveWindow(), 5000);
            QTest::keyClick(w->windowHandle(), Qt::Key_Escape);
        });
        // Chosen from the menu, as a user would.
        QTest::keyClick(m->windowHandle(), Qt::Key_F, Qt::AltModifier);
        QTRY_VERIFY_WITH_TIMEOUT(m->fileMenu()->isVisible(), 5000);
        QTest::keyClick(m->fileMenu()->windowHandle(), Qt::Key_L);
        QTRY_VERIFY_WITH_TIMEOUT(asked, 5000);
        settle();
        QCOMPARE(m->pageManager()->pageCount(), 1);
        checkPageAnswers(m, form, files.at(kept));
    }

    // A run that ends maximised, then one that is un-maximised and ends:
    // the window comes back as large as it was placed, every time.
    void placementDoesNotCreep()
    {
        m_program.useSettingsFile = true;
        const QString cfg = ProgramFixture::settingsFile();
        QFile::remove(cfg);
        {
            IniFile ini(cfg);
            ini.writeInteger("Main", "Left", 100);
            ini.writeInteger("Main", "Top", 80);
            ini.writeInteger("Main", "Width", 1000);
            ini.writeInteger("Main", "Height", 650);
            ini.writeInteger("Main", "Maximized", 0);
            QVERIFY(ini.save());
        }
        const auto placed = [&] {
            const IniFile ini(cfg);
            return QRect(ini.readInteger("Main", "Left", -1), ini.readInteger("Main", "Top", -1),
                         ini.readInteger("Main", "Width", -1), ini.readInteger("Main", "Height", -1));
        };
        const QRect expected(100, 80, 1000, 650);
        for (int run = 0; run < 3; ++run) {
            // Each state is left once the window manager has given the
            // window its size: maximised, larger than placed.
            const auto maximised = [&](MainWindow *m) {
                return (m->windowState() & Qt::WindowMaximized) && m->frameGeometry().width() > expected.width()
                       && m->frameGeometry().height() > expected.height();
            };
            MainWindow *m = m_program.start();
            QTRY_COMPARE_WITH_TIMEOUT(m->frameGeometry().size(), expected.size(), 5000);
            m->showMaximized();
            QTRY_VERIFY_WITH_TIMEOUT(maximised(m), 5000);
            m_program.stop();
            QCOMPARE(placed(), expected);
            m = m_program.start();
            QTRY_VERIFY_WITH_TIMEOUT(maximised(m), 5000);
            m->showNormal();
            QTRY_VERIFY_WITH_TIMEOUT(!(m->windowState() & Qt::WindowMaximized), 5000);
            QTRY_COMPARE_WITH_TIMEOUT(m->frameGeometry(), expected, 5000);
            m_program.stop();
            QCOMPARE(placed(), expected);
        }
    }

private:
    ProgramFixture m_program;
    QTemporaryDir m_dir;
};

int main(int argc, char *argv[])
{
    // Without a display the tests skip instead of failing to start.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestActivePage test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_activepage.moc"
