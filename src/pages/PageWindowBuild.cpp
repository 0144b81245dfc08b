// Compile and Run of the page window: the jobs do the work, the window
// shows their messages and marks the error line.
#include "pages/MessageLines.h"
#include "pages/MessageList.h"
#include "pages/PageDocument.h"
#include "pages/PageHost.h"
#include "pages/PageWindow.h"
#include "platform/Errors.h"
#include "platform/UserInputBlocker.h"
#include "process/BuildSink.h"
#include "process/CompileJob.h"
#include "process/RunJob.h"

#include <QCoreApplication>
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
    }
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
    int m_shown = 0;
};
} // namespace

QString PageWindow::compilerPath() const
{
    const QString folder = m_host ? m_host->programFolder() : QCoreApplication::applicationDirPath();
    return folder + QStringLiteral("/lib/rtl/fpc");
}

int PageWindow::compileSource()
{
    if (!m_document)
        assertionFailure("frmEditor", __LINE__);
    // The modified flag stays as the save left it: a page whose save failed
    // or was cancelled must still ask before it closes.
    CompileJob job(m_document->fileName(), compilerPath());
    int code;
    {
        // The user's other input waits until the compiler is done.
        const UserInputBlocker blocker;
        PageBuildSink sink(m_messageList->messageLines(), m_host, &blocker);
        code = job.run(sink);
    }
    if (code == CompileJob::CompilerMissing) {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Korvane IDE"),
                        QStringLiteral("File \"./lib/rtl/fpc\" does not exist."), QMessageBox::Ok, window());
        box.exec();
        return code;
    }
    if (!job.folder().isEmpty() && m_document)
        m_document->setFileDir(job.folder());
    if (code == CompileJob::Succeeded) {
        QCoreApplication::processEvents();
        return code;
    }
    if (job.finished() && m_document && m_document->window()) {
        // The messages are shown at once, not only at the next resize.
        m_document->setConsoleView(true);
        m_document->showErrorLine(job.errorLine());
    }
    return code;
}

bool PageWindow::runProgram()
{
    if (!m_document)
        assertionFailure("frmEditor", __LINE__);
    RunJob job(m_document->fileName());
    PageBuildSink sink(m_messageList->messageLines(), m_host);
    return job.run(sink);
}
