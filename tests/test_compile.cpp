// Compile (F9) and Run (Ctrl+F9) through the real main window and page
// window: the real Free Pascal compiler for what the user sees, small
// stand-in compiler scripts for the messages and stops the real one cannot
// be made to give on demand.
#include "ProgramFixture.h"
#include "TestSupport.h"

#include "process/ProcessControl.h"
#include "pages/MessageList.h"
#include "pages/PageDocument.h"
#include "pages/CommandModule.h"
#include "pages/PageWindow.h"
#include "pages/PageInterfaces.h"
#include "platform/EditorControl.h"
#include "shell/Workbench.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <climits>
#include <csignal>
#include <memory>

#include <unistd.h>

namespace {
const QString kSuccess = QStringLiteral("Compilation completed successfully");

QStringList messages(PageWindow *form) { return form->Output->Items()->Lines(); }

// True while the process exists and is no zombie.
bool alive(qint64 pid)
{
    const QByteArray stat = ReadFileBytes(QStringLiteral("/proc/%1/stat").arg(pid));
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

class PathOverride {
public:
    explicit PathOverride(const QByteArray &path) : fSaved(qgetenv("PATH")) { qputenv("PATH", path); }
    ~PathOverride() { qputenv("PATH", fSaved); }
    PathOverride(const PathOverride &) = delete;
    PathOverride &operator=(const PathOverride &) = delete;

private:
    QByteArray fSaved;
};

// Pascal sources. The page puts two banner lines on top when it loads a
// file, and the compile saves them, so a source's line n is line n + 2 of
// what the compiler reads.
const QByteArray kHello("program hello;\nbegin\n  writeln('hello');\nend.\n");
const QByteArray kUndeclared("begin\n  x := 1;\nend.\n"); // line 4, column 3
const QByteArray kMissingUnit("uses nosuchunit;\nbegin\nend.\n"); // line 3, column 6
const QByteArray kWritesMark("var f: text;\nbegin\n  assign(f, 'ran.txt');\n  rewrite(f);\n"
                             "  writeln(f, 'ran');\n  close(f);\nend.\n");
const QByteArray kLingers("uses sysutils;\nvar f: text;\nbegin\n  assign(f, 'started.txt');\n"
                          "  rewrite(f);\n  close(f);\n  sleep(60000);\nend.\n");

} // namespace

class TestCompile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(fShared.isValid());
        // The build links the compiler below its own folder; a test target
        // built alone may not have it yet.
        fCompilerFolder = BuildDir();
        if (!QFileInfo(fCompilerFolder + "/lib/rtl/fpc").isFile()) {
            const QString fpc = QStandardPaths::findExecutable(QStringLiteral("fpc"));
            if (fpc.isEmpty())
                QSKIP("no Free Pascal compiler");
            fCompilerFolder = fShared.filePath(QStringLiteral("program"));
            QVERIFY(QDir().mkpath(fCompilerFolder + "/lib/rtl"));
            QVERIFY(QFile::link(fpc, fCompilerFolder + "/lib/rtl/fpc"));
        }
        fNoTerminalPath = pathWithoutTerminals(fShared.filePath(QStringLiteral("bin")));
        // A terminal cannot open without a display: start programs alone then.
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            fPath = std::make_unique<PathOverride>(fNoTerminalPath);
    }
    void cleanupTestCase() { fPath.reset(); }

    void init()
    {
        fWork = std::make_unique<QTemporaryDir>();
        QVERIFY(fWork->isValid());
        QDir::setCurrent(fWork->path());
        m = fProgram.Start();
        m->glPATH = fCompilerFolder;
    }
    void cleanup()
    {
        for (const QString &target : fStarted)
            StopRunningCopies(target);
        fStarted.clear();
        fProgram.Stop();
        QDir::setCurrent(fShared.path());
        fWork.reset();
    }

    void f9CompilesAndReportsSuccess()
    {
        const QString folder = fWork->filePath("src");
        const QString source = folder + "/hello.pas";
        WriteFileBytes(source, kHello);
        PageWindow *form = open(source);
        QVERIFY(!form->SynEditor->Modified()); // the banner is no change
        QVERIFY(form->SynEditor->TextArea()->hasFocus());

        QTest::keyClick(form->SynEditor->TextArea(), Qt::Key_F9);

        // Checked before any idle update empties the panel.
        QCOMPARE(m->PanelText(3), kSuccess);
        const QStringList out = messages(form);
        QVERIFY2(out.size() >= 5, qPrintable(out.join('\n')));
        QCOMPARE(out.first(), "Executing " + fCompilerFolder + "/lib/rtl/fpc " + source);
        QVERIFY(out.contains("Compiling " + source));
        for (int i = 1; i < out.size() - 3; ++i)
            QVERIFY2(!out.at(i).isEmpty(), qPrintable(out.join('\n')));
        QCOMPARE(out.at(out.size() - 3), QString());
        QVERIFY2(QRegularExpression("^Debug: \\(readcount = \\d+\\), ExecTime = \\d+[.,]\\d{3} ms$")
                     .match(out.at(out.size() - 2))
                     .hasMatch(),
                 qPrintable(out.at(out.size() - 2)));
        QCOMPARE(out.last(), kSuccess + ": 0");
        QCOMPARE(form->Output->model()->rowCount(), out.size()); // the window shows them all

        // Saved first although unchanged: the banner reached the disk.
        QVERIFY(ReadFileBytes(source).startsWith("// Korvane IDE ver. 1.0\n// ---"));
        QVERIFY(!form->SynEditor->Modified());
        QVERIFY(QFileInfo(folder + "/hello").isExecutable());
        QCOMPARE(QDir::currentPath(), folder);
        QCOMPARE(form->fEditor->fFileDir, folder);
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
        const QString path = fWork->filePath("bad.pas");
        WriteFileBytes(path, source);
        PageWindow *form = open(path);
        form->fEditor->SetConsoleView(false);
        m->SetPanelText(3, "before");

        gCommandModule->actCompile->trigger();

        const QStringList out = messages(form);
        QCOMPARE(out.last(), QString("Compilation failed: 1"));
        QVERIFY2(out.join('\n').contains(QStringLiteral("bad.pas(%1,").arg(line)), qPrintable(out.join('\n')));
        EditorControl *ed = form->SynEditor;
        QCOMPARE(ed->SelectedColorBackground(), QColor(255, 0, 0));
        QCOMPARE(ed->CaretXY(), (BufferCoord{1, line}));
        QCOMPARE(ed->SelText(), ed->Line(line - 1));
        QVERIFY(!ed->SelText().isEmpty());
        // The messages show at once, not only at the next resize.
        QVERIFY(form->fEditor->GetConsoleView());
        QVERIFY(form->Panel2->isVisible());
        QCOMPARE(m->PanelText(3), QString("before"));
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
        QTest::newRow("the smaller of error and fatal")
            << QByteArray("p.pas(9,1) Error: a\np.pas(3,1) Fatal: b\n") << 1 << 3;
        QTest::newRow("beyond the text: the last line") << QByteArray("p.pas(99,1) Error: a\n") << 7 << -1;
    }
    void messagesChooseTheLine()
    {
        QFETCH(QByteArray, printed);
        QFETCH(int, code);
        QFETCH(int, line);
        m->glPATH = fakeCompiler("cat <<'EOF'\n" + printed + "EOF\nexit " + QByteArray::number(code) + "\n");
        const QString path = fWork->filePath("p.pas");
        QByteArray text;
        for (int i = 3; i <= 14; ++i)
            text += "line" + QByteArray::number(i) + "\n";
        WriteFileBytes(path, text);
        PageWindow *form = open(path);

        QCOMPARE(form->fEditor->CompileExecute(), code);

        EditorControl *ed = form->SynEditor;
        const int expected = line < 0 ? ed->LineCount() : line;
        QCOMPARE(messages(form).last(), QStringLiteral("Compilation failed: %1").arg(code));
        QCOMPARE(ed->SelectedColorBackground(), QColor(255, 0, 0));
        QCOMPARE(ed->CaretXY().Line, expected);
        QCOMPARE(ed->SelText(), ed->Line(expected - 1));
    }

    void findErrorLine_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("line");
        QTest::newRow("name(12,5) Error:") << QStringList{"Compiling x", "name.pas(12,5) Error: y"} << 12;
        QTest::newRow("blank and sign") << QStringList{"name( -3,5) Error: y"} << -3;
        QTest::newRow("'(' in a folder before the file")
            << QStringList{"/home/a(b)/name.pas(12,5) Error: y"} << -1;
        QTest::newRow("',' in a folder name") << QStringList{"/home/a,b/name.pas(12,5) Error: y"} << -1;
        QTest::newRow("name(12) only") << QStringList{"name.pas(12) Error: y"} << -1;
        QTest::newRow("no position") << QStringList{"Error: y"} << -1;
        QTest::newRow("first holder decides") << QStringList{"Error: y", "name.pas(4,1) Error: z"} << -1;
        QTest::newRow("case matters") << QStringList{"name.pas(4,1) error: z"} << -1;
        QTest::newRow("none") << QStringList{} << -1;
    }
    void findErrorLine()
    {
        QFETCH(QStringList, entries);
        QFETCH(int, line);
        QCOMPARE(FindErrorLine(entries, QStringLiteral("Error:")), line);
    }

    void runStartsTheProgram_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("terminal"); // as set up: in a terminal when there is one
        QTest::newRow("plain folder") << QString("plain") << true;
        QTest::newRow("awkward folder") << QString("my dir (a,b) $(x)") << true;
        QTest::newRow("awkward folder, no terminal") << QString("my dir (a,b) $(x)") << false;
    }
    void runStartsTheProgram()
    {
        QFETCH(QString, folder);
        QFETCH(bool, terminal);
        std::unique_ptr<PathOverride> alone;
        if (!terminal)
            alone = std::make_unique<PathOverride>(fNoTerminalPath);
        const QString dir = fWork->filePath(folder);
        const QString source = dir + "/mark.pas";
        WriteFileBytes(source, kWritesMark);
        PageWindow *form = open(source);
        fStarted << dir + "/mark";

        QTest::keyClick(form->SynEditor->TextArea(), Qt::Key_F9, Qt::ControlModifier);

        QCOMPARE(m->PanelText(3), QString("mark  works OK"));
        QVERIFY(messages(form).isEmpty());
        QCOMPARE(form->Output->model()->rowCount(), 0);
        // The program ran in its own folder.
        QVERIFY(waitForFile(dir + "/ran.txt"));
        QCOMPARE(ReadFileBytes(dir + "/ran.txt"), QByteArray("ran\n"));
    }

    void runAfterAFailedCompileStartsNothing()
    {
        const QString source = fWork->filePath("mark.pas");
        WriteFileBytes(source, kWritesMark);
        PageWindow *form = open(source);
        QCOMPARE(form->fEditor->CompileExecute(), 0); // an older program lies there
        form->SynEditor->SetText(form->SynEditor->Text().replace("close(f);", "close(f);\n  y := 2;"));
        m->SetPanelText(3, "before");

        gCommandModule->actRun->trigger();

        QCOMPARE(m->PanelText(3), QString("before"));
        QCOMPARE(messages(form).last(), QString("Compilation failed: 1"));
        QCOMPARE(form->SynEditor->SelectedColorBackground(), QColor(255, 0, 0));
        QVERIFY(form->SynEditor->SelText().contains("y := 2;"));
        QTest::qWait(300);
        QVERIFY(!QFile::exists(fWork->filePath("ran.txt")));
    }

    void runWithoutBuiltProgram()
    {
        // The compiler succeeds but builds nothing; the program's name drops
        // only the last extension.
        m->glPATH = fakeCompiler("echo done\nexit 0\n");
        const QString source = fWork->filePath("my.prog.pas");
        WriteFileBytes(source, "begin end.\n");
        PageWindow *form = open(source);

        QCOMPARE(form->fEditor->RunExecute(), 1);

        QCOMPARE(m->PanelText(3), QString("my.prog  can not be execute, sorry"));
        QVERIFY(messages(form).isEmpty());
    }

    void compileStopsEarly()
    {
        const QString source = fWork->filePath("early.pas");
        WriteFileBytes(source, kHello);
        PageWindow *form = open(source);
        form->Output->Items()->Add("old line");

        // No compiler below the program folder.
        m->glPATH = fWork->filePath("empty");
        auto box = AnswerMessageBox(QMessageBox::Ok);
        QCOMPARE(form->fEditor->CompileExecute(), 3);
        QVERIFY(box->seen);
        QCOMPARE(box->text, QString("File \"./lib/rtl/fpc\" does not exist."));
        QCOMPARE(box->title, QString("Korvane IDE"));
        QCOMPARE(messages(form), QStringList{"old line"});

        // A compiler that cannot be started: only the line naming it stays.
        m->glPATH = fakeCompiler("", "#!/nonexistent/interpreter\n");
        QCOMPARE(form->fEditor->CompileExecute(), 2);
        QCOMPARE(messages(form), QStringList{"Executing " + m->glPATH + "/lib/rtl/fpc " + source});

        // An untitled page whose Save As is cancelled: nothing to compile,
        // and the text stays marked as unsaved.
        m->glPATH = fCompilerFolder;
        m->actFileNew->trigger();
        Settle();
        PageWindow *untitled = ProgramFixture::ActiveForm();
        QVERIFY(untitled && untitled != form);
        QTest::keyClicks(untitled->SynEditor->TextArea(), "begin end.");
        untitled->Output->Items()->Add("old line");
        auto dialog = AnswerFileDialog(QString());
        QCOMPARE(untitled->fEditor->CompileExecute(), 2);
        QVERIFY(*dialog);
        QVERIFY(untitled->SynEditor->Modified());
        QCOMPARE(messages(untitled), QStringList{"old line"});
    }

    void compileStopsTheRunningCopyOnly()
    {
        const QString source = fWork->filePath("lingers.pas");
        const QString target = fWork->filePath("lingers");
        WriteFileBytes(source, kLingers);
        PageWindow *form = open(source);
        fStarted << target;
        gCommandModule->actRun->trigger();
        QCOMPARE(m->PanelText(3), QString("lingers  works OK"));
        QVERIFY(waitForFile(fWork->filePath("started.txt")));
        QCOMPARE(copiesRunning(target), 1);

        // A program of the same name in another folder.
        const QString otherDir = fWork->filePath("other");
        QVERIFY(QDir().mkpath(otherDir));
        QVERIFY(QFile::copy(target, otherDir + "/lingers"));
        QProcess other;
        other.setWorkingDirectory(otherDir);
        other.start(otherDir + "/lingers", {});
        QVERIFY(other.waitForStarted());
        QVERIFY(waitForFile(otherDir + "/started.txt"));

        gCommandModule->actCompile->trigger();

        QCOMPARE(messages(form).last(), kSuccess + ": 0");
        QCOMPARE(copiesRunning(target), 0);
        QCOMPARE(other.state(), QProcess::Running);
        QVERIFY(alive(other.processId()));
        other.kill();
        other.waitForFinished();
    }

    void escStopsAHungCompiler()
    {
        const QString pids = fWork->filePath("pids");
        m->glPATH = fakeCompiler("echo \"Compiling $1\"\nsleep 60 &\necho $$ $! > '" + QFile::encodeName(pids)
                                 + "'\nwait\n");
        const QString source = fWork->filePath("hang.pas");
        WriteFileBytes(source, kHello);
        PageWindow *form = open(source);
        const QString text = form->SynEditor->Text();
        QWidget *area = form->SynEditor->TextArea();
        int shownWhileRunning = -1;
        // Other keys wait while the compiler runs; Esc stops it.
        QTimer::singleShot(200, area, [area] {
            QCoreApplication::postEvent(area, new QKeyEvent(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, "z"));
        });
        QTimer::singleShot(400, area, [&] {
            shownWhileRunning = form->Output->model()->rowCount();
            QCoreApplication::postEvent(area, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        });

        const int code = form->fEditor->CompileExecute();

        QCOMPARE(code, 128 + SIGKILL);
        QCOMPARE(shownWhileRunning, 2); // "Executing ..." and the compiler's line
        const QStringList out = messages(form);
        QVERIFY(out.contains("Compiling " + source));
        QCOMPARE(out.last(), QStringLiteral("Compilation failed: %1").arg(128 + SIGKILL));
        QVERIFY(form->Panel2->isVisible());
        const QList<QByteArray> ids = ReadFileBytes(pids).simplified().split(' ');
        QCOMPARE(ids.size(), 2);
        for (const QByteArray &id : ids)
            QVERIFY2(QTest::qWaitFor([&] { return !alive(id.toLongLong()); }, 5000), id.constData());
        Settle();
        QCOMPARE(form->SynEditor->Text(), text);
    }

private:
    PageWindow *open(const QString &path)
    {
        m->OpenFileInPage(path);
        Settle();
        PageWindow *form = ProgramFixture::ActiveForm();
        if (!form || form->fEditor->fFileName != path)
            qFatal("page for %s not opened", qPrintable(path));
        return form;
    }

    // A program folder whose compiler is a shell script; answers the folder.
    QString fakeCompiler(const QByteArray &script, const QByteArray &firstLine = "#!/bin/sh\n")
    {
        const QString folder = fWork->filePath("fake");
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

    QTemporaryDir fShared;
    std::unique_ptr<QTemporaryDir> fWork;
    QString fCompilerFolder;
    QByteArray fNoTerminalPath;
    std::unique_ptr<PathOverride> fPath;
    QStringList fStarted;
    ProgramFixture fProgram;
    Workbench *m = nullptr;
};

QTEST_MAIN(TestCompile)
#include "test_compile.moc"
