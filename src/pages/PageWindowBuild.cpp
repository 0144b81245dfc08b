// Compile and Run of the page window.
#include "process/ConsoleRunner.h"
#include "process/ProgramLauncher.h"
#include "process/ProcessControl.h"
#include "platform/UserInputBlocker.h"
#include "pages/MessageList.h"
#include "pages/PageDocument.h"
#include "pages/PageWindow.h"
#include "platform/Errors.h"
#include "shell/Workbench.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QThread>

namespace {
QString programFolder()
{
    return gWorkbench ? gWorkbench->glPATH : QCoreApplication::applicationDirPath();
}

// Running copies of a program are stopped only when it is built from a
// source on disk, and never when it is this program itself: a page named
// after some other program must not end that program's processes.
bool mayStopCopiesOf(const QString &source, const QString &target)
{
    if (target == source || !QFileInfo(source).isFile())
        return false;
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    const QString built = QFileInfo(target).canonicalFilePath();
    return built.isEmpty() || built != self;
}

void setMessagePanel(const QString &text)
{
    if (gWorkbench)
        gWorkbench->SetPanelText(3, text);
}

// Announces new output lines to the message window.
struct LiveOutput {
    MessageLines *items;
    int shown;
    void operator()()
    {
        items->LinesChanged(shown);
        shown = items->Count();
    }
};

// Polled about every 50 ms for the whole run, also while the compiler prints
// nothing: the windows repaint and an Esc press reaches the blocker.
struct StopPoll {
    const UserInputBlocker *blocker;
    bool operator()() const
    {
        QCoreApplication::processEvents();
        return blocker->StopRequested();
    }
};
} // namespace

// The line number of the first entry holding the marker, from a message of
// the form name(line,column) marker; -1 when there is none.
int FindErrorLine(const QStringList &AList, const QString &AMarker)
{
    for (const QString &entry : AList) {
        if (!entry.contains(AMarker))
            continue;
        QString s = entry;
        const int paren = int(s.indexOf(QLatin1Char('('))) + 1; // from 1; 0 when absent
        const int comma = int(s.indexOf(QLatin1Char(','))) + 1;
        if (comma > 0)
            s.truncate(comma - 1);
        // What follows the "(": nothing when it lay in the part cut away.
        s = s.mid(paren);
        // An integer: leading blanks and a sign allowed, nothing after the digits.
        int i = 0;
        while (i < s.size() && s.at(i) == QLatin1Char(' '))
            ++i;
        bool ok = false;
        const int line = s.mid(i).toInt(&ok);
        const bool clean = ok && !s.mid(i).contains(QLatin1Char(' '));
        return clean ? line : -1;
    }
    return -1;
}

int PageWindow::CompileSource()
{
    if (!fEditor)
        AssertionFailure("frmEditor", __LINE__);
    const QString compiler = programFolder() + QStringLiteral("/lib/rtl/fpc");
    if (!QFileInfo(compiler).isFile()) {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Korvane IDE"),
                        QStringLiteral("File \"./lib/rtl/fpc\" does not exist."), QMessageBox::Ok, window());
        box.exec();
        return 3;
    }
    MessageLines *items = Output->Items();
    try {
        // The modified flag stays as the save left it: a page whose save
        // failed or was cancelled must still ask before it closes.
        const QString file = fEditor->fFileName;
        const QString folder = QFileInfo(file).absolutePath();
        if (file.isEmpty() || !QDir::setCurrent(folder))
            return 2;
        fEditor->fFileDir = folder;
        const QString target = TargetProgramPath(file);
        if (mayStopCopiesOf(file, target))
            StopRunningCopies(target);

        items->Clear();
        items->Add(QStringLiteral("Executing ") + compiler + QLatin1Char(' ') + file);
        UserInputBlocker blocker;
        LiveOutput live{items, items->Count()};
        const quint32 code = RunConsoleApp(compiler, {file}, &items->Lines(), live, StopPoll{&blocker});
        live();
        if (code == 0) {
            items->Add(QString::asprintf("Compilation completed successfully: %d", 0));
            setMessagePanel(QStringLiteral("Compilation completed successfully"));
            QCoreApplication::processEvents();
            return 0;
        }
        items->Add(QString::asprintf("Compilation failed: %d", int(code)));
        if (fEditor && fEditor->fForm) {
            // The messages are shown at once, not only at the next resize.
            fEditor->SetConsoleView(true);
            const int E = FindErrorLine(items->Lines(), QStringLiteral("Error:"));
            const int F = FindErrorLine(items->Lines(), QStringLiteral("Fatal:"));
            int line = 0;
            if (E < 0)
                line = F < 0 ? 0 : F;
            else
                line = F < 0 ? E : std::min(E, F);
            fEditor->ShowErrorLine(line);
        }
        return int(code);
    } catch (...) {
        return 2;
    }
}

bool PageWindow::RunProgram()
{
    if (!fEditor)
        AssertionFailure("frmEditor", __LINE__);
    const QString file = fEditor->GetFileName();
    try {
        setMessagePanel(QStringLiteral("Execute test ..., pleae wait"));
        const bool started = fEditor->StartProgram(file);
        QThread::msleep(100);
        Output->Items()->Clear();
        setMessagePanel(fEditor->fExeName
                        + (started ? QStringLiteral("  works OK") : QStringLiteral("  can not be execute, sorry")));
        return true;
    } catch (...) {
        return false;
    }
}

bool PageDocument::StartProgram(const QString &AFileName)
{
    const QString target = TargetProgramPath(AFileName);
    const QFileInfo fi(target);
    if (mayStopCopiesOf(AFileName, target))
        StopRunningCopies(target);
    fExeName = fi.fileName();
    if (target == AFileName)
        return false; // a source without extension is not a program to start
    try {
        return ExecuteAndFindWindow(target, fi.absolutePath());
    } catch (...) {
        return false;
    }
}
