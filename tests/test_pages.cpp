// Editor pages end to end through the real main window: new, open, edit,
// save, save as, close, close all, tabs, focus and the start screen.
#include "ProgramFixture.h"
#include "TestSupport.h"

#include "pages/PageCommands.h"
#include "pages/messages/MessageList.h"
#include "pages/PageManager.h"
#include "pages/PageTools.h"
#include "pages/PageWindow.h"
#include "pages/RecentFiles.h"
#include "desktop/Beep.h"
#include "editor/EditorControl.h"
#include "editor/EditorErrorLine.h"
#include "desktop/Errors.h"
#include "editor/Highlighter.h"
#include "app/MainWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
QStringList tabCaptions(QTabWidget *tabs)
{
    QStringList l;
    for (int i = 0; i < tabs->count(); ++i)
        l << tabs->tabText(i);
    return l;
}

// The CPU time the process has used, in seconds.
double cpuSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Root enters every folder whatever its permissions; while this lives the
// GUI thread is held to them, as a user is.
class FolderPermissionsObeyed {
public:
    FolderPermissionsObeyed()
    {
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        if (::syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct dropped[2] = {m_saved[0], m_saved[1]};
        dropped[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_dropped = ::syscall(SYS_capset, &m_header, dropped) == 0;
    }
    ~FolderPermissionsObeyed()
    {
        if (m_dropped)
            ::syscall(SYS_capset, &m_header, m_saved);
    }

private:
    __user_cap_header_struct m_header{};
    __user_cap_data_struct m_saved[2]{};
    bool m_dropped = false;
};

// Focuses a page's editor as a click would.
void clickInto(PageWindow *form)
{
    QTest::mouseClick(form->editor()->textArea(), Qt::LeftButton, {}, QPoint(40, 10));
    settle();
}
} // namespace

class TestPages : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        QDir::setCurrent(m_dir.path());
        m = m_program.start();
    }
    void cleanup() { m_program.stop(); }

    void untitledNumbersAreReused()
    {
        m->actFileNew->trigger();
        m->actFileNew->trigger();
        settle();
        QCOMPARE(tabCaptions(m->pageControl()), QStringList({"Untitled1", "Untitled2"}));
        IEditorPage *current = m->pageManager()->currentPage();
        QVERIFY(current);
        QCOMPARE(current->title(), QString("Untitled2"));
        m->pageManager()->page(0)->closePage();
        settle();
        QCOMPARE(m->pageManager()->pageCount(), 1);
        m->actFileNew->trigger();
        settle();
        QCOMPARE(tabCaptions(m->pageControl()), QStringList({"Untitled2", "Untitled1"}));
    }

    void typeSaveAsCloseAndReopen()
    {
        m->actFileNew->trigger();
        settle();
        PageWindow *form = ProgramFixture::activePageWindow();
        QVERIFY(form);
        QTest::keyClicks(form->editor()->textArea(), "program p;");
        idleUpdate();
        QCOMPARE(m->panelText(1), QString("Modified"));
        QCOMPARE(m->panelText(0), QString(" Ln: 001  Col:11"));
        const QString path = m_dir.filePath("p.pas");
        auto dialog = answerFileDialog(path);
        m->commands()->actFileSaveAs->trigger();
        settle();
        QVERIFY(*dialog);
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList({"p.pas"}));
        QCOMPARE(readFileBytes(path), QByteArray("program p;"));
        QCOMPARE(m->pageControl()->tabText(0), QString("p.pas"));
        QVERIFY(!form->editor()->isModified());
        m->commands()->actFileClose->trigger();
        settle();
        QCOMPARE(m->pageManager()->pageCount(), 0);
        QCOMPARE(m->recentFiles()->file(0), path);

        m->openFileInPage(path);
        settle();
        form = ProgramFixture::pageWindow(0);
        QCOMPARE(form->editor()->lineCount(), 3);
        QCOMPARE(form->editor()->line(0), QString("// Korvane IDE ver. 1.0"));
        QVERIFY(form->editor()->line(1).startsWith("// ---"));
        QCOMPARE(form->editor()->line(2), QString("program p;"));
        QVERIFY(!form->editor()->isModified());
        QVERIFY(!form->editor()->canUndo()); // the banner is no undoable edit
        QCOMPARE(m->recentFiles()->count(), 0);
        // Opening it again only activates the page.
        m->openFileInPage(path.toUpper().replace(m_dir.path().toUpper(), m_dir.path()));
        QCOMPARE(m->pageManager()->pageCount(), 1);
    }

    void commandLineFilesOpenInOrder()
    {
        const QString a = m_dir.filePath("a.pas"), b = m_dir.filePath("b.pas");
        writeFileBytes(a, "a");
        writeFileBytes(b, "b");
        m_program.stop();
        m = m_program.start({a, b});
        QCOMPARE(tabCaptions(m->pageControl()), QStringList({"a.pas", "b.pas"}));
        QCOMPARE(m->pageControl()->currentIndex(), 1);
        QCOMPARE(m->pageManager()->page(1)->fileName(), b);
    }

    void bannerUsesTheLanguagesComment()
    {
        const QString sql = m_dir.filePath("q.sql");
        writeFileBytes(sql, "select 1;\n");
        m->openFileInPage(sql);
        settle();
        PageWindow *form = ProgramFixture::pageWindow(0);
        QVERIFY(form->editor()->line(0).startsWith("-- Korvane IDE"));
        QCOMPARE(form->editor()->highlighter(), &m->colourings()->sqlHighlighter());
        // A file that carries the mark is left as it is, byte for byte on save.
        const QString marked = m_dir.filePath("m.pas");
        const QByteArray bytes("{ Korvane IDE }\r\nbegin\r\nend.\r\n");
        writeFileBytes(marked, bytes);
        m->openFileInPage(marked);
        settle();
        PageWindow *f2 = ProgramFixture::pageWindow(1);
        QCOMPARE(f2->editor()->lineCount(), 4);
        QVERIFY(f2->writeTextFile());
        QCOMPARE(readFileBytes(marked), bytes);
    }

    void missingFileGivesEmptyNamedPage()
    {
        const QString path = m_dir.filePath("new.cpp");
        m->openFileInPage(path);
        settle();
        PageWindow *form = ProgramFixture::pageWindow(0);
        QCOMPARE(form->editor()->lineCount(), 1);
        QCOMPARE(m->pageControl()->tabText(0), QString("new.cpp"));
        QCOMPARE(form->editor()->highlighter(), &m->colourings()->cppHighlighter());
        QVERIFY(form->saveFile());
        QVERIFY(QFile::exists(path));
    }

    void saveChangesQuestion()
    {
        m->actFileNew->trigger();
        settle();
        PageWindow *form = ProgramFixture::activePageWindow();
        QTest::keyClicks(form->editor()->textArea(), "x");
        const int beeps = beepCount(BeepKind::Question);

        // Cancel keeps the page.
        auto box = answerMessageBox(QMessageBox::Cancel);
        m->commands()->actFileClose->trigger();
        settle();
        QVERIFY(box->seen);
        QCOMPARE(box->text, QString("The text in the \"Untitled1\" file has changed.\r\n\r\n"
                                    "Do you want to save the modifications?"));
        QCOMPARE(box->title, QString("Korvane  (IDE ver. 1.0)"));
        QCOMPARE(beepCount(BeepKind::Question), beeps + 1);
        QCOMPARE(m->pageManager()->pageCount(), 1);

        // Yes on an untitled page with the save dialog cancelled keeps it too.
        box = answerMessageBox(QMessageBox::Yes);
        auto dialog = answerFileDialog(QString());
        QTimer::singleShot(0, [] {}); // let the box close before the dialog shows
        form->closePage();
        settle();
        QVERIFY(box->seen);
        QVERIFY(*dialog);
        QCOMPARE(m->pageManager()->pageCount(), 1);
        QVERIFY(form->editor()->isModified());

        // No drops the changes and closes.
        box = answerMessageBox(QMessageBox::No);
        form->closePage();
        settle();
        QVERIFY(box->seen);
        QCOMPARE(m->pageManager()->pageCount(), 0);
    }

    void yesSavesAndCloses()
    {
        const QString path = m_dir.filePath("y.pas");
        m->openFileInPage(path);
        settle();
        PageWindow *form = ProgramFixture::pageWindow(0);
        QTest::keyClicks(form->editor()->textArea(), "begin end.");
        auto box = answerMessageBox(QMessageBox::Yes);
        m->commands()->actFileClose->trigger();
        settle();
        QVERIFY(box->text.contains("\"y.pas\""));
        QCOMPARE(m->pageManager()->pageCount(), 0);
        QCOMPARE(readFileBytes(path), QByteArray("begin end."));
    }

    void closeAllAsksTheLastPageFirst()
    {
        for (int i = 0; i < 3; ++i) {
            m->actFileNew->trigger();
            settle();
            QTest::keyClicks(ProgramFixture::activePageWindow()->editor()->textArea(), "x");
        }
        idleUpdate();
        QVERIFY(m->actFileCloseAll->isEnabled());
        QStringList asked;
        std::function<void()> answerNext = [&] {
            whenModal([&](QWidget *w) {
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
        settle();
        QCOMPARE(m->pageManager()->pageCount(), 0);
        QCOMPARE(m->pageControl()->count(), 0);
    }

    void startScreenFollowsThePageCount()
    {
        auto check = [this](bool startScreen) {
            QCOMPARE(m->startTitle()->isVisible(), startScreen);
            QCOMPARE(m->startNote()->isVisible(), startScreen);
            QCOMPARE(m->cornerNote()->isVisible(), !startScreen);
        };
        check(true);
        const int W = m->width();
        const int H = m->height() - m->centralWidget()->y();
        QCOMPARE(m->startTitle()->x(), (W - m->startTitle()->width()) / 2);
        QCOMPARE(m->startTitle()->y(), (H - 3 * m->startTitle()->height()) / 2);
        QCOMPARE(m->startNote()->x(), (W - m->startNote()->width()) / 2);
        QCOMPARE(m->startNote()->y(), (H - m->startNote()->height()) / 2);
        m->actFileNew->trigger();
        settle();
        check(false);
        QCOMPARE(m->cornerNote()->x(), W - m->cornerNote()->width() - 30);
        QCOMPARE(m->cornerNote()->y(), 40);
        m->commands()->actFileClose->trigger();
        settle();
        check(true);
        // Narrower than the title: the position goes negative, truncated toward zero.
        m->resize(m->startTitle()->width() - 5, m->height());
        settle();
        QCOMPARE(m->startTitle()->x(), (m->width() - m->startTitle()->width()) / 2);
    }

    void focusPublishesAndWithdrawsPages()
    {
        m->actFileNew->trigger();
        m->actFileNew->trigger();
        settle();
        PageWindow *a = ProgramFixture::pageWindow(0);
        PageWindow *b = ProgramFixture::pageWindow(1);
        QCOMPARE(ProgramFixture::activePageWindow(), b);
        // A click on the first tab publishes the first page.
        QTabBar *bar = m->pageControl()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
        settle();
        QCOMPARE(ProgramFixture::activePageWindow(), a);
        QCOMPARE(m->pageManager()->currentPage(), static_cast<IEditorPage *>(a));
        // A click into the message window keeps the page the one addressed:
        // it is still the page the user sees.
        QTest::mouseClick(a->messageList()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        a->messageList()->setFocus(Qt::MouseFocusReason);
        settle();
        QCOMPARE(ProgramFixture::activePageWindow(), a);
        QVERIFY(m->commands()->actFileSave->isEnabled());
        QVERIFY(m->panelText(3) != QString("No source code is now edited"));
        clickInto(a);
        QCOMPARE(ProgramFixture::activePageWindow(), a);
        // A menu opening over the editor is no focus move.
        m->editMenu()->popup(m->mapToGlobal(QPoint(10, 10)));
        settle();
        QCOMPARE(ProgramFixture::activePageWindow(), a);
        QVERIFY(m->commands()->actEditSelectAll->isEnabled());
        m->editMenu()->close();
        settle();
        QCOMPARE(ProgramFixture::activePageWindow(), a);
        // A page that goes away is withdrawn; the one now shown is published.
        m->commands()->actFileClose->trigger();
        settle();
        QCOMPARE(ProgramFixture::activePageWindow(), b);
        m->commands()->actFileClose->trigger();
        settle();
        QVERIFY(!m->pageManager()->currentPage());
        QCOMPARE(m->panelText(3), QString("No source code is now edited"));
    }

    // Two files of one name in different folders: a click on a tab selects
    // the page of that tab.
    void tabsOfTheSameTitle()
    {
        const QString first = m_dir.filePath("d1/prog.pas"), second = m_dir.filePath("d2/prog.pas");
        QVERIFY(writeFileBytes(first, "begin\nend.\n"));
        QVERIFY(writeFileBytes(second, "begin\nend.\n"));
        m->openFileInPage(first);
        m->openFileInPage(second);
        settle();
        QTabBar *bar = m->pageControl()->tabBar();
        for (const int tab : {0, 1, 0}) {
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
            settle();
            QCOMPARE(m->pageControl()->currentIndex(), tab);
            QCOMPARE(ProgramFixture::activePageWindow(), ProgramFixture::pageWindow(tab));
            QCOMPARE(m->pageManager()->currentPage()->fileName(), tab == 0 ? first : second);
        }
    }

    // Loading the first file changes the working folder; the later names
    // still mean what they meant where the program was started.
    void relativeCommandLineNames()
    {
        QVERIFY(writeFileBytes(m_dir.filePath("sub/a.pas"), "a"));
        QVERIFY(writeFileBytes(m_dir.filePath("sub/b.pas"), "wrong b"));
        QVERIFY(writeFileBytes(m_dir.filePath("b.pas"), "b"));
        m_program.stop();
        QDir::setCurrent(m_dir.path());
        m = m_program.start({"sub/a.pas", "b.pas", "./sub/../c.pas"});
        QCOMPARE(m->pageManager()->pageCount(), 3);
        QCOMPARE(m->pageManager()->page(0)->fileName(), m_dir.filePath("sub/a.pas"));
        QCOMPARE(m->pageManager()->page(1)->fileName(), m_dir.filePath("b.pas"));
        QCOMPARE(m->pageManager()->page(2)->fileName(), m_dir.filePath("c.pas"));
    }

    // A folder that cannot be entered is reported once per page, however
    // often the focus comes back, and again only after it could be entered.
    void unenterableFolderIsReportedOnce()
    {
        const QString folder = m_dir.filePath("locked");
        QVERIFY(writeFileBytes(folder + "/a.pas", "begin\nend.\n"));
        m->openFileInPage(folder + "/a.pas");
        settle();
        PageWindow *form = ProgramFixture::activePageWindow();
        QVERIFY(form);
        QDir::setCurrent(m_dir.path());
        const FolderPermissionsObeyed obeyed;
        ModalAnswerer user(ModalAnswerer::clicking(QMessageBox::Ok));
        const auto focusReturns = [&](int times) {
            for (int i = 0; i < times; ++i) {
                form->editor()->textArea()->clearFocus();
                settle();
                form->editor()->textArea()->setFocus(Qt::MouseFocusReason);
                settle();
                QTest::qWait(30); // the answerer's turn
                settle();
            }
        };
        QVERIFY(QFile::setPermissions(folder, {}));
        focusReturns(5);
        QCOMPARE(user.texts.size(), 1);
        QVERIFY(user.texts.first().contains("Cannot enter folder"));
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        focusReturns(1);
        QCOMPARE(QDir::currentPath(), folder);
        QDir::setCurrent(m_dir.path());
        QVERIFY(QFile::setPermissions(folder, {}));
        focusReturns(3);
        QCOMPARE(user.texts.size(), 2);
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    // Open and Save As start in the active page's folder, else in that of
    // the file opened last, else in the working folder.
    void fileDialogsStartInThePagesFolder()
    {
        const QString d1 = m_dir.filePath("d1"), d2 = m_dir.filePath("d2");
        QVERIFY(writeFileBytes(d1 + "/a.pas", "begin\nend.\n"));
        QVERIFY(QDir().mkpath(d2));
        QDir::setCurrent(d2);
        const auto startFolder = [&](Action *command) {
            auto seen = std::make_shared<QString>();
            whenModal([seen](QWidget *w) {
                if (auto *d = qobject_cast<QFileDialog *>(w))
                    *seen = d->directory().absolutePath();
                w->close();
            });
            command->trigger();
            settle();
            return *seen;
        };
        QCOMPARE(startFolder(m->actFileOpen), d2);
        m->openFileInPage(d1 + "/a.pas");
        settle();
        QDir::setCurrent(d2);
        QCOMPARE(startFolder(m->actFileOpen), d1);
        QCOMPARE(startFolder(m->commands()->actFileSaveAs), d1);
        m->actFileNew->trigger(); // an untitled page: the file opened last
        settle();
        QDir::setCurrent(d2);
        QCOMPARE(startFolder(m->actFileOpen), d1);
        QCOMPARE(startFolder(m->commands()->actFileSaveAs), d1);
    }

    // Idle means no CPU, also with the caret at the end of a 1 MB line,
    // where counting the caret's column and repainting the blinking caret
    // cost time with the line's length (an empty page idles at about 0.03 s
    // in these 3 s).
    void idleCostsNoCpuOnALongLine()
    {
        const QString path = m_dir.filePath("long.pas");
        QVERIFY(writeFileBytes(path, QByteArray(1 << 20, 'x')));
        m->openFileInPage(path);
        settle();
        PageWindow *form = ProgramFixture::activePageWindow();
        QVERIFY(form);
        pressKey(form->editor()->textArea(), Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(m->panelText(0), QString(" Ln: 003  Col:%1").arg((1 << 20) + 1));
        QTest::qWait(300);
        const double before = cpuSeconds();
        QTest::qWait(3000);
        const double used = cpuSeconds() - before;
        qInfo("CPU used in 3 s idle: %.3f s", used);
        QVERIFY2(used < 0.1, qPrintable(QString("%1 s of CPU in 3 s idle").arg(used)));
    }

    // The line and column panel shows large numbers whole.
    void lineAndColumnPanelFitsLargeNumbers()
    {
        m->actFileNew->trigger();
        settle();
        PageWindow *form = ProgramFixture::activePageWindow();
        form->editor()->setText(QString(123456, QChar('\n')) + QString(12345, QChar('y')));
        pressKey(form->editor()->textArea(), Qt::Key_End, Qt::ControlModifier);
        auto *panel = m->statusBar()->findChild<QLabel *>("StatusPanel0");
        QCOMPARE(panel->text(), QString(" Ln: 123457  Col:12346"));
        QVERIFY2(panel->fontMetrics().horizontalAdvance(panel->text()) <= panel->contentsRect().width(),
                 qPrintable(QString::number(panel->contentsRect().width())));
    }

    // Closing a page whose editor has the focus: the focus leaves the editor
    // while it is being destroyed, and that must reach no part of it that
    // is already gone.
    void closingAFocusedPageReachesNoDeadEditor()
    {
        m->actFileNew->trigger();
        settle();
        PageWindow *form = ProgramFixture::pageWindow(0);
        clickInto(form);
        QVERIFY(form->editor()->isAncestorOf(QApplication::focusWidget()));
        EditorControl *editor = form->editor();
        int fromDeadEditor = 0;
        connect(editor, &EditorControl::focusLeft, this, [&] {
            // Inside QWidget's destructor the object is an EditorControl no more.
            if (!dynamic_cast<EditorControl *>(static_cast<QObject *>(editor)))
                ++fromDeadEditor;
        });
        m->commands()->actFileClose->trigger();
        settle();
        QCOMPARE(m->pageManager()->pageCount(), 0);
        QCOMPARE(fromDeadEditor, 0);
    }

    void saveAsChangesCaptionAndColouring()
    {
        m->actFileNew->trigger();
        settle();
        PageWindow *form = ProgramFixture::activePageWindow();
        QCOMPARE(form->editor()->highlighter(), &m->colourings()->pascalHighlighter());
        auto dialog = answerFileDialog(m_dir.filePath("t.sql"));
        m->commands()->actFileSaveAs->trigger();
        settle();
        QVERIFY(*dialog);
        QCOMPARE(m->pageControl()->tabText(0), QString("t.sql"));
        QCOMPARE(form->editor()->highlighter(), &m->colourings()->sqlHighlighter());
        dialog = answerFileDialog(m_dir.filePath("t.txt"));
        m->commands()->actFileSaveAs->trigger();
        settle();
        QVERIFY(*dialog);
        QVERIFY(form->editor()->highlighter() == nullptr);
    }

    // An error's line is marked, not selected: the learner's next key edits
    // at the error's column instead of replacing the line. The mark moves
    // with lines added above it and goes with an edit of the line itself.
    void errorLineIsMarkedNotSelected()
    {
        m->actFileNew->trigger();
        settle();
        PageWindow *form = ProgramFixture::activePageWindow();
        EditorControl *ed = form->editor();
        ed->setText("a\nx := 1;\nc\n");
        form->showErrorLine(2, 3);
        QCOMPARE(ed->errorLine()->line(), 2);
        QCOMPARE(ed->caretPosition(), (BufferCoord{3, 2}));
        QVERIFY(!ed->hasSelection());
        // Moving about keeps it; a key or a click still turns later
        // selections blue.
        QTest::keyClick(ed->textArea(), Qt::Key_Right);
        QCOMPARE(ed->errorLine()->line(), 2);
        QCOMPARE(ed->selectedColorBackground(), QColor(0, 0, 255));
        // A line added above, and text typed on another line.
        ed->setCaretPosition(BufferCoord{1, 1});
        QTest::keyClick(ed->textArea(), Qt::Key_Return);
        QTest::keyClicks(ed->textArea(), "b");
        QCOMPARE(ed->errorLine()->line(), 3);
        // The line itself edited.
        ed->setCaretPosition(BufferCoord{1, 3});
        QTest::keyClicks(ed->textArea(), "y");
        QCOMPARE(ed->errorLine()->line(), 0);
        QCOMPARE(ed->line(2), QString("yx := 1;"));

        // No line named: the first; a column past the line's end: its end.
        ed->setText("a\nb\n");
        form->showErrorLine(0, 40);
        QCOMPARE(ed->errorLine()->line(), 1);
        QCOMPARE(ed->caretPosition(), (BufferCoord{2, 1}));
        // Deleting the line break before it joins it to the line above: an edit of it.
        form->showErrorLine(2, 1);
        ed->setCaretPosition(BufferCoord{1, 2});
        QTest::keyClick(ed->textArea(), Qt::Key_Backspace);
        QCOMPARE(ed->errorLine()->line(), 0);
        QTest::mouseClick(ed->textArea(), Qt::LeftButton);
        QCOMPARE(ed->selectedColorBackground(), QColor(0, 0, 255));
    }

    void contextMenuFollowsTheActions()
    {
        m->actFileNew->trigger();
        settle();
        PageWindow *form = ProgramFixture::activePageWindow();
        QStringList captions;
        for (QAction *a : form->editorMenu()->actions())
            captions << (a->isSeparator() ? "-" : a->text());
        QCOMPARE(captions, QStringList({"&Undo", "&Redo", "-", "Cu&t", "&Copy", "&Paste", "De&lete", "-", "Select &All",
                                        "-", "&Close"}));
        QAction *cut = form->editorMenu()->actions().at(3);
        form->editor()->setText("word");
        idleUpdate();
        QVERIFY(!cut->isEnabled());
        form->editor()->selectAll();
        idleUpdate();
        QVERIFY(cut->isEnabled());
        form->editor()->setReadOnly(true);
        form->editor()->selectAll(); // a selection change reports the read-only state
        QTest::keyClick(form->editor()->textArea(), Qt::Key_Right, Qt::ShiftModifier);
        idleUpdate();
        QVERIFY(!cut->isEnabled());
        QVERIFY(m->commands()->actEditCopy->isEnabled());
        QCOMPARE(m->panelText(2), QString("Read Only"));
    }

    void emptyTestAndQueries()
    {
        m->actFileNew->trigger();
        settle();
        PageWindow *form = ProgramFixture::activePageWindow();
        // Only line breaks count as empty: nothing to find or replace. A
        // character among many breaks counts wherever it stands.
        const QString breaks(1000, QChar('\n'));
        for (const QString &text : {QString(), QString("\n\n\n"), QString("\r\n\r\n\r"), breaks}) {
            form->editor()->setText(text);
            QVERIFY2(!form->findAllowed() && !form->replaceAllowed(), qPrintable(text.toUtf8().toPercentEncoding()));
        }
        for (const QString &text : {QString("\n \n\n"), "x" + breaks, breaks + "x", QString("\r\n\t\r\n")}) {
            form->editor()->setText(text);
            QVERIFY2(form->findAllowed() && form->replaceAllowed(), qPrintable(text.toUtf8().toPercentEncoding()));
        }
        // An untitled page can always be saved; a named unmodified one not.
        QVERIFY(form->saveAllowed());
        form->setFileName(m_dir.filePath("n.pas"));
        form->editor()->setModified(false);
        QVERIFY(!form->saveAllowed());
        form->setFileName(QString());
    }

    void editsReportTheChangeAtOnce()
    {
        m->actFileNew->trigger();
        settle();
        PageWindow *form = ProgramFixture::activePageWindow();
        QWidget *area = form->editor()->textArea();
        // Typed, deleted, undone and redone text: the empty test follows
        // before the event loop comes round again.
        QTest::keyClicks(area, "a");
        QVERIFY(form->findAllowed());
        QTest::keyClick(area, Qt::Key_Backspace);
        QVERIFY(!form->findAllowed());
        idleUpdate(); // enables Undo
        m->commands()->actEditUndo->trigger();
        QVERIFY(form->findAllowed());
        idleUpdate();
        m->commands()->actEditRedo->trigger();
        QVERIFY(!form->findAllowed());
        idleUpdate();
        QVERIFY(!m->commands()->actSearchFind->isEnabled());
        QTest::keyClicks(area, "b");
        idleUpdate();
        QVERIFY(m->commands()->actSearchFind->isEnabled());
    }

    // The tab goes while its page is current, not through the page's close:
    // the page leaves the list and the commands, which then reach nothing.
    void destroyedCurrentPageIsWithdrawn()
    {
        m->actFileNew->trigger();
        settle();
        QPointer<PageWindow> page = ProgramFixture::activePageWindow();
        QVERIFY(page);
        QSignalSpy changes(m->pageManager(), &PageManager::currentPageChanged);
        QSignalSpy closed(m->pageManager(), &PageManager::pageClosed);
        delete page->parentWidget();
        QVERIFY(!page);
        QCOMPARE(m->pageManager()->pageCount(), 0);
        QVERIFY(!m->pageManager()->currentPage());
        QCOMPARE(changes.count(), 1);
        QCOMPARE(closed.count(), 1);
        idleUpdate();
        for (Action *a : m->commands()->actions())
            QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
        QVERIFY(!m->actMessageWindow->isEnabled());
        QCOMPARE(m->panelText(3), QString("No source code is now edited"));
        QVERIFY(m->startTitle()->isVisible());
    }

    // A page that cannot be built says why and leaves no tab behind.
    void aPageThatCannotBeBuiltSaysWhy()
    {
        struct FailingTools : PageTools {
            std::unique_ptr<PageSearcher> createSearcher(QWidget *, EditorControl *) override
            {
                throw InOutError("No search for this page.");
            }
            bool hasSearchText() const override { return false; }
            void print(QWidget *, EditorControl *, const QString &) override {}
        } failing;
        PageTools *tools = m->pageManager()->tools();
        m->pageManager()->setTools(&failing);
        auto box = answerMessageBox(QMessageBox::Ok);
        m->actFileNew->trigger();
        settle();
        m->pageManager()->setTools(tools);
        QVERIFY(box->seen);
        QCOMPARE(box->text, QString("No search for this page."));
        QCOMPARE(m->pageManager()->pageCount(), 0);
        QCOMPARE(m->pageControl()->count(), 0);
        QVERIFY(m->startTitle()->isVisible());
        // The next page is built as usual.
        m->actFileNew->trigger();
        settle();
        QCOMPARE(m->pageManager()->pageCount(), 1);
        QCOMPARE(tabCaptions(m->pageControl()), QStringList({"Untitled1"}));
    }

    void anErrorInTheExitQuestionKeepsTheProgram()
    {
        m->actFileNew->trigger();
        settle();
        QTest::keyClicks(ProgramFixture::activePageWindow()->editor()->textArea(), "unsaved");
        // The working folder goes away: the save dialog cannot start there.
        QTemporaryDir gone;
        QDir::setCurrent(gone.path());
        gone.remove();
        auto question = answerMessageBox(QMessageBox::Yes);
        auto error = std::make_shared<MessageBoxSeen>();
        QTimer::singleShot(300, [error] { // after the question
            whenModal([error](QWidget *w) {
                if (auto *box = qobject_cast<QMessageBox *>(w)) {
                    error->seen = true;
                    error->text = box->text();
                    box->accept();
                }
            });
        });
        m->actFileExit->trigger();
        QTRY_VERIFY(error->seen);
        settle();
        QVERIFY(question->seen);
        QVERIFY(error->text.contains("Cannot enter folder"));
        QVERIFY(m->isVisible());
        QCOMPARE(m->pageManager()->pageCount(), 1);
        QVERIFY(ProgramFixture::pageWindow(0)->editor()->isModified());
        QDir::setCurrent(m_dir.path());
    }

    void messageWindowToggle()
    {
        m->actFileNew->trigger();
        settle();
        PageWindow *form = ProgramFixture::activePageWindow();
        QVERIFY(form->messagePanel()->isVisible());
        // Six lines of explanation and its link fit the message window.
        const int messages = m->pageManager()->messageHeight(form->explanationPane()->fontMetrics().lineSpacing());
        QVERIFY(messages >= 100);
        QCOMPARE(form->editorPanel()->height(), form->height() - messages);
        QTest::mouseDClick(m->statusBar(), Qt::LeftButton);
        settle();
        QVERIFY(!form->messagePanel()->isVisible());
        QCOMPARE(ProgramFixture::activePageWindow(), form); // focus back in the editor
        m->actMessageWindow->trigger();
        settle();
        QVERIFY(form->messagePanel()->isVisible());
        QCOMPARE(form->editorPanel()->height(), form->height() - messages);
    }

private:
    QTemporaryDir m_dir;
    ProgramFixture m_program;
    MainWindow *m = nullptr;
};

QTEST_MAIN(TestPages)
#include "test_pages.moc"
