// The editing comforts through the real main window: their menu items and
// keys with the editor focused, what every page shares (zoom, indentation,
// completion's unit names) and keeps in the settings file, the routine list
// of a real source file, the tab's modified mark and Open with several files.
#include "ProgramFixture.h"
#include "TestSupport.h"

#include "pages/PageCommands.h"
#include "pages/EditorPreferences.h"
#include "pages/PageManager.h"
#include "pages/PageWindow.h"
#include "pages/messages/MessageList.h"
#include "pages/RoutineListDialog.h"
#include "editor/EditorCompletion.h"
#include "editor/EditorControl.h"
#include "editor/EditorView.h"
#include "editor/EditorZoom.h"
#include "build/CompilerLocation.h"
#include "app/settings/PreferenceCommands.h"
#include "app/MainWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

Q_DECLARE_METATYPE(Qt::Key)
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

namespace {
// A crt unit as Free Pascal ships it: a real source a learner meets.
const QString kCrtSource = QStringLiteral("/usr/share/fpcsrc/3.2.2/packages/rtl-console/src/unix/crt.pp");

QString listSelection(EditorControl &ed)
{
    QByteArray buf(256, '\0');
    ed.view()->SendScintilla(QsciScintillaBase::SCI_AUTOCGETCURRENTTEXT, static_cast<unsigned long>(0), buf.data());
    return QString::fromUtf8(buf.constData());
}

// The top-level items of a tree, with their children after each.
QList<QTreeWidgetItem *> allItems(QTreeWidget *tree)
{
    QList<QTreeWidgetItem *> items;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        items << *it;
    return items;
}
} // namespace

class TestWindowComforts : public QObject {
    Q_OBJECT
private:
    ProgramFixture m_program;
    MainWindow *m = nullptr;
    QTemporaryDir m_dir;

    // A new page holding text, focused, its caret at the start.
    EditorControl *newPage(const QString &text)
    {
        m->actFileNew->trigger();
        settle();
        PageWindow *page = ProgramFixture::activePageWindow();
        if (!page)
            return nullptr;
        EditorControl *ed = page->editor();
        ed->setText(text);
        ed->setModified(false);
        ed->setCaretPosition(BufferCoord{1, 1});
        ed->textArea()->setFocus();
        settle();
        return ed;
    }
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
        return path;
    }
    // Leaves every page unmodified, so that the shutdown asks nothing.
    static void discardChanges()
    {
        for (int i = 0; PageWindow *p = ProgramFixture::pageWindow(i); ++i)
            p->editor()->setModified(false);
    }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m = m_program.start();
    }
    void cleanup()
    {
        discardChanges();
        m_program.stop();
    }

    // Ctrl+G asks for a line within the page's; the caret goes to its start
    // and the line to the middle of the view.
    void goToLine()
    {
        QString text;
        for (int i = 1; i <= 200; ++i)
            text += QStringLiteral("  WriteLn(%1);\n").arg(i);
        EditorControl *ed = newPage(text);
        QVERIFY(ed);
        int maximum = 0;
        auto seen = whenModal([&](QWidget *w) {
            auto *box = w->findChild<QSpinBox *>();
            if (!box) {
                w->close();
                return;
            }
            maximum = box->maximum();
            box->setValue(150);
            QTest::keyClick(box, Qt::Key_Return);
        });
        pressKey(ed->textArea(), Qt::Key_G, Qt::ControlModifier);
        QVERIFY(*seen);
        QCOMPARE(maximum, ed->lineCount());
        QCOMPARE(ed->caretPosition(), (BufferCoord{1, 150}));
        const long first = ed->view()->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
        const long shown = ed->view()->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN);
        QVERIFY2(qAbs(first + shown / 2 - 149) <= 1, qPrintable(QStringLiteral("%1 %2").arg(first).arg(shown)));
        QCOMPARE(ed->text(), text);
    }

    // Each zoom key changes the zoom of every page by one step and types
    // nothing; Ctrl with the wheel on one page zooms them all.
    void zoomKeys_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("level");
        const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
        QTest::newRow("Ctrl+=") << Qt::Key_Equal << ctrl << 4;
        QTest::newRow("Ctrl++") << Qt::Key_Plus << ctrl << 4;
        QTest::newRow("Ctrl+Shift+=") << Qt::Key_Equal << (ctrl | Qt::ShiftModifier) << 4;
        QTest::newRow("Ctrl+Shift++") << Qt::Key_Plus << (ctrl | Qt::ShiftModifier) << 4;
        QTest::newRow("Ctrl+-") << Qt::Key_Minus << ctrl << 2;
        QTest::newRow("Ctrl+0") << Qt::Key_0 << ctrl << 0;
        QTest::newRow("Ctrl+. (no command)") << Qt::Key_Period << ctrl << 3;
    }
    void zoomKeys()
    {
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, level);
        EditorControl *first = newPage(QStringLiteral("x"));
        EditorControl *second = newPage(QStringLiteral("y"));
        QVERIFY(first && second);
        m->editorPreferences()->setZoom(3);
        QCOMPARE(first->zoom()->level(), 3);
        pressKey(second->textArea(), key, modifiers);
        QCOMPARE(second->zoom()->level(), level);
        QCOMPARE(first->zoom()->level(), level);
        QCOMPARE(m->editorPreferences()->zoom(), level);
        QCOMPARE(first->text(), QStringLiteral("x"));
        QCOMPARE(second->text(), QStringLiteral("y"));

        const QPointF at(20, 20);
        QWheelEvent wheel(at, first->textArea()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(first->textArea(), &wheel);
        QCOMPARE(second->zoom()->level(), level + 1);
        // A page made later starts at the shared zoom.
        EditorControl *third = newPage(QString());
        QCOMPARE(third->zoom()->level(), level + 1);
    }

    // For a class on a projector the messages and their explanation grow
    // with the text, in every page, a page made later too.
    void zoomReachesTheMessagesAndTheExplanation()
    {
        EditorControl *first = newPage(QStringLiteral("x"));
        QVERIFY(first);
        PageWindow *page = ProgramFixture::activePageWindow();
        // Sized in points or in pixels: what a view shows.
        auto height = [](QWidget *w) { return QFontInfo(w->font()).pixelSize(); };
        const int messages = height(page->messageList());
        const int explanation = height(page->explanationPane());
        m->editorPreferences()->setZoom(6);
        QVERIFY(height(page->messageList()) > messages + 4);
        QVERIFY(height(page->explanationPane()) > explanation + 4);
        newPage(QStringLiteral("y"));
        QCOMPARE(height(ProgramFixture::activePageWindow()->messageList()), height(page->messageList()));
        m->editorPreferences()->setZoom(-10);
        QVERIFY(height(page->messageList()) >= EditorPreferences::kSmallestPoints);
        QVERIFY(height(page->messageList()) < messages);
        m->editorPreferences()->resetZoom();
        QCOMPARE(height(page->messageList()), messages);
        QCOMPARE(height(page->explanationPane()), explanation);
    }

    // The zoom and the indentation outlive the program in the settings
    // file; a file without them is written back without them.
    void preferencesKeptInTheSettingsFile()
    {
        m_program.stop();
        m_program.useSettingsFile = true;
        QFile::remove(ProgramFixture::settingsFile());
        m = m_program.start();
        m_program.stop();
        QVERIFY(!readFileBytes(ProgramFixture::settingsFile()).contains("[Editor]"));

        m = m_program.start();
        EditorControl *ed = newPage(QString());
        QVERIFY(ed);
        pressKey(ed->textArea(), Qt::Key_Equal, Qt::ControlModifier);
        pressKey(ed->textArea(), Qt::Key_Equal, Qt::ControlModifier);
        auto seen = whenModal([](QWidget *w) {
            w->findChild<QSpinBox *>(QStringLiteral("indentWidth"))->setValue(4);
            w->findChild<QCheckBox *>(QStringLiteral("indentWithTabs"))->setChecked(true);
            static_cast<QDialog *>(w)->accept();
        });
        m->preferenceCommands()->actEditIndentation->trigger();
        QVERIFY(*seen);
        m_program.stop();
        const QByteArray file = readFileBytes(ProgramFixture::settingsFile());
        QVERIFY2(file.contains("[Editor]") && file.contains("Zoom=2") && file.contains("IndentWidth=4")
                     && file.contains("IndentWithTabs=1"),
                 file.constData());

        m = m_program.start();
        ed = newPage(QString());
        QCOMPARE(ed->zoom()->level(), 2);
        QCOMPARE(m->editorPreferences()->indentWidth(), 4);
        QVERIFY(m->editorPreferences()->indentUsesTabs());
        m_program.useSettingsFile = false;
    }

    // Tab puts in two spaces by default; Tab and Shift+Tab on a selection
    // indent and unindent each of its lines; the width set in the dialog
    // reaches the pages.
    void tabOnASelection()
    {
        EditorControl *ed = newPage(QStringLiteral("a;\nb;\nc;"));
        QVERIFY(ed);
        pressKey(ed->textArea(), Qt::Key_Tab);
        QCOMPARE(ed->text(), QStringLiteral("  a;\nb;\nc;"));
        ed->setCaretAndSelection(BufferCoord{3, 2}, BufferCoord{1, 1}, BufferCoord{3, 2});
        pressKey(ed->textArea(), Qt::Key_Tab);
        QCOMPARE(ed->text(), QStringLiteral("    a;\n  b;\nc;"));
        pressKey(ed->textArea(), Qt::Key_Backtab, Qt::ShiftModifier);
        pressKey(ed->textArea(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(ed->text(), QStringLiteral("a;\nb;\nc;"));

        auto seen = whenModal([](QWidget *w) {
            w->findChild<QSpinBox *>(QStringLiteral("indentWidth"))->setValue(4);
            static_cast<QDialog *>(w)->accept();
        });
        m->preferenceCommands()->actEditIndentation->trigger();
        QVERIFY(*seen);
        ed->selectAll();
        pressKey(ed->textArea(), Qt::Key_Tab);
        QCOMPARE(ed->text(), QStringLiteral("    a;\n    b;\n    c;"));
    }

    // Ctrl+] goes from begin to its end and back; where nothing matches the
    // status bar says so.
    void matchingBeginEnd()
    {
        EditorControl *ed = newPage(QStringLiteral("begin\n  if a then\n  begin\n    x;\n  end;\nend."));
        QVERIFY(ed);
        pressKey(ed->textArea(), Qt::Key_BracketRight, Qt::ControlModifier);
        QCOMPARE(ed->caretPosition().line, 6);
        pressKey(ed->textArea(), Qt::Key_BracketRight, Qt::ControlModifier);
        QCOMPARE(ed->caretPosition(), (BufferCoord{1, 1}));
        ed->setCaretPosition(BufferCoord{5, 4});
        pressKey(ed->textArea(), Qt::Key_BracketRight, Qt::ControlModifier);
        QCOMPARE(ed->caretPosition(), (BufferCoord{5, 4}));
        QCOMPARE(m->panelText(3), QStringLiteral("No matching begin/end or bracket at the caret"));
        QVERIFY(!ed->text().contains(QLatin1Char(']')));
    }

    // The units' names reach a real page: IntT and Ctrl+Space offer
    // IntToStr, "(" shows its parameters, and a word of the page is
    // completed.
    void completionInAPage()
    {
        if (compilerFolder(m_dir.filePath(QStringLiteral("program"))).isEmpty())
            QSKIP("no Free Pascal compiler");
        if (QStandardPaths::findExecutable(QStringLiteral("ppudump")).isEmpty())
            QSKIP("no ppudump (Debian package fp-utils)");
        EditorControl *ed = newPage(QStringLiteral("program Scores;\n{$mode objfpc}\nuses SysUtils;\nvar\n"
                                                   "  TotalScore: Integer;\nbegin\n  \nend.\n"));
        QVERIFY(ed);
        ed->setCaretPosition(BufferCoord{3, 7});
        QTest::keyClicks(ed->textArea(), "IntT");
        pressKey(ed->textArea(), Qt::Key_Space, Qt::ControlModifier);
        QTRY_VERIFY_WITH_TIMEOUT(ed->completion()->isListShown(), 60000);
        QTest::keyClicks(ed->textArea(), "oS");
        QCOMPARE(listSelection(*ed), QStringLiteral("IntToStr"));
        QTest::keyClick(ed->textArea(), Qt::Key_Return);
        QTest::keyClicks(ed->textArea(), "(");
        const QStringList tip = ed->completion()->callTip().split(QLatin1Char('\n'));
        QVERIFY2(tip.contains(QStringLiteral("IntToStr(Value: LongInt): AnsiString")), qPrintable(tip.join('|')));
        QTest::keyClicks(ed->textArea(), "TotalS");
        pressKey(ed->textArea(), Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(ed->line(6), QStringLiteral("  IntToStr(TotalScore"));
    }

    // The routine list of the crt unit holds every routine of its
    // implementation, in order; the one chosen takes the caret to its line.
    void routineListOfARealUnit()
    {
        if (!QFile::exists(kCrtSource))
            QSKIP("no Free Pascal sources (Debian package fpc-source)");
        m->openFileInPage(kCrtSource);
        settle();
        PageWindow *page = ProgramFixture::activePageWindow();
        QVERIFY(page);
        const QByteArray text = page->editor()->textBytes();
        // Counted independently in the page's text: the headings at a line's
        // start after "implementation" (nested routines are indented).
        QList<int> headings;
        bool implementation = false;
        const QList<QByteArray> lines = text.split('\n');
        static const QRegularExpression heading(QStringLiteral("^(procedure|function)\\s"),
                                                QRegularExpression::CaseInsensitiveOption);
        for (int i = 0; i < lines.size(); ++i) {
            const QString line = QString::fromLatin1(lines[i]);
            if (line.trimmed().compare(QStringLiteral("implementation"), Qt::CaseInsensitive) == 0)
                implementation = true;
            else if (implementation && heading.match(line).hasMatch()
                     && !line.contains(QStringLiteral("forward;"), Qt::CaseInsensitive))
                headings << i + 1;
        }
        QVERIFY(headings.size() > 40);

        QList<int> listed;
        QString lastName;
        auto seen = whenModal([&](QWidget *w) {
            auto *dialog = qobject_cast<RoutineListDialog *>(w);
            if (!dialog) {
                w->close();
                return;
            }
            for (int i = 0; i < dialog->list()->topLevelItemCount(); ++i)
                listed << dialog->list()->topLevelItem(i)->text(2).toInt();
            const QList<QTreeWidgetItem *> items = allItems(dialog->list());
            dialog->list()->setCurrentItem(items.last());
            lastName = items.last()->text(0);
            QTest::keyClick(dialog->list(), Qt::Key_Return);
        });
        m->commands()->actEditGoToRoutine->trigger();
        QVERIFY(*seen);
        QCOMPARE(listed, headings);
        QVERIFY(!lastName.isEmpty());
        const int line = page->editor()->caretPosition().line;
        QVERIFY2(page->editor()->line(line - 1).contains(lastName.section(QLatin1Char('('), 0, 0)),
                 qPrintable(page->editor()->line(line - 1)));
    }

    // Past the last match Find Next offers to go on from the top; a "no"
    // keeps the selection and says where it did not look. A text found
    // nowhere is "not found", the selection left as it was.
    void notFoundAndTheWrapQuestion()
    {
        EditorControl *ed = newPage(QStringLiteral("alpha beta\ngamma alpha\ndelta"));
        QVERIFY(ed);
        auto find = [&](const QString &what) {
            return whenModal([what](QWidget *w) {
                auto *box = w->findChild<QComboBox *>(QStringLiteral("cbSearchText"));
                if (!box) {
                    w->close();
                    return;
                }
                box->setEditText(what);
                QTest::keyClick(box->lineEdit(), Qt::Key_Return);
            });
        };
        auto dialog = find(QStringLiteral("alpha"));
        pressKey(ed->textArea(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(*dialog);
        QCOMPARE(ed->blockBegin(), (BufferCoord{1, 1}));
        pressKey(ed->textArea(), Qt::Key_F3);
        QCOMPARE(ed->blockBegin(), (BufferCoord{7, 2}));

        auto no = answerMessageBox(QMessageBox::No);
        pressKey(ed->textArea(), Qt::Key_F3);
        QVERIFY(no->seen);
        QVERIFY2(no->text.contains(QStringLiteral("Continue the search from the top?")), qPrintable(no->text));
        QCOMPARE(m->panelText(3), QStringLiteral("\"alpha\" not found below the caret"));
        QCOMPARE(ed->blockBegin(), (BufferCoord{7, 2}));
        QCOMPARE(ed->blockEnd(), (BufferCoord{12, 2}));

        auto yes = answerMessageBox(QMessageBox::Yes);
        pressKey(ed->textArea(), Qt::Key_F3);
        QVERIFY(yes->seen);
        QCOMPARE(ed->blockBegin(), (BufferCoord{1, 1}));
        QCOMPARE(ed->blockEnd(), (BufferCoord{6, 1}));

        // Find Previous at the start offers the end.
        auto previous = answerMessageBox(QMessageBox::Yes);
        pressKey(ed->textArea(), Qt::Key_F3, Qt::ShiftModifier);
        QVERIFY(previous->seen);
        QVERIFY2(previous->text.contains(QStringLiteral("from the end?")), qPrintable(previous->text));
        QCOMPARE(ed->blockBegin(), (BufferCoord{7, 2}));

        dialog = find(QStringLiteral("omega"));
        pressKey(ed->textArea(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(*dialog);
        QCOMPARE(m->panelText(3), QStringLiteral("\"omega\" not found"));
        QCOMPARE(ed->blockBegin(), (BufferCoord{7, 2}));
        QCOMPARE(ed->blockEnd(), (BufferCoord{12, 2}));
    }

    // The tab of a modified page starts with "*"; undo back to the saved
    // text takes the mark away.
    void tabMarksAModifiedPage()
    {
        const QString path = writeFile(QStringLiteral("marks.pas"), "begin end.\n");
        m->openFileInPage(path);
        settle();
        PageWindow *page = ProgramFixture::activePageWindow();
        QVERIFY(page);
        const int tab = m->pageControl()->currentIndex();
        QCOMPARE(m->pageControl()->tabText(tab), QStringLiteral("marks.pas"));
        QTest::keyClicks(page->editor()->textArea(), "x");
        settle();
        QCOMPARE(m->pageControl()->tabText(tab), QStringLiteral("*marks.pas"));
        pressKey(page->editor()->textArea(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(m->pageControl()->tabText(tab), QStringLiteral("marks.pas"));
    }

    // Open takes several files, each in a page of its own, in order; the
    // first filter shows every Pascal source.
    void openSeveralFiles()
    {
        const QString one = writeFile(QStringLiteral("one.pas"), "program One; begin end.\n");
        const QString two = writeFile(QStringLiteral("two.pp"), "program Two; begin end.\n");
        QStringList filters;
        auto seen = whenModal([&](QWidget *w) {
            auto *d = qobject_cast<QFileDialog *>(w);
            if (!d) {
                w->close();
                return;
            }
            filters = d->nameFilters();
            d->setDirectory(m_dir.path());
            if (auto *edit = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                edit->setText(QStringLiteral("\"one.pas\" \"two.pp\""));
            QMetaObject::invokeMethod(d, "accept");
        });
        const int before = m->pageManager()->pageCount();
        m->actFileOpen->trigger();
        settle();
        QVERIFY(*seen);
        QVERIFY(!filters.isEmpty());
        QCOMPARE(filters.first(), QStringLiteral("Pascal sources (*.pas *.pp *.inc *.lpr *.dpr *.lpi)"));
        QCOMPARE(m->pageManager()->pageCount(), before + 2);
        QCOMPARE(ProgramFixture::pageWindow(before)->fileName(), one);
        QCOMPARE(ProgramFixture::pageWindow(before + 1)->fileName(), two);
    }

    // Esc closes the About and Licence windows.
    void escClosesTheInfoWindows()
    {
        for (QAction *item : {m->aboutItem(), m->licenseItem()}) {
            item->trigger();
            QWidget *w = item == m->aboutItem() ? m->aboutWindow() : m->licenceWindow();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            QTest::keyClick(w, Qt::Key_Escape);
            QVERIFY(!w->isVisible());
        }
    }
};

QTEST_MAIN(TestWindowComforts)
#include "test_windowcomforts.moc"
