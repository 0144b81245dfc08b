// Compile and Run of the page: the jobs do the work, the page shows their
// messages and marks the error line; Next and Previous Message lead to the
// places the messages name.
#include "pages/MessageLines.h"
#include "pages/MessageList.h"
#include "pages/MessageNavigator.h"
#include "pages/PageHost.h"
#include "pages/PageWindow.h"
#include "pages/RunEndReporter.h"
#include "platform/Errors.h"
#include "platform/UserInputBlocker.h"
#include "process/BuildSink.h"
#include "process/CompileJob.h"
#include "process/CompilerLocation.h"
#include "process/ExplanationCatalogue.h"
#include "process/RunJob.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

namespace {
// The page's message window and the host's status text as a job sees them;
// during a compile, Esc (which the input blocker catches) stops the compiler.
class PageBuildSink final : public BuildSink {
public:
    PageBuildSink(MessageLines *lines, PageHost *host, const UserInputBlocker *blocker = nullptr)
        : m_lines(lines), m_host(host), m_blocker(blocker)
    {}

    void clearLines() override
    {
        m_lines->clear();
        m_shown = 0;
        for (const QString &note : m_notes)
            addLine(note);
    }
    // Lines that head the messages of the compile.
    void setNotes(const QStringList &notes) { m_notes = notes; }
    void addLine(const QString &line) override
    {
        m_lines->add(line);
        m_shown = m_lines->count();
    }
    OutputLines &lines() override { return m_lines->lines(); }
    void linesChanged() override
    {
        m_lines->notifyLinesChanged(m_shown);
        m_shown = m_lines->count();
    }
    void setStatusText(const QString &text) override
    {
        if (m_host)
            m_host->setStatusText(text);
    }
    // The windows repaint and an Esc press reaches the blocker.
    bool stopRequested() override
    {
        QCoreApplication::processEvents();
        return m_blocker && m_blocker->stopRequested();
    }

private:
    MessageLines *m_lines;
    PageHost *m_host;
    const UserInputBlocker *m_blocker;
    QStringList m_notes;
    int m_shown = 0;
};
} // namespace

QString PageWindow::programFolder() const
{
    return m_host ? m_host->programFolder() : QCoreApplication::applicationDirPath();
}

QString PageWindow::compilerPath() const { return findCompiler(programFolder()); }

// F9: the page is saved (a failed or cancelled save leaves it modified, and
// the compile then finds the file as it was), then compiled.
int PageWindow::compileExecute()
{
    m_savedForCompile = saveBeforeCompile();
    return compileSource();
}

int PageWindow::runExecute()
{
    const int r = compileExecute();
    if (r != 0)
        return r;
    return runProgram() ? 1 : 0;
}

int PageWindow::compileSource()
{
    // The modified flag stays as the save left it: a page whose save failed
    // or was cancelled must still ask before it closes.
    // The last run's end is no news after this compile, whose messages this
    // page shows (not those of another page's compile that led here).
    m_runEnd->forget();
    showMessagesOf(this);
    CompileJob job(m_fileName, compilerPath());
    if (ExplanationCatalogue *explanations = m_host ? m_host->explanations() : nullptr)
        explanations->useCompiler(compilerPath());
    int code;
    {
        // The user's other input waits until the compiler is done.
        const UserInputBlocker blocker;
        PageBuildSink sink(m_messageList->messageLines(), m_host, &blocker);
        sink.setNotes(m_savedForCompile);
        code = job.run(sink);
    }
    if (code == CompileJob::CompilerMissing) {
        // Names both places looked at and how a Debian user gets a compiler.
        const QString text =
            QStringLiteral("File \"./lib/rtl/fpc\" does not exist.\n\n"
                           "The Free Pascal compiler was looked for at %1 (below the program's folder) "
                           "and as fpc on PATH, and found in neither place.\n\n"
                           "On Debian, install it with:\n    sudo apt install fp-compiler")
                .arg(bundledCompilerPath(programFolder()));
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Korvane IDE"), text, QMessageBox::Ok, window());
        box.exec();
        return code;
    }
    if (!job.refusedTarget().isEmpty()) {
        // Nothing ran: the source and the IDE are as they were.
        const bool overSource =
            QFileInfo(job.refusedTarget()).absoluteFilePath() == QFileInfo(m_fileName).absoluteFilePath();
        const QString text =
            overSource ? QStringLiteral("\"%1\" was not compiled: the compiler would write the built program over "
                                        "the source file itself. Save the source under a name with an extension, "
                                        "such as .pas, and compile it again.")
                             .arg(m_fileName)
                       : QStringLiteral("\"%1\" was not compiled: the compiler would write the built program over "
                                        "\"%2\", the program now running. Save the source under another name or in "
                                        "another folder, and compile it again.")
                             .arg(m_fileName, job.refusedTarget());
        QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(), text, QMessageBox::Ok, window());
        box.setObjectName(QStringLiteral("compileRefusedBox"));
        box.exec();
        return code;
    }
    if (!job.folder().isEmpty())
        m_fileDir = job.folder();
    if (job.stopped()) {
        // The user's stop marks no line: the source holds no error.
        m_navigator->clear();
        setConsoleView(true);
        return code;
    }
    // The last compile's marks give way to this one's.
    if (job.finished())
        m_navigator->collect(job.folder());
    else if (!job.folder().isEmpty())
        m_navigator->clear();
    if (code == CompileJob::Succeeded) {
        QCoreApplication::processEvents();
        return code;
    }
    if (job.finished()) {
        // The messages are shown at once, not only at the next resize.
        setConsoleView(true);
        showFirstError();
    }
    return code;
}

bool PageWindow::runProgram()
{
    RunJob job(m_fileName);
    job.setReportFile(m_runEnd->startRun(m_fileName));
    PageBuildSink sink(m_messageList->messageLines(), m_host);
    const bool ran = job.run(sink);
    m_runEnd->runStarted();
    return ran;
}

bool PageWindow::messageStepAllowed() { return MessageNavigator::forPage(this) != nullptr; }

void PageWindow::nextMessageExecute()
{
    if (MessageNavigator *navigator = MessageNavigator::forPage(this))
        navigator->step(false);
}

void PageWindow::prevMessageExecute()
{
    if (MessageNavigator *navigator = MessageNavigator::forPage(this))
        navigator->step(true);
}
