// Programs of several files through the real window, the real compiler and
// real files: a unit's or include file's page builds the program that uses
// it, the main program chosen or cleared, a Lazarus project, the compiler
// settings reaching the compiler, pages whose lines are the compiler's, the
// banner setting, and one page per file after Save As.
#include "ModalAnswerer.h"
#include "ProgramSources.h"
#include "ProgramFixture.h"
#include "TestSupport.h"

#include "app/MainWindow.h"
#include "app/ProgramCommands.h"
#include "app/settings/CompilerSettingsDialog.h"
#include "app/settings/PreferenceCommands.h"
#include "editor/EditorControl.h"
#include "files/IniFile.h"
#include "pages/PageCommands.h"
#include "pages/PageManager.h"
#include "pages/PageWindow.h"
#include "pages/messages/MessageModel.h"
#include "pages/messages/MessageList.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {
QStringList messagesOf(PageWindow *page) { return page->messageList()->messageLines()->lines().texts(); }

bool anyStartsWith(const QStringList &lines, const QString &start)
{
    for (const QString &line : lines)
        if (line.startsWith(start))
            return true;
    return false;
}
} // namespace

class TestProgramPages : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        qRegisterMetaType<PageWindow *>();
        QVERIFY(m_spare.isValid());
        m_compilerFolder = compilerFolder(m_spare.filePath("program"));
        if (m_compilerFolder.isEmpty())
            QSKIP("no Free Pascal compiler");
    }
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }
    void cleanup()
    {
        m_program.stop();
        m_program.useSettingsFile = false;
        QFile::remove(ProgramFixture::settingsFile());
    }

    // F9 on a unit's page and on an include file's page builds the program
    // that uses them (an open program page reaches both), which writes the
    // messages the unit's page shows; the learner stays on that page.
    void unitAndIncludePagesBuildTheProgram_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("unit") << "mathu.pas";
        QTest::newRow("include file") << "part.inc";
    }
    void unitAndIncludePagesBuildTheProgram()
    {
        QFETCH(QString, file);
        QVERIFY(writeProgramWithUnitAndInclude(m_dir->path()));
        MainWindow *m = start();
        m->openFileInPage(m_dir->filePath("prog.pas"));
        m->openFileInPage(m_dir->filePath(file));
        PageWindow *program = m->pageManager()->pageForFile(m_dir->filePath("prog.pas"));
        PageWindow *page = ProgramFixture::activePageWindow();
        QVERIFY(program && page && page != program);

        QCOMPARE(compileAndWait(program, [&] { pressKey(page->editor()->textArea(), Qt::Key_F9); }), 0);
        QByteArray output;
        QCOMPARE(runToEnd(m_dir->filePath("prog"), &output), 0);
        QCOMPARE(output, QByteArray("from the include\n42"));
        QCOMPARE(ProgramFixture::activePageWindow(), page);
        const QStringList shown = messagesOf(page);
        QVERIFY2(shown.contains("Building prog.pas, the program that uses " + file), qPrintable(shown.join('\n')));
        QVERIFY2(anyStartsWith(shown, "Executing ") && shown.last().startsWith("Compilation completed successfully"),
                 qPrintable(shown.join('\n')));
        QVERIFY(shown.filter("Executing ").first().endsWith("prog.pas"));
    }

    // Two programs use the unit: it is compiled alone, and the message says
    // how to choose; the chosen main program is built (its page opened when
    // it was closed), the title names it, and Clear forgets it. An include
    // file no program includes is never compiled.
    void mainProgramSetAndCleared()
    {
        for (const char *name : {"p1", "p2"})
            QVERIFY(writeFileBytes(m_dir->filePath(QString(name) + ".pas"),
                                   QByteArray("program ") + name + ";\nuses mathu;\nbegin WriteLn(Twice(1)); end.\n"));
        QVERIFY(writeProgramWithUnitAndInclude(m_dir->path())); // for its unit
        QVERIFY(QFile::remove(m_dir->filePath("prog.pas")));
        QVERIFY(writeFileBytes(m_dir->filePath("lone.inc"), "WriteLn('alone');\n"));
        MainWindow *m = start();
        ProgramCommands *commands = m->programCommands();
        m->openFileInPage(m_dir->filePath("p1.pas"));
        m->openFileInPage(m_dir->filePath("p2.pas"));
        m->openFileInPage(m_dir->filePath("mathu.pas"));
        PageWindow *unit = ProgramFixture::activePageWindow();
        // Run compiles it only: there is no program to start.
        QCOMPARE(compileAndWait(unit, [&] { unit->runExecute(); }), 0);
        QVERIFY2(messagesOf(unit).first().startsWith("mathu.pas is a unit: it is compiled alone"),
                 qPrintable(messagesOf(unit).join('\n')));
        QVERIFY(messagesOf(unit).filter("Cannot start").isEmpty());
        QVERIFY(!unit->isBuilding());
        QVERIFY(messagesOf(unit).first().contains("Program > Set as Main Program"));
        QVERIFY(!QFileInfo::exists(m_dir->filePath("p1")) && !QFileInfo::exists(m_dir->filePath("p2")));

        PageWindow *p2 = m->pageManager()->pageForFile(m_dir->filePath("p2.pas"));
        p2->activate();
        settle();
        idleUpdate();
        QVERIFY(commands->actSetMainProgram->isEnabled());
        commands->actSetMainProgram->trigger();
        QVERIFY2(m->windowTitle().endsWith("main program p2.pas"), qPrintable(m->windowTitle()));
        // Closed, it is opened again for the build.
        p2->closePage();
        settle();
        QVERIFY(!m->pageManager()->pageForFile(m_dir->filePath("p2.pas")));
        unit->activate();
        settle();
        QSignalSpy opened(m->pageManager(), &PageManager::pageCreated);
        unit->compileExecute();
        QTRY_COMPARE(opened.size(), 1);
        p2 = m->pageManager()->pageForFile(m_dir->filePath("p2.pas"));
        QVERIFY(p2);
        QCOMPARE(p2->editor()->line(0), QString("program p2;")); // opened for a build: no banner
        QTRY_VERIFY_WITH_TIMEOUT(!p2->isBuilding(), 60000);
        QCOMPARE(runToEnd(m_dir->filePath("p2")), 0);
        QVERIFY(!QFileInfo::exists(m_dir->filePath("p1")));
        QCOMPARE(ProgramFixture::activePageWindow(), unit);

        idleUpdate();
        QVERIFY(commands->actClearMainProgram->isEnabled());
        commands->actClearMainProgram->trigger();
        QCOMPARE(m->windowTitle(), QString::fromLatin1(kApplicationTitle));
        QCOMPARE(compileAndWait(unit), 0);
        QVERIFY(messagesOf(unit).first().startsWith("mathu.pas is a unit: it is compiled alone"));

        // A main program chosen and then removed: no page for it.
        p2->activate();
        settle();
        commands->actSetMainProgram->trigger();
        p2->closePage();
        settle();
        QVERIFY(QFile::remove(m_dir->filePath("p2.pas")));
        unit->activate();
        settle();
        QCOMPARE(compileAndWait(unit), 0);
        QVERIFY2(messagesOf(unit).first().startsWith("The program " + m_dir->filePath("p2.pas")
                                                     + " cannot be opened: mathu.pas is compiled alone."),
                 qPrintable(messagesOf(unit).join('\n')));
        QVERIFY(!m->pageManager()->pageForFile(m_dir->filePath("p2.pas")));
        commands->actClearMainProgram->trigger();

        m->openFileInPage(m_dir->filePath("lone.inc"));
        PageWindow *include = ProgramFixture::activePageWindow();
        include->compileExecute();
        settle();
        QVERIFY(!include->isBuilding());
        QCOMPARE(messagesOf(include).size(), 1);
        QVERIFY2(messagesOf(include).first().startsWith("lone.inc is an include file: it is compiled as a part of "
                                                        "the program that includes it, never alone."),
                 qPrintable(messagesOf(include).join('\n')));
        QVERIFY(!QFileInfo::exists(m_dir->filePath("lone")));
    }

    // A Lazarus project opens its main source (as the compiler reads it:
    // no banner) as the main program; F9 on its unit in a subfolder builds
    // the project's program with its paths, mode and name.
    void lazarusProjectWithAUnitInASubfolder()
    {
        QVERIFY(writeFileBytes(m_dir->filePath("game/game.lpi"),
                               "<?xml version=\"1.0\"?>\n<CONFIG><ProjectOptions><Units>"
                               "<Unit><Filename Value=\"game.lpr\"/></Unit>"
                               "<Unit><Filename Value=\"units/scores.pas\"/></Unit></Units></ProjectOptions>"
                               "<CompilerOptions><Target><Filename Value=\"bin/thegame\"/></Target>"
                               "<SearchPaths><OtherUnitFiles Value=\"units\"/>"
                               "<UnitOutputDirectory Value=\"lib/$(TargetCPU)-$(TargetOS)\"/></SearchPaths>"
                               "<Parsing><SyntaxOptions><SyntaxMode Value=\"Delphi\"/></SyntaxOptions></Parsing>"
                               "</CompilerOptions></CONFIG>\n"));
        QVERIFY(writeFileBytes(m_dir->filePath("game/game.lpr"),
                               "program game;\nuses scores;\nbegin\n  WriteLn('best ', Best);\nend.\n"));
        QVERIFY(writeFileBytes(m_dir->filePath("game/units/scores.pas"),
                               "unit scores;\ninterface\nfunction Best: Integer;\nimplementation\n"
                               "function Best: Integer; begin Result := High(Integer); end;\nend.\n"));
        MainWindow *m = start();
        m->openFileInPage(m_dir->filePath("game/game.lpi"));
        PageWindow *main = ProgramFixture::activePageWindow();
        QVERIFY(main && main->fileName() == m_dir->filePath("game/game.lpr"));
        QCOMPARE(main->editor()->line(0), QString("program game;"));
        QVERIFY2(m->windowTitle().endsWith("main program game.lpr"), qPrintable(m->windowTitle()));

        m->openFileInPage(m_dir->filePath("game/units/scores.pas"));
        PageWindow *unit = ProgramFixture::activePageWindow();
        QVERIFY(unit != main);
        QCOMPARE(compileAndWait(main, [&] { pressKey(unit->editor()->textArea(), Qt::Key_F9); }), 0);
        const QString executing = messagesOf(unit).filter("Executing ").value(0);
        QVERIFY2(executing.contains(" -Mdelphi ") && executing.contains(" -o" + m_dir->filePath("game/bin/thegame")),
                 qPrintable(executing));
        QByteArray output;
        QCOMPARE(runToEnd(m_dir->filePath("game/bin/thegame"), &output), 0);
        QCOMPARE(output, QByteArray("best 2147483647"));
    }

    // The settings reach the compiler and are kept: with those of a new
    // settings file the sum stops with runtime error 201; with range checks
    // turned off in the dialog it wraps, and the file says so.
    void compilerSettingsReachTheCompiler()
    {
        QVERIFY(writeFileBytes(m_dir->filePath("sum.pas"), kSumOverflowsSmallInt));
        MainWindow *m = start();
        m->openFileInPage(m_dir->filePath("sum.pas"));
        PageWindow *page = ProgramFixture::activePageWindow();
        QCOMPARE(compileAndWait(page), 0);
        QVERIFY2(messagesOf(page).filter("Executing ").value(0).contains(" -Cr -Co -Ct -Ci "),
                 qPrintable(messagesOf(page).join('\n')));
        QCOMPARE(runToEnd(m_dir->filePath("sum")), 201);

        auto answered = whenModal([](QWidget *w) {
            auto *dialog = qobject_cast<CompilerSettingsDialog *>(w);
            if (!dialog) {
                w->close();
                return;
            }
            dialog->rangeBox()->setChecked(false);
            dialog->accept();
        });
        m->programCommands()->actCompilerSettings->trigger();
        QVERIFY(*answered);
        QCOMPARE(compileAndWait(page), 0);
        QVERIFY(messagesOf(page).filter("Executing ").value(0).contains(" -Cr- -Co -Ct -Ci "));
        QByteArray output;
        QCOMPARE(runToEnd(m_dir->filePath("sum"), &output), 0);
        QCOMPARE(output, QByteArray("-23788"));
        m->saveSettings();
        const IniFile ini(m->settingsFileName());
        QCOMPARE(ini.readInteger("Compiler", "RangeChecks", -1), 0);
        QCOMPARE(ini.readInteger("Compiler", "OverflowChecks", -1), 1);
    }

    // A unit F9 opened for its error shows the compiler's lines: the caret
    // on the line the message names, nothing on top, the page unmodified;
    // saved, the file is as it was.
    void unitOpenedForAMessageKeepsTheCompilersLines()
    {
        const QByteArray unitText = "unit badu;\ninterface\nprocedure P;\nimplementation\n"
                                    "procedure P;\nbegin\n  WriteLn(1 +);\nend;\nend.\n";
        QVERIFY(writeFileBytes(m_dir->filePath("main.pas"), "program main;\nuses badu;\nbegin P; end.\n"));
        QVERIFY(writeFileBytes(m_dir->filePath("badu.pas"), unitText));
        MainWindow *m = start();
        m->openFileInPage(m_dir->filePath("main.pas"));
        PageWindow *program = ProgramFixture::activePageWindow();
        QVERIFY(compileAndWait(program) != 0);
        PageWindow *unit = m->pageManager()->pageForFile(m_dir->filePath("badu.pas"));
        QVERIFY(unit);
        QCOMPARE(ProgramFixture::activePageWindow(), unit);
        const QString error = messagesOf(unit).filter("badu.pas(7,").value(0);
        QVERIFY2(!error.isEmpty(), qPrintable(messagesOf(unit).join('\n')));
        QCOMPARE(unit->editor()->caretPosition().line, 7);
        QCOMPARE(unit->editor()->line(0), QString("unit badu;"));
        QVERIFY(!unit->isModified());
        QVERIFY(!unit->title().startsWith('*'));
        QVERIFY(unit->saveFile());
        QCOMPARE(readFileBytes(m_dir->filePath("badu.pas")), unitText);
    }

    // With the banner setting off, a file the learner opens and saves (and
    // compiles) keeps every byte, whatever its form.
    void bannerOffKeepsTheFileByteForByte_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("LF") << QByteArray("begin\n  WriteLn('x');\nend.\n");
        QTest::newRow("CR LF, no last line break") << QByteArray("begin\r\n\tWriteLn('x');\r\nend.");
        QTest::newRow("UTF-8 mark, letters") << QByteArray("\xEF\xBB\xBF// h\xC3\xA9llo\nbegin\nend.\n");
        QTest::newRow("Latin-1") << QByteArray("// h\xE9llo\nbegin\nend.\n");
        QTest::newRow("empty") << QByteArray();
    }
    void bannerOffKeepsTheFileByteForByte()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(writeFileBytes(ProgramFixture::settingsFile(), "[Editor]\nBanner=0\n"));
        m_program.useSettingsFile = true;
        const QString path = m_dir->filePath("plain.pas");
        QVERIFY(writeFileBytes(path, bytes));
        MainWindow *m = start();
        idleUpdate();
        QVERIFY(!m->preferenceCommands()->actEditBanner->isChecked());
        m->openFileInPage(path);
        PageWindow *page = ProgramFixture::activePageWindow();
        QVERIFY(page->saveFile());
        QCOMPARE(readFileBytes(path), bytes);
        compileAndWait(page);
        QCOMPARE(readFileBytes(path), bytes);
        // Turned on again from the Edit menu, and kept.
        m->preferenceCommands()->actEditBanner->trigger();
        m->saveSettings();
        QCOMPARE(IniFile(m->settingsFileName()).readInteger("Editor", "Banner", -1), 1);
    }

    // Save As onto a file another page shows: asked, that page closes
    // (asking about its edits), one page is left; No keeps both as they were.
    void saveAsOntoAnOpenFile_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::newRow("replace") << true;
        QTest::newRow("cancel") << false;
    }
    void saveAsOntoAnOpenFile()
    {
        QFETCH(bool, replace);
        const QString a = m_dir->filePath("a.pas"), b = m_dir->filePath("b.pas");
        QVERIFY(writeFileBytes(a, "// a\n"));
        QVERIFY(writeFileBytes(b, "// b\n"));
        MainWindow *m = start();
        m->openFileInPage(b);
        PageWindow *other = ProgramFixture::activePageWindow();
        QTest::keyClicks(other->editor()->textArea(), "edit ");
        m->openFileInPage(a);
        PageWindow *page = ProgramFixture::activePageWindow();
        QVERIFY(page != other && other->isModified());

        QStringList asked;
        ModalAnswerer answers([&](QWidget *w) {
            if (auto *dialog = qobject_cast<QFileDialog *>(w)) {
                // Once: a second accept, queued by a poll before the first
                // ran, would come after the dialog has ended.
                if (dialog->property("answered").toBool())
                    return;
                dialog->setProperty("answered", true);
                asked << "file dialog";
                // Later, from the event loop: the box it shows comes up after
                // this answer, and the dialog's own listing of the folder
                // cannot put its selection back into the name field between.
                QMetaObject::invokeMethod(
                    dialog,
                    [dialog, b] {
                        dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(b);
                        QMetaObject::invokeMethod(dialog, "accept");
                    },
                    Qt::QueuedConnection);
            } else if (w->objectName() == "saveAsOpenFileBox") {
                asked << "open in another page";
                auto *box = qobject_cast<QMessageBox *>(w);
                for (QAbstractButton *button : box->buttons())
                    if ((button->text() == "Replace") == replace) {
                        QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
                        return;
                    }
            } else if (auto *box = qobject_cast<QMessageBox *>(w)) {
                asked << (box->text().contains("has changed") ? "other page's edits" : "replace the file");
                QMetaObject::invokeMethod(
                    box->button(box->text().contains("has changed") ? QMessageBox::No : QMessageBox::Yes), "click",
                    Qt::QueuedConnection);
            } else {
                w->close();
            }
        });
        page->saveAsExecute();
        settle();
        if (replace) {
            QCOMPARE(asked, (QStringList{"file dialog", "replace the file", "open in another page", "other page's edits"}));
            QTRY_COMPARE(m->pageManager()->pageCount(), 1);
            QCOMPARE(m->pageManager()->page(0), page);
            QCOMPARE(page->fileName(), b);
            QCOMPARE(readFileBytes(b), page->editor()->bytes()); // the banner the page showed, and "// a"
            QVERIFY(readFileBytes(b).endsWith("// a\n"));
        } else {
            QVERIFY2(asked == (QStringList{"file dialog", "replace the file", "open in another page"}),
                     qPrintable(asked.join(", ")));
            QCOMPARE(m->pageManager()->pageCount(), 2);
            QCOMPARE(page->fileName(), a);
            QVERIFY(other->isModified());
            QCOMPARE(readFileBytes(b), QByteArray("// b\n"));
        }
    }

private:
    MainWindow *start()
    {
        MainWindow *m = m_program.start();
        m->setProgramFolder(m_compilerFolder);
        return m;
    }

    QTemporaryDir m_spare;
    QString m_compilerFolder;
    std::unique_ptr<QTemporaryDir> m_dir;
    ProgramFixture m_program;
};

QTEST_MAIN(TestProgramPages)
#include "test_programpages.moc"
