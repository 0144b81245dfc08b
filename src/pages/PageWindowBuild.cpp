// Compile and Run of the page: the jobs do the work while the event loop
// runs on, the page shows their messages as they come, holds the user's
// input but for Esc, and marks the error line; Next and Previous Message
// lead to the places the messages name.
#include "pages/messages/MessageLines.h"
#include "pages/messages/MessageList.h"
#include "pages/MessageNavigator.h"
#include "pages/PageHost.h"
#include "pages/PageWindow.h"
#include "pages/RunEndReporter.h"
#include "desktop/UserInputBlocker.h"
#include "build/CompileJob.h"
#include "build/CompilerLocation.h"
#include "explain/ExplanationCatalogue.h"
#include "build/RunJob.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

namespace {
// A job of an earlier command goes once its own signal has returned.
template <typename Job> void dropLater(std::unique_ptr<Job> &job)
{
    if (job)
        job.release()->deleteLater();
}

// A job writes its lines into the message window's store and tells the
// window what it changed.
template <typename Job> void showLinesOf(Job *job, MessageLines *lines)
{
    job->setOutput(&lines->lines());
    QObject::connect(job, &Job::linesCleared, lines, &MessageLines::linesCleared);
    QObject::connect(job, &Job::linesChanged, lines, &MessageLines::linesChanged);
}
} // namespace

QString PageWindow::programFolder() const
{
    return m_host ? m_host->programFolder() : QCoreApplication::applicationDirPath();
}

QString PageWindow::compilerPath() const { return findCompiler(programFolder()); }

void PageWindow::setStatusText(const QString &text)
{
    if (m_host)
        m_host->setStatusText(text);
}

// F9: the page is saved when it must be (a failed or cancelled save leaves it modified, and
// the compile then finds the file as it was), then compiled.
void PageWindow::compileExecute() { startBuild(false); }

// Ctrl+F9: the same compile, then, when it succeeded, the program starts.
void PageWindow::runExecute() { startBuild(true); }

void PageWindow::compileForDebugging(const QStringList &extraOptions) { startBuild(false, extraOptions); }

void PageWindow::startBuild(bool thenRun, const QStringList &extraOptions)
{
    if (m_building)
        return;
    emit buildStarting();
    // The saves may ask (a name, an encoding, a file changed on disk):
    // before the input is held.
    QStringList saved;
    if (!saveBeforeCompile(saved))
        return;
    m_building = true;
    m_runAfterCompile = thenRun;
    // The user's other input waits until the work is done; Esc stops it.
    m_inputHold = std::make_unique<UserInputBlocker>();
    connect(m_inputHold.get(), &UserInputBlocker::escapePressed, this, &PageWindow::stopBuilding);

    // The modified flag stays as the save left it: a page whose save failed
    // or was cancelled must still ask before it closes.
    // The last run's end is no news after this compile, whose messages this
    // page shows (not those of another page's compile that led here).
    m_runEnd->forget();
    showMessagesOf(this);
    dropLater(m_compileJob);
    m_compileJob = std::make_unique<CompileJob>(m_fileName, compilerPath());
    m_compileJob->setExtraOptions(extraOptions);
    CompileJob *job = m_compileJob.get();
    job->setNotes(saved);
    if (ExplanationCatalogue *explanations = m_host ? m_host->explanations() : nullptr)
        explanations->useCompiler(compilerPath());
    showLinesOf(job, m_messageList->messageLines());
    connect(job, &CompileJob::statusTextChanged, this, &PageWindow::setStatusText);
    connect(job, &CompileJob::finished, this, &PageWindow::compileEnded);
    job->start();
}

void PageWindow::stopBuilding()
{
    m_runAfterCompile = false;
    if (m_compileJob && m_compileJob->isRunning())
        m_compileJob->stop();
    if (m_runJob && m_runJob->isRunning())
        m_runJob->stop();
}

void PageWindow::compileEnded(int result)
{
    const bool thenRun = m_runAfterCompile && result == CompileJob::Succeeded;
    const bool wasRun = m_runAfterCompile;
    m_runAfterCompile = false;
    // A box below needs the user's answer.
    if (!thenRun)
        m_inputHold.reset();
    showCompileOutcome(*m_compileJob, result);
    if (thenRun) {
        emit compileFinished(result);
        startProgram();
        return;
    }
    if (!wasRun) {
        m_building = false;
        emit compileFinished(result);
        return;
    }
    emit compileFinished(result);
    m_building = false;
    emit runFinished(result);
}

void PageWindow::showCompileOutcome(const CompileJob &job, int result)
{
    if (result == CompileJob::CompilerMissing) {
        // Names both places looked at and how a Debian user gets a compiler.
        const QString text =
            QStringLiteral("File \"./lib/rtl/fpc\" does not exist.\n\n"
                           "The Free Pascal compiler was looked for at %1 (below the program's folder) "
                           "and as fpc on PATH, and found in neither place.\n\n"
                           "On Debian, install it with:\n    sudo apt install fp-compiler")
                .arg(bundledCompilerPath(programFolder()));
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Korvane IDE"), text, QMessageBox::Ok, window());
        box.exec();
        return;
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
        return;
    }
    if (!job.folder().isEmpty())
        m_fileDir = job.folder();
    if (job.stopped()) {
        // The user's stop marks no line: the source holds no error.
        m_navigator->clear();
        setConsoleView(true);
        return;
    }
    // The last compile's marks give way to this one's.
    if (job.compilerRan())
        m_navigator->collect(job.folder());
    else if (!job.folder().isEmpty())
        m_navigator->clear();
    if (result != CompileJob::Succeeded && job.compilerRan()) {
        // The messages are shown at once, not only at the next resize.
        setConsoleView(true);
        showFirstError();
    }
}

void PageWindow::startProgram()
{
    dropLater(m_runJob);
    m_runJob = std::make_unique<RunJob>(m_fileName);
    RunJob *job = m_runJob.get();
    job->setReportFile(m_runEnd->startRun(m_fileName));
    job->setParameters(m_programParameters.arguments(), m_programParameters.inputFile);
    showLinesOf(job, m_messageList->messageLines());
    connect(job, &RunJob::statusTextChanged, this, &PageWindow::setStatusText);
    connect(job, &RunJob::finished, this, &PageWindow::runEnded);
    job->start();
}

void PageWindow::runEnded()
{
    m_inputHold.reset();
    m_building = false;
    m_runEnd->runStarted();
    emit runFinished(1);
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
