// Compile (F9) and Run (Ctrl+F9) through the real main window and page
// window: the real Free Pascal compiler for what the user sees, small
// stand-in compiler scripts for the messages and stops the real one cannot
// be made to give on demand.
#include "ProgramFixture.h"
#include "TestSupport.h"

#include "pages/PageCommands.h"
#include "pages/messages/MessageModel.h"
#include "pages/messages/MessageList.h"
#include "pages/PageManager.h"
#include "pages/PageWindow.h"
#include "editor/EditorControl.h"
#include "editor/EditorErrorLine.h"
#include "build/CompilerMessage.h"
#include "process/CopyStopper.h"
#include "app/SignalQuit.h"
#include "app/MainWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {
// The options of a new settings file's compiler settings, as the
// "Executing" line shows them.
const QString kDefaultOptions = QStringLiteral("-Cr -Co -Ct -Ci ");
} // namespace

namespace {
const QString kSuccess = QStringLiteral("Compilation completed successfully");

// The message window's lines, each in full.
QStringList messages(PageWindow *form)
{
    const MessageModel *lines = form->messageList()->messageLines();
    QStringList out;
    // As the window shows them: without the compiler's message numbers.
    for (int row = 0; row < lines->count(); ++row)
        out << withoutMessageNumber(lines->lineText(row));
    return out;
}

// True while the process exists and is no zombie.
bool alive(qint64 pid)
{
    const QByteArray stat = readFileBytes(QStringLiteral("/proc/%1/stat").arg(pid));
    const int close = stat.lastIndexOf(')');
    return close > 0 && stat.size() > close + 2 && stat.at(close + 2) != 'Z';
}

// Live processes whose executable is the file at `path` (also when the file
// was rebuilt since they started).
int copiesRunning(const QString &path)
{
    const QFileInfo info(path);
    const QByteArray target =
        QFile::encodeName(QDir(QFileInfo(info.absolutePath()).canonicalFilePath()).filePath(info.fileName()));
    int n = 0;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (!isPid)
            continue;
        char buffer[PATH_MAX];
        const ssize_t len = ::readlink(qPrintable("/proc/" + entry + "/exe"), buffer, sizeof buffer);
        if (len <= 0)
            continue;
        const QByteArray link(buffer, int(len));
        if ((link == target || link == target + " (deleted)") && alive(pid))
            ++n;
    }
    return n;
}

bool waitForFile(const QString &path)
{
    return QTest::qWaitFor([&] { return QFile::exists(path); }, 15000);
}

// A PATH without terminal emulators (every other program of PATH stays
// reachable, as the compiler needs its linker), so Run starts programs alone.
QByteArray pathWithoutTerminals(const QString &linkFolder)
{
    QDir().mkpath(linkFolder);
    const QStringList skip{QStringLiteral("x-terminal-emulator"), QStringLiteral("xterm")};
    for (const QString &dir : qEnvironmentVariable("PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        for (const QFileInfo &fi : QDir(dir).entryInfoList(QDir::Files | QDir::Executable)) {
            const QString link = QDir(linkFolder).filePath(fi.fileName());
            if (!skip.contains(fi.fileName()) && !QFileInfo::exists(link))
                QFile::link(fi.absoluteFilePath(), link);
        }
    }
    return QFile::encodeName(linkFolder);
}

// Pascal sources. The page puts two banner lines on top when it loads a
// file, and the compile saves them, so a source's line n is line n + 2 of
// what the compiler reads.
const QByteArray kHello("program hello;\nbegin\n  writeln('hello');\nend.\n");
const QByteArray kUndeclared("begin\n  x := 1;\nend.\n");         // line 4, column 3
const QByteArray kMissingUnit("uses nosuchunit;\nbegin\nend.\n"); // line 3, column 6
// Written under another name, then renamed: ran.txt holds its line once it
// exists.
const QByteArray kWritesMark("var f: text;\nbegin\n  assign(f, 'ran.tmp');\n  rewrite(f);\n"
                             "  writeln(f, 'ran');\n  close(f);\n  rename(f, 'ran.txt');\nend.\n");
const QByteArray kLingers("uses sysutils;\nvar f: text;\nbegin\n  assign(f, 'started.txt');\n"
                          "  rewrite(f);\n  close(f);\n  sleep(60000);\nend.\n");
// The same, deaf to SIGTERM: only the kill after the grace ends it.
const QByteArray kStubborn("uses baseunix, sysutils;\nvar f: text;\nbegin\n"
                           "  fpsignal(SIGTERM, signalhandler(SIG_IGN));\n  assign(f, 'started.txt');\n"
                           "  rewrite(f);\n  close(f);\n  sleep(60000);\nend.\n");

} // namespace

class TestCompile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_shared.isValid());
        m_compilerFolder = compilerFolder(m_shared.filePath(QStringLiteral("program")));
        if (m_compilerFolder.isEmpty())
            QSKIP("no Free Pascal compiler");
        m_noTerminalPath = pathWithoutTerminals(m_shared.filePath(QStringLiteral("bin")));
        // A terminal cannot open without a display: start programs alone then.
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            m_path = std::make_unique<EnvironmentOverride>("PATH", m_noTerminalPath);
    }
    void cleanupTestCase() { m_path.reset(); }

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
        for (const QString &target : m_started) {
            CopyStopper::stopNow(target);
            for (qint64 helper : runHelpersOf(target))
                ::kill(pid_t(helper), SIGTERM); // its terminal closes with it
        }
        m_started.clear();
        m_program.stop();
        QDir::setCurrent(m_shared.path());
        m_work.reset();
    }

    void f9CompilesAndReportsSuccess()
    {
        const QString folder = m_work->filePath("src");
        const QString source = folder + "/hello.pas";
        writeFileBytes(source, kHello);
        PageWindow *form = open(source);
        QVERIFY(!form->editor()->isModified()); // the banner is no change
        QVERIFY(form->editor()->textArea()->hasFocus());

        QCOMPARE(compileAndWait(form, [&] { QTest::keyClick(form->editor()->textArea(), Qt::Key_F9); }), 0);

        QCOMPARE(m->panelText(3), kSuccess);
        // The report stays until the user moves on: idle refreshes keep it,
        // a caret move empties it.
        settle();
        QCOMPARE(m->panelText(3), kSuccess);
        pressKey(form->editor()->textArea(), Qt::Key_Down);
        QCOMPARE(m->panelText(3), QString());
        const QStringList out = messages(form);
        QVERIFY2(out.size() >= 5, qPrintable(out.join('\n')));
        QCOMPARE(out.first(), "Executing " + m_compilerFolder + "/lib/rtl/fpc " + kDefaultOptions + source);
        QVERIFY(out.contains("Compiling " + source));
        for (int i = 1; i < out.size() - 3; ++i)
            QVERIFY2(!out.at(i).isEmpty(), qPrintable(out.join('\n')));
        QCOMPARE(out.at(out.size() - 3), QString());
        QVERIFY2(QRegularExpression("^Debug: \\(readcount = \\d+\\), ExecTime = \\d+[.,]\\d{3} ms$")
                     .match(out.at(out.size() - 2))
                     .hasMatch(),
                 qPrintable(out.at(out.size() - 2)));
        QCOMPARE(out.last(), kSuccess + ": 0");
        QCOMPARE(form->messageList()->model()->rowCount(), out.size()); // the window shows them all

        // Saved first although unchanged: the banner reached the disk.
        QVERIFY(readFileBytes(source).startsWith("// Korvane IDE ver. 1.0\n// ---"));
        QVERIFY(!form->editor()->isModified());
        QVERIFY(QFileInfo(folder + "/hello").isExecutable());
        QCOMPARE(QDir::currentPath(), folder);
        QCOMPARE(form->fileDir(), folder);
    }

    void compilerErrorMarksItsLine_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<int>("line");
        QTest::newRow("error at line 4, column 3") << kUndeclared << 4;
        QTest::newRow("only a fatal message (missing unit)") << kMissingUnit << 3;
    }
    void compilerErrorMarksItsLine()
    {
        QFETCH(QByteArray, source);
        QFETCH(int, line);
        const QString path = m_work->filePath("bad.pas");
        writeFileBytes(path, source);
        PageWindow *form = open(path);
        form->setConsoleView(false);
        m->setPanelText(3, "before");

        QCOMPARE(compileAndWait(form, [&] { m->commands()->actCompile->trigger(); }), 1);

        const QStringList out = messages(form);
        QCOMPARE(out.last(), QString("Compilation failed: 1"));
        QVERIFY2(out.join('\n').contains(QStringLiteral("bad.pas(%1,").arg(line)), qPrintable(out.join('\n')));
        EditorControl *ed = form->editor();
        // Marked, not selected: the next key edits at the error.
        QCOMPARE(ed->errorLine()->line(), line);
        QCOMPARE(ed->caretPosition().line, line);
        QVERIFY(!ed->hasSelection());
        // The messages show at once, not only at the next resize.
        QVERIFY(form->consoleView());
        QVERIFY(form->messagePanel()->isVisible());
        QCOMPARE(m->panelText(3), QString("before"));
    }

    void messagesChooseTheLine_data()
    {
        QTest::addColumn<QByteArray>("printed");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("line"); // -1: the last line
        QTest::newRow("no position: the first line")
            << QByteArray("Error: something went wrong\nFatal: Compilation aborted\n") << 1 << 1;
        QTest::newRow("error beside a fatal message without column")
            << QByteArray("p.pas(12,5) Error: a\np.pas(13) Fatal: b\n") << 1 << 12;
        QTest::newRow("the first of error and fatal, as printed")
            << QByteArray("p.pas(9,1) Error: a\np.pas(3,1) Fatal: b\n") << 1 << 9;
        QTest::newRow("beyond the text: the last line") << QByteArray("p.pas(99,1) Error: a\n") << 7 << -1;
    }
    void messagesChooseTheLine()
    {
        QFETCH(QByteArray, printed);
        QFETCH(int, code);
        QFETCH(int, line);
        m->setProgramFolder(fakeCompiler("cat <<'EOF'\n" + printed + "EOF\nexit " + QByteArray::number(code) + "\n"));
        const QString path = m_work->filePath("p.pas");
        QByteArray text;
        for (int i = 3; i <= 14; ++i)
            text += "line" + QByteArray::number(i) + "\n";
        writeFileBytes(path, text);
        PageWindow *form = open(path);

        QCOMPARE(compileAndWait(form), code);

        EditorControl *ed = form->editor();
        const int expected = line < 0 ? ed->lineCount() : line;
        QCOMPARE(messages(form).last(), QStringLiteral("Compilation failed: %1").arg(code));
        QCOMPARE(ed->errorLine()->line(), expected);
        QCOMPARE(ed->caretPosition().line, expected);
        QVERIFY(!ed->hasSelection());
    }

    void runStartsTheProgram_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("terminal"); // as set up: in a terminal when there is one
        QTest::newRow("plain folder") << QString("plain") << true;
        QTest::newRow("awkward folder") << QString("my dir (a,b) $(x)") << true;
        // (The compiler itself cannot link in a folder with a double quote.)
        QTest::newRow("quote, dollar, UTF-8 in folder") << QString("it's $(x) żółw") << true;
        QTest::newRow("awkward folder, no terminal") << QString("my dir (a,b) $(x)") << false;
    }
    void runStartsTheProgram()
    {
        QFETCH(QString, folder);
        QFETCH(bool, terminal);
        std::unique_ptr<EnvironmentOverride> alone;
        if (!terminal)
            alone = std::make_unique<EnvironmentOverride>("PATH", m_noTerminalPath);
        const QString dir = m_work->filePath(folder);
        const QString source = dir + "/mark.pas";
        writeFileBytes(source, kWritesMark);
        PageWindow *form = open(source);
        m_started << dir + "/mark";

        QCOMPARE(
            runAndWait(form, [&] { QTest::keyClick(form->editor()->textArea(), Qt::Key_F9, Qt::ControlModifier); }), 1);

        // A terminal needs a display; without one, the status tells.
        const bool inTerminal = terminal && !qEnvironmentVariableIsEmpty("DISPLAY");
        QCOMPARE(m->panelText(3),
                 inTerminal ? QString("mark  running") : QString("mark  running (no terminal was found)"));
        QVERIFY(messages(form).isEmpty());
        QCOMPARE(form->messageList()->model()->rowCount(), 0);
        // The program ran in its own folder.
        QVERIFY(waitForFile(dir + "/ran.txt"));
        QCOMPARE(readFileBytes(dir + "/ran.txt"), QByteArray("ran\n"));
        // In a terminal that waits for Enter after it.
        const QList<qint64> helpers = runHelpersOf(dir + "/mark");
        QCOMPARE(helpers.size(), inTerminal ? 1 : 0);
        if (inTerminal)
            QTRY_VERIFY(waitsForInput(helpers.first()));
    }

    void runAfterAFailedCompileStartsNothing()
    {
        const QString source = m_work->filePath("mark.pas");
        writeFileBytes(source, kWritesMark);
        PageWindow *form = open(source);
        QCOMPARE(compileAndWait(form), 0); // an older program lies there
        form->editor()->setText(form->editor()->text().replace("close(f);", "close(f);\n  y := 2;"));
        m->setPanelText(3, "before");

        QCOMPARE(runAndWait(form, [&] { m->commands()->actRun->trigger(); }), 1);

        QCOMPARE(m->panelText(3), QString("before"));
        QCOMPARE(messages(form).last(), QString("Compilation failed: 1"));
        EditorControl *ed = form->editor();
        QVERIFY(ed->line(ed->errorLine()->line() - 1).contains("y := 2;"));
        QVERIFY(!ed->hasSelection());
        QTest::qWait(300);
        QVERIFY(!QFile::exists(m_work->filePath("ran.txt")));
    }

    void runWithoutBuiltProgram()
    {
        // The compiler succeeds but builds nothing; the program's name drops
        // only the last extension.
        m->setProgramFolder(fakeCompiler("echo done\nexit 0\n"));
        const QString source = m_work->filePath("my.prog.pas");
        writeFileBytes(source, "begin end.\n");
        PageWindow *form = open(source);

        QCOMPARE(runAndWait(form), 1);

        QCOMPARE(m->panelText(3), QString("my.prog  can not be execute, sorry"));
        // The compile's messages gave way to the reason.
        QCOMPARE(messages(form), QStringList{"Cannot start " + m_work->filePath("my.prog") + ": "
                                             + QString::fromLocal8Bit(strerror(ENOENT))});
    }

    void compileStopsEarly()
    {
        const QString source = m_work->filePath("early.pas");
        writeFileBytes(source, kHello);
        PageWindow *form = open(source);

        // A compiler that cannot be started: only the line naming it stays.
        m->setProgramFolder(fakeCompiler("", "#!/nonexistent/interpreter\n"));
        QCOMPARE(compileAndWait(form), 2);
        const QString compiler = m->programFolder() + "/lib/rtl/fpc";
        QCOMPARE(messages(form),
                 (QStringList{"Executing " + compiler + " " + kDefaultOptions + source,
                              "Cannot start " + compiler + ": " + QString::fromLocal8Bit(strerror(ENOENT))}));

        // An untitled page whose Save As is cancelled: nothing to compile,
        // and the text stays marked as unsaved.
        m->setProgramFolder(m_compilerFolder);
        m->actFileNew->trigger();
        settle();
        PageWindow *untitled = ProgramFixture::activePageWindow();
        QVERIFY(untitled && untitled != form);
        QTest::keyClicks(untitled->editor()->textArea(), "begin end.");
        untitled->messageList()->messageLines()->add("old line");
        auto dialog = answerFileDialog(QString());
        QCOMPARE(compileAndWait(untitled), 2);
        QVERIFY(*dialog);
        QVERIFY(untitled->editor()->isModified());
        QCOMPARE(messages(untitled), QStringList{"old line"});
    }

    // The compiler below the program folder wins over fpc on PATH; the box
    // comes only when neither place holds one.
    void compilerFoundBesideThenOnPath_data()
    {
        QTest::addColumn<QString>("beside"); // what lies at lib/rtl/fpc below the program folder
        QTest::addColumn<QString>("onPath"); // what the one PATH folder holds as fpc
        QTest::addColumn<QString>("used");   // the compiler that ran; empty: none, the box
        QTest::newRow("both: the bundled one wins") << "compiler"
                                                    << "compiler"
                                                    << "beside";
        QTest::newRow("only beside") << "compiler"
                                     << "nothing"
                                     << "beside";
        QTest::newRow("only on PATH") << "nothing"
                                      << "compiler"
                                      << "path";
        QTest::newRow("dangling link beside") << "dangling link"
                                              << "compiler"
                                              << "path";
        QTest::newRow("neither") << "nothing"
                                 << "nothing"
                                 << "";
        QTest::newRow("on PATH but not executable") << "dangling link"
                                                    << "not executable"
                                                    << "";
    }
    void compilerFoundBesideThenOnPath()
    {
        QFETCH(QString, beside);
        QFETCH(QString, onPath);
        QFETCH(QString, used);
        QString folder = m_work->filePath("program");
        if (beside == "compiler")
            folder = fakeCompiler("echo beside\nexit 0\n");
        QVERIFY(QDir().mkpath(folder + "/lib/rtl"));
        if (beside == "dangling link")
            QVERIFY(QFile::link(folder + "/gone", folder + "/lib/rtl/fpc"));
        const QString pathDir = m_work->filePath("path");
        if (onPath != "nothing") {
            QVERIFY(writeFileBytes(pathDir + "/fpc", "#!/bin/sh\necho path\nexit 0\n"));
            const auto mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther;
            QVERIFY(QFile::setPermissions(pathDir + "/fpc", onPath == "compiler" ? mode | QFile::ExeOwner : mode));
        }
        QVERIFY(QDir().mkpath(pathDir));
        const EnvironmentOverride path("PATH", QFile::encodeName(pathDir));
        m->setProgramFolder(folder);
        const QString source = m_work->filePath("found.pas");
        writeFileBytes(source, kHello);
        PageWindow *form = open(source);
        form->messageList()->messageLines()->add("old line");

        if (used.isEmpty()) {
            auto box = answerMessageBox(QMessageBox::Ok);
            QCOMPARE(compileAndWait(form), 3);
            QVERIFY(box->seen);
            QCOMPARE(box->title, QString("Korvane IDE"));
            QVERIFY2(box->text.startsWith("File \"./lib/rtl/fpc\" does not exist.\n"), qPrintable(box->text));
            // Both places, and how to get a compiler.
            QVERIFY2(box->text.contains(" " + folder + "/lib/rtl/fpc "), qPrintable(box->text));
            QVERIFY2(box->text.contains("fpc on PATH"), qPrintable(box->text));
            QVERIFY2(box->text.contains("sudo apt install fp-compiler"), qPrintable(box->text));
            QCOMPARE(messages(form), QStringList{"old line"});
            return;
        }
        const ModalAnswerer noBox(ModalAnswerer::clicking(QMessageBox::Ok));
        QCOMPARE(compileAndWait(form), 0);
        QCOMPARE(noBox.texts, QStringList());
        const QString compiler = used == "beside" ? folder + "/lib/rtl/fpc" : pathDir + "/fpc";
        const QStringList out = messages(form);
        QCOMPARE(out.first(), "Executing " + compiler + " " + kDefaultOptions + source);
        QVERIFY2(out.contains(used), qPrintable(out.join('\n')));
    }

    // The compiler runs while a copy is being stopped (the linker writes the
    // program as a new file beside the running one): the copy is asked to
    // end, or killed after the grace when it ignores that, and the compile
    // ends only once it is gone, with the program rebuilt. A program of the
    // same name in another folder runs on.
    void compileStopsTheRunningCopyOnly_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("ends when asked") << "lingers" << kLingers;
        QTest::newRow("ignores SIGTERM") << "stubborn" << kStubborn;
    }
    void compileStopsTheRunningCopyOnly()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, text);
        const QString source = m_work->filePath(name + ".pas");
        const QString target = m_work->filePath(name);
        QFile::remove(m_work->filePath("started.txt"));
        writeFileBytes(source, text);
        PageWindow *form = open(source);
        m_started << target;
        QCOMPARE(runAndWait(form, [&] { m->commands()->actRun->trigger(); }), 1);
        // Without a display the program runs alone, without a terminal.
        QCOMPARE(m->panelText(3), qEnvironmentVariableIsEmpty("DISPLAY")
                                      ? QString(name + "  running (no terminal was found)")
                                      : QString(name + "  running"));
        QVERIFY(waitForFile(m_work->filePath("started.txt")));
        QCOMPARE(copiesRunning(target), 1);
        struct stat old {};
        QCOMPARE(::stat(QFile::encodeName(target).constData(), &old), 0);

        const QString otherDir = m_work->filePath("other");
        QVERIFY(QDir().mkpath(otherDir));
        QFile::remove(otherDir + "/started.txt");
        QVERIFY(QFile::copy(target, otherDir + "/" + name));
        QProcess other;
        other.setWorkingDirectory(otherDir);
        other.start(otherDir + "/" + name, {});
        QVERIFY(other.waitForStarted());
        QVERIFY(waitForFile(otherDir + "/started.txt"));

        QCOMPARE(compileAndWait(form, [&] { m->commands()->actCompile->trigger(); }), 0);

        QCOMPARE(messages(form).last(), kSuccess + ": 0");
        QCOMPARE(copiesRunning(target), 0);
        struct stat rebuilt {};
        QCOMPARE(::stat(QFile::encodeName(target).constData(), &rebuilt), 0);
        // Rebuilt: written anew (its inode number may come back once free).
        QVERIFY(rebuilt.st_mtim.tv_sec != old.st_mtim.tv_sec || rebuilt.st_mtim.tv_nsec != old.st_mtim.tv_nsec);
        QCOMPARE(other.state(), QProcess::Running);
        QVERIFY(alive(other.processId()));
        other.kill();
        other.waitForFinished();
    }

    // Esc stops the compiler and everything it started, also helpers that
    // ignore SIGTERM or left its process group; the messages and the status
    // bar say the user stopped it, and no line is marked. Meanwhile the
    // messages show as they come, and the user's other input waits: keys,
    // clicks and shortcuts change nothing.
    void escStopsAHungCompiler()
    {
        const QString pids = m_work->filePath("pids");
        m->setProgramFolder(fakeCompiler(hungCompiler(pids)));
        const QString source = m_work->filePath("hang.pas");
        writeFileBytes(source, kHello);
        PageWindow *form = open(source);
        const QString text = form->editor()->text();
        const BufferCoord caret = form->editor()->caretPosition();
        QWidget *area = form->editor()->textArea();
        int shownWhileRunning = -1;
        QElapsedTimer clock;
        whenStarted(pids, area, [&] {
            shownWhileRunning = form->messageList()->model()->rowCount();
            QTest::keyClick(area, Qt::Key_Z);
            QTest::keyClick(area, Qt::Key_N, Qt::ControlModifier); // File > New
            QTest::mouseClick(area, Qt::LeftButton, Qt::NoModifier, QPoint(area->width() / 2, area->height() / 2));
            QVERIFY(form->isBuilding());
            clock.start();
            QTest::keyClick(area, Qt::Key_Escape);
        });

        const int code = compileAndWait(form, [&] { QTest::keyClick(area, Qt::Key_F9); });
        qInfo("Esc to the end of the compile: %lld ms", clock.elapsed());

        QCOMPARE(code, 2);
        QCOMPARE(shownWhileRunning, 2); // "Executing ..." and the compiler's line
        const QStringList out = messages(form);
        QVERIFY(out.contains("Compiling " + source));
        QCOMPARE(out.last(), QStringLiteral("Compilation stopped by user"));
        QCOMPARE(out.filter("Compilation").size(), 1);
        QCOMPARE(m->panelText(3), QStringLiteral("Compilation stopped by user"));
        QVERIFY(form->messagePanel()->isVisible());
        // Gone when the command ends: no waiting for stragglers.
        for (const QByteArray &id : readFileBytes(pids).simplified().split(' '))
            QVERIFY2(!alive(id.toLongLong()), id.constData());
        settle();
        QCOMPARE(form->editor()->text(), text);
        QCOMPARE(form->editor()->caretPosition(), caret);
        QVERIFY(!form->editor()->hasSelection());
        QCOMPARE(m->pageManager()->pageCount(), 1);
        // The input is the user's again.
        pressKey(area, Qt::Key_Z);
        QCOMPARE(form->editor()->text().size(), text.size() + 1);
    }

    // A request to quit while the compiler hangs (the window's close button,
    // or SIGTERM) stops the compile as Esc does, then the program closes as
    // usual: at once when nothing is unsaved, else with its save questions,
    // which may still keep it running.
    void quitDuringACompile_data()
    {
        QTest::addColumn<bool>("bySignal");
        QTest::addColumn<bool>("unsaved");
        QTest::newRow("close button, all saved") << false << false;
        QTest::newRow("close button, a page unsaved") << false << true;
        QTest::newRow("SIGTERM, all saved") << true << false;
        QTest::newRow("SIGTERM, a page unsaved") << true << true;
    }
    void quitDuringACompile()
    {
        QFETCH(bool, bySignal);
        QFETCH(bool, unsaved);
        const QString pids = m_work->filePath("pids");
        m->setProgramFolder(fakeCompiler(hungCompiler(pids)));
        if (unsaved) {
            m->actFileNew->trigger();
            settle();
            QTest::keyClicks(ProgramFixture::activePageWindow()->editor()->textArea(), "unsaved");
        }
        const QString source = m_work->filePath("hang.pas");
        writeFileBytes(source, kHello);
        PageWindow *form = open(source);
        SignalQuit quitOnSignal(m);
        whenStarted(pids, m, [&] {
            if (bySignal)
                ::kill(::getpid(), SIGTERM);
            else
                closeButton(m);
        });
        const auto compile = [&] {
            const int code = compileAndWait(form, [&] { QTest::keyClick(form->editor()->textArea(), Qt::Key_F9); });
            QCOMPARE(messages(form).last(), QStringLiteral("Compilation stopped by user"));
            QCOMPARE(code, 2);
            for (const QByteArray &id : readFileBytes(pids).simplified().split(' '))
                QVERIFY2(!alive(id.toLongLong()), id.constData());
        };
        if (!unsaved) {
            const ModalAnswerer anyBox(ModalAnswerer::clicking(QMessageBox::Cancel));
            compile();
            QTRY_VERIFY_WITH_TIMEOUT(!m->isVisible(), 5000);
            QCOMPARE(anyBox.texts, QStringList());
            return;
        }
        // The untitled page's question: Cancel keeps the program.
        const auto question = answerMessageBox(QMessageBox::Cancel);
        compile();
        QTRY_VERIFY_WITH_TIMEOUT(question->seen, 5000);
        settle();
        QVERIFY(question->text.contains("Untitled1"));
        QVERIFY(m->isVisible());
        QCOMPARE(m->pageManager()->pageCount(), 2);
        // Asked again, the answer No lets the program close.
        const auto again = answerMessageBox(QMessageBox::No);
        m->actFileExit->trigger();
        QVERIFY(again->seen);
        settle();
        QVERIFY(!m->isVisible());
    }

    // The program the compiler would write must not be the source itself
    // (a name without an extension) nor the running IDE: the compile is
    // refused with a message, and the page and the file stay as they were.
    void compileRefusesToOverwriteTheSourceOrTheIde_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("no extension") << QStringLiteral("hello");
        QTest::newRow("only an extension") << QStringLiteral(".pas");
        QTest::newRow("the IDE itself") << QString();
    }
    void compileRefusesToOverwriteTheSourceOrTheIde()
    {
        QFETCH(QString, name);
        // The IDE here is the test program; its source would lie beside it.
        const QString source =
            name.isEmpty() ? QCoreApplication::applicationFilePath() + ".pas" : m_work->filePath(name);
        const auto removeSource = qScopeGuard([&] {
            if (name.isEmpty())
                QFile::remove(source);
        });
        writeFileBytes(source, kHello);
        PageWindow *form = open(source);
        const QString text = form->editor()->text();
        form->saveExecute(); // as the compile's save does: the file holds the page
        const QByteArray saved = readFileBytes(source);
        const QByteArray ide = readFileBytes(QCoreApplication::applicationFilePath());
        const auto box = answerMessageBox(QMessageBox::Ok);
        QCOMPARE(compileAndWait(form), 2);
        QVERIFY(box->seen);
        QVERIFY(box->text.contains("was not compiled"));
        QCOMPARE(readFileBytes(source), saved);
        QCOMPARE(readFileBytes(QCoreApplication::applicationFilePath()), ide);
        QCOMPARE(form->editor()->text(), text);
        QVERIFY(!form->editor()->isModified());
    }

    // Ten million lines flow into the window and every one is kept.
    void tenMillionLines()
    {
        m->setProgramFolder(fakeCompiler("seq 1 10000000\nexit 0\n"));
        const QString source = m_work->filePath("many.pas");
        writeFileBytes(source, kHello);
        PageWindow *form = open(source);

        QCOMPARE(compileAndWait(form), 0);

        const MessageModel *lines = form->messageList()->messageLines();
        const int printed = 10000000;
        // "Executing ...", the lines, the empty entry, the diagnostic, the result.
        QCOMPARE(lines->count(), printed + 4);
        QCOMPARE(form->messageList()->model()->rowCount(), lines->count());
        const OutputLines &all = lines->lines();
        int wrong = 0;
        for (int row = 1; row <= printed; ++row)
            wrong += all.bytes(row) != QByteArray::number(row);
        QCOMPARE(wrong, 0);
        QCOMPARE(lines->lineText(printed + 3), kSuccess + ": 0");

        // The end of the list is reachable and paints.
        MessageList *list = form->messageList();
        form->setConsoleView(true);
        settle();
        list->setCurrentIndex(list->model()->index(printed, 0));
        settle();
        QVERIFY(list->viewport()->rect().intersects(list->visualRect(list->currentIndex())));
        QCOMPARE(list->indexAt(list->visualRect(list->currentIndex()).center()).row(), printed);
    }

    // A 10 MB line shows cut, with a mark; its whole text stays for copying
    // and for finding the error line.
    void tenMegabyteLine()
    {
        m->setProgramFolder(fakeCompiler("echo first\nprintf 'p.pas(3,1) Error: '\n"
                                         "head -c 10000000 /dev/zero | tr '\\0' x\necho\nexit 1\n"));
        const QString source = m_work->filePath("p.pas");
        writeFileBytes(source, "line3\nline4\nline5\nline6\n");
        PageWindow *form = open(source);

        QCOMPARE(compileAndWait(form), 1);

        const QString full = "p.pas(3,1) Error: " + QString(10000000, QLatin1Char('x'));
        const MessageModel *lines = form->messageList()->messageLines();
        QCOMPARE(lines->lineText(1), QStringLiteral("first"));
        QCOMPARE(lines->lineText(2), full);
        const QString shown = lines->data(lines->index(2), Qt::DisplayRole).toString();
        QVERIFY2(shown.size() < 2 * MessageModel::kShownCharacters, qPrintable(shown.right(40)));
        QVERIFY(shown.startsWith(full.left(MessageModel::kShownCharacters)));
        QVERIFY2(shown.contains(QChar(0x2026)) && shown.endsWith(QStringLiteral("[10000018 bytes]")),
                 qPrintable(shown.right(40)));
        QCOMPARE(lines->data(lines->index(1), Qt::DisplayRole).toString(), QStringLiteral("first"));
        // The error line came from the long message.
        QCOMPARE(form->editor()->caretPosition().line, 3);
        QCOMPARE(form->editor()->errorLine()->line(), 3);

        // The window shows the row, and Ctrl+C there copies all of it.
        MessageList *list = form->messageList();
        QVERIFY(list->isVisible());
        list->setFocus();
        list->setCurrentIndex(lines->index(2));
        settle();
        QApplication::clipboard()->clear();
        pressKey(list, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), full);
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

    // A compiler that never ends: it prints its line, starts a helper in its
    // process group and one in a session of its own, both deaf to SIGTERM,
    // writes the three pids to `pids` and waits. Asked for its version or
    // binary (as the explanations ask it) it fails at once.
    static QByteArray hungCompiler(const QString &pids)
    {
        return "case \"$1\" in -i* | -P*) exit 1;; esac\ntrap '' TERM\nfor a; do :; done\necho \"Compiling $a\"\nsleep "
               "60 &\na=$!\nsetsid sleep 60 &\n"
               "echo $$ $a $! > '"
               + QFile::encodeName(pids) + "'\nwait\n";
    }

    // The window manager's close request, as the platform delivers it: a
    // spontaneous close event to the window's platform window.
    static void closeButton(QWidget *window)
    {
        QCloseEvent close;
        QSpontaneKeyEvent::setSpontaneous(&close);
        QCoreApplication::instance()->notify(window->windowHandle(), &close);
    }

    // Runs `action` once the hung compiler has written its pids.
    static void whenStarted(const QString &pids, QObject *context, std::function<void()> action)
    {
        auto *poll = new QTimer(context);
        QObject::connect(poll, &QTimer::timeout, context, [=] {
            if (readFileBytes(pids).simplified().split(' ').size() < 3)
                return;
            poll->deleteLater();
            poll->stop();
            action();
        });
        poll->start(50);
    }

    // A program folder whose compiler is a shell script; answers the folder.
    QString fakeCompiler(const QByteArray &script, const QByteArray &firstLine = "#!/bin/sh\n")
    {
        const QString folder = m_work->filePath("fake");
        const QString path = folder + "/lib/rtl/fpc";
        QDir().mkpath(folder + "/lib/rtl");
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write %s", qPrintable(path));
        f.write(firstLine + script);
        f.close();
        f.setPermissions(f.permissions() | QFile::ExeOwner);
        return folder;
    }

    QTemporaryDir m_shared;
    std::unique_ptr<QTemporaryDir> m_work;
    QString m_compilerFolder;
    QByteArray m_noTerminalPath;
    std::unique_ptr<EnvironmentOverride> m_path;
    QStringList m_started;
    ProgramFixture m_program;
    MainWindow *m = nullptr;
};

QTEST_MAIN(TestCompile)
#include "test_compile.moc"
