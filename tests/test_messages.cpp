// From a compiler message to its place, through the real main window, page
// window and Free Pascal compiler: a double-click or Enter on a message,
// the Next and Previous Message commands, and the marks in the margin.
#include "ProgramFixture.h"
#include "TestSupport.h"

#include "pages/CommandModule.h"
#include "pages/MessageLines.h"
#include "pages/MessageList.h"
#include "pages/MessageNavigator.h"
#include "pages/PageFactory.h"
#include "pages/PageWindow.h"
#include "platform/EditorControl.h"
#include "platform/EditorErrorLine.h"
#include "process/CompilerMessage.h"
#include "shell/Workbench.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QMenu>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>

#include <memory>

namespace {
using Mark = EditorControl::LineMark;

// A program and a unit in one folder; the unit's line 7, column 3 holds an
// error, and the unit lacks the banner (it was not written in the IDE).
const QByteArray kProgram("program prog;\nuses unit1;\nbegin\n  p;\nend.\n");
const QByteArray kUnit("unit unit1;\ninterface\nprocedure p;\nimplementation\nprocedure p;\nbegin\n"
                       "  x := 1;\nend;\nend.\n");
// Two errors (page lines 4 and 5, the banner above them), a fatal message on
// line 6.
const QByteArray kTwoErrors("begin\n  x := 1;\n  y := 2;\nend.\n");
// A warning on page line 8 and a note on page line 6.
const QByteArray kWarns("program marks;\nvar\n  a: integer;\n  b: integer;\nbegin\n  writeln(a);\nend.\n");

QStringList messages(PageWindow *form) { return form->messageList()->messageLines()->lines().texts(); }

int rowOf(PageWindow *form, const QString &start)
{
    // As the message window shows it: without a message's number.
    const QStringList lines = messages(form);
    for (int i = 0; i < lines.size(); ++i)
        if (withoutMessageNumber(lines.at(i)).startsWith(start))
            return i;
    return -1;
}

// Scrolls the message into view and double-clicks it. Checked before the
// next idle status refresh empties the status text, as it does for Compile's.
void doubleClickRow(PageWindow *form, int row)
{
    MessageList *list = form->messageList();
    const QModelIndex index = list->model()->index(row, 0);
    list->scrollTo(index);
    // A real double-click: press and release, then the double-click event.
    const QPoint at = list->visualRect(index).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}
} // namespace

class TestMessages : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_shared.isValid());
        m_compilerFolder = compilerFolder(m_shared.filePath(QStringLiteral("program")));
        if (m_compilerFolder.isEmpty())
            QSKIP("no Free Pascal compiler");
    }

    void init()
    {
        m_work = std::make_unique<QTemporaryDir>();
        QVERIFY(m_work->isValid());
        QDir::setCurrent(m_work->path());
        m = m_program.start();
        m->setProgramFolder(m_compilerFolder);
    }
    void cleanup()
    {
        m_program.stop();
        QDir::setCurrent(m_shared.path());
        m_work.reset();
    }

    void messageOfAUnitOpensTheUnitAtItsLine()
    {
        const QString folder = m_work->filePath("two files");
        writeFileBytes(folder + "/prog.pas", kProgram);
        writeFileBytes(folder + "/unit1.pas", kUnit);
        PageWindow *form = open(folder + "/prog.pas");
        QCOMPARE(compileAndWait(form), 1);
        const int row = rowOf(form, "unit1.pas(7,3) Error: ");
        QVERIFY2(row >= 0, qPrintable(messages(form).join('\n')));
        const int compiling = rowOf(form, "Compiling ");
        QVERIFY(compiling >= 0);
        // F9 follows the first error to its file, as the message does.
        QCOMPARE(m->pageFactory()->pageCount(), 2);
        QVERIFY(ProgramFixture::activePageWindow() != form);
        QVERIFY(form->editor()->linesMarked(Mark::Error).isEmpty());
        form->activate();
        settle();

        doubleClickRow(form, row);
        settle();

        QCOMPARE(m->pageFactory()->pageCount(), 2);
        PageWindow *unit = ProgramFixture::activePageWindow();
        QVERIFY(unit && unit != form);
        QCOMPARE(unit->fileName(), folder + "/unit1.pas");
        EditorControl *ed = unit->editor();
        // The page put the banner's two lines on top; the file's line 7 it
        // is, at the message's column, marked and not selected.
        QCOMPARE(ed->caretPosition(), (BufferCoord{3, 9}));
        QVERIFY(!ed->hasSelection());
        QCOMPARE(ed->errorLine()->line(), 9);
        QVERIFY(ed->textArea()->hasFocus());
        QCOMPARE(form->messageList()->currentIndex().row(), row);
        QVERIFY(!unit->editor()->isModified());

        // The next message (the unit's fatal one) from the unit's page, and
        // back; then Enter on the message in the program's page selects the
        // open page again rather than opening a second one.
        pressKey(ed->textArea(), Qt::Key_F6);
        QCOMPARE(ed->caretPosition().line, 12);
        QCOMPARE(form->messageList()->currentIndex().row(), rowOf(form, "unit1.pas(10) Fatal: "));
        pressKey(ed->textArea(), Qt::Key_F6, Qt::ShiftModifier);
        QCOMPARE(ed->caretPosition().line, 9);
        form->activate();
        settle();
        QCOMPARE(ProgramFixture::activePageWindow(), form);
        ed->setCaretPosition(BufferCoord{1, 1});
        form->messageList()->setFocus();
        form->messageList()->setCurrentIndex(form->messageList()->model()->index(row, 0));
        pressKey(form->messageList(), Qt::Key_Return);
        QCOMPARE(m->pageFactory()->pageCount(), 2);
        QCOMPARE(ProgramFixture::activePageWindow(), unit);
        QCOMPARE(ed->caretPosition(), (BufferCoord{3, 9}));

        // A line without a place does nothing.
        form->activate();
        settle();
        const BufferCoord caret = form->editor()->caretPosition();
        const QString selected = form->editor()->selectedText();
        doubleClickRow(form, compiling);
        settle();
        QVERIFY(form->isVisible() && !unit->isVisible()); // its tab stays in front
        QCOMPARE(form->editor()->caretPosition(), caret);
        QCOMPARE(form->editor()->selectedText(), selected);
    }

    void missingFileGivesAStatusText()
    {
        // A compiler that names a file that is not there.
        const QString fake = m_work->filePath("fake");
        QVERIFY(writeFileBytes(fake + "/lib/rtl/fpc", "#!/bin/sh\necho 'gone.pas(3,1) Error: no such'\nexit 1\n"));
        QFile::setPermissions(fake + "/lib/rtl/fpc", QFile::permissions(fake + "/lib/rtl/fpc") | QFile::ExeOwner);
        m->setProgramFolder(fake);
        const QString source = m_work->filePath("p.pas");
        writeFileBytes(source, kTwoErrors);
        PageWindow *form = open(source);
        QCOMPARE(compileAndWait(form), 1);
        ModalAnswerer boxes(ModalAnswerer::clicking(QMessageBox::Ok));

        doubleClickRow(form, rowOf(form, "gone.pas(3,1)"));

        QCOMPARE(m->panelText(3), "File \"" + m_work->filePath("gone.pas") + "\" does not exist.");
        QVERIFY2(boxes.names.isEmpty(), qPrintable(boxes.texts.join('\n')));
        QCOMPARE(m->pageFactory()->pageCount(), 1);
    }

    void nextAndPreviousStepThroughTheMessages()
    {
        const QString source = m_work->filePath("two.pas");
        writeFileBytes(source, kTwoErrors);
        PageWindow *form = open(source);
        QWidget *area = form->editor()->textArea();
        idleUpdate();
        QVERIFY(!m->commands()->actMessageNext->isEnabled()); // nothing compiled yet

        QCOMPARE(compileAndWait(form, [&] { pressKey(area, Qt::Key_F9); }), 1);
        idleUpdate();
        QVERIFY(m->commands()->actMessageNext->isEnabled());
        QCOMPARE(form->messageNavigator()->placeCount(), 3);
        EditorControl *ed = form->editor();
        const QList<int> errors{rowOf(form, "two.pas(4,3) Error: "), rowOf(form, "two.pas(5,3) Error: ")};
        QVERIFY2(errors.at(0) >= 0 && errors.at(1) > errors.at(0), qPrintable(messages(form).join('\n')));

        const struct {
            bool backwards;
            int line;
            int row;
        } steps[] = {{false, 5, errors.at(1)}, {true, 4, errors.at(0)}};
        // F9 showed the first error; the steps go on from there.
        QCOMPARE(ed->caretPosition(), (BufferCoord{3, 4}));
        QCOMPARE(form->messageList()->currentIndex().row(), errors.at(0));
        for (const auto &step : steps) {
            pressKey(area, Qt::Key_F6, step.backwards ? Qt::ShiftModifier : Qt::NoModifier);
            QCOMPARE(ed->caretPosition(), (BufferCoord{3, step.line}));
            QVERIFY(!ed->hasSelection());
            QCOMPARE(ed->errorLine()->line(), step.line);
            QCOMPARE(form->messageList()->currentIndex().row(), step.row);
        }
        // Before the first message there is none.
        settle();
        QTest::keyClick(area, Qt::Key_F6, Qt::ShiftModifier);
        QCOMPARE(m->panelText(3), QString("No earlier message"));
        QCOMPARE(ed->caretPosition().line, 4);

        // The menu holds both commands.
        QVERIFY(m->programMenu()->actions().contains(m->commands()->actMessageNext));
        QVERIFY(m->programMenu()->actions().contains(m->commands()->actMessagePrev));
    }

    void marksSitOnTheirLinesAndMoveWithThem()
    {
        const QString source = m_work->filePath("marks.pas");
        writeFileBytes(source, kWarns);
        PageWindow *form = open(source);
        EditorControl *ed = form->editor();
        QCOMPARE(compileAndWait(form), 0);
        QCOMPARE(ed->linesMarked(Mark::Warning), QList<int>{8});
        QCOMPARE(ed->linesMarked(Mark::Hint), QList<int>{6}); // a note
        QVERIFY(ed->linesMarked(Mark::Error).isEmpty());
        QCOMPARE(ed->lineMarkToolTip(8), QString("Warning: Variable \"a\" does not seem to be initialized"));
        QCOMPARE(ed->lineMarkToolTip(6), QString("Note: Local variable \"b\" not used"));
        QCOMPARE(ed->lineMarkToolTip(7), QString());

        // A line typed above them.
        ed->setCaretPosition(BufferCoord{1, 3});
        QTest::keyClicks(ed->textArea(), "{ added }");
        QTest::keyClick(ed->textArea(), Qt::Key_Return);
        settle();
        QCOMPARE(ed->line(2), QString("{ added }"));
        QCOMPARE(ed->linesMarked(Mark::Warning), QList<int>{9});
        QCOMPARE(ed->linesMarked(Mark::Hint), QList<int>{7});
        QCOMPARE(ed->lineMarkToolTip(9), QString("Warning: Variable \"a\" does not seem to be initialized"));
        QCOMPARE(ed->lineMarkToolTip(8), QString());
        // Hovering the margin beside line 9 shows the message.
        const QPoint margin(2, ed->lineHeight() * 8 + ed->lineHeight() / 2);
        QHelpEvent hover(QEvent::ToolTip, margin, ed->textArea()->mapToGlobal(margin));
        QApplication::sendEvent(ed->textArea(), &hover);
        QCOMPARE(QToolTip::text(), QString("Warning: Variable \"a\" does not seem to be initialized"));

        // The next compile's marks replace them: an error, nothing else.
        ed->setText(ed->text().replace("writeln(a);", "writeln(z);"));
        QCOMPARE(compileAndWait(form), 1);
        QVERIFY(ed->linesMarked(Mark::Warning).isEmpty());
        QCOMPARE(ed->linesMarked(Mark::Error), QList<int>({9, 11})); // the error, and the fatal "stopping" at the end
        QVERIFY(ed->lineMarkToolTip(9).startsWith("Error: Identifier not found \"z\""));
    }

private:
    PageWindow *open(const QString &path)
    {
        m->openFileInPage(path);
        settle();
        PageWindow *form = ProgramFixture::activePageWindow();
        if (!form || form->fileName() != path)
            qFatal("page for %s not opened", qPrintable(path));
        return form;
    }

    QTemporaryDir m_shared;
    std::unique_ptr<QTemporaryDir> m_work;
    QString m_compilerFolder;
    ProgramFixture m_program;
    Workbench *m = nullptr;
};

QTEST_MAIN(TestMessages)
#include "test_messages.moc"
