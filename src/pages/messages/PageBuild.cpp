#include "pages/messages/PageBuild.h"

#include "pages/messages/MessageModel.h"
#include "pages/messages/MessageList.h"
#include "pages/messages/MessageNavigator.h"
#include "pages/messages/MessagePage.h"
#include "pages/messages/PageSources.h"
#include "pages/messages/RunEndReporter.h"
#include "desktop/Errors.h"
#include "desktop/UserInputBlocker.h"
#include "build/BuildContext.h"
#include "build/CompileJob.h"
#include "build/CompilerLocation.h"
#include "explain/ExplanationCatalogue.h"
#include "build/RunJob.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

#include <utility>

namespace {
// A job of an earlier command goes once its own signal has returned.
template <typename Job> void dropLater(std::unique_ptr<Job> &job)
{
    if (job)
        job.release()->deleteLater();
}

// A job writes its lines into the message window's store and tells the
// window what it changed.
template <typename Job> void showLinesOf(Job *job, MessageModel *lines)
{
    job->setOutput(&lines->lines());
    QObject::connect(job, &Job::linesCleared, lines, &MessageModel::linesCleared);
    QObject::connect(job, &Job::linesChanged, lines, &MessageModel::linesChanged);
}
} // namespace

PageBuild::PageBuild(MessagePage *page, QObject *parent)
    : QObject(parent), m_page(page), m_runEnd(new RunEndReporter(page, this))
{
}

PageBuild::~PageBuild() = default;

QString PageBuild::compilerPath() const { return findCompiler(m_page->pages()->programFolder()); }

void PageBuild::start(bool thenRun, const QStringList &notes, const QStringList &extraOptions)
{
    if (m_building)
        return;
    m_building = true;
    m_runAfterCompile = thenRun;
    // The user's other input waits until the work is done; Esc stops it.
    m_inputHold = std::make_unique<UserInputBlocker>();
    connect(m_inputHold.get(), &UserInputBlocker::escapePressed, this, &PageBuild::stop);

    // The last run's end is no news after this compile, whose messages this
    // page shows (not those of another page's compile that led here).
    m_runEnd->forget();
    m_page->showMessagesOf(m_page);
    dropLater(m_compileJob);
    m_compileJob = std::make_unique<CompileJob>(m_page->fileName(), compilerPath());
    m_compileOptions = extraOptions;
    m_compileJob->setNotes(notes);
    if (ExplanationCatalogue *explanations = m_page->pages()->explanations()) {
        explanations->useCompiler(compilerPath());
        // The compiler speaks the window's language from the first compile
        // on: a compiler not met before is asked for its files first (in
        // English it needs none).
        if (explanations->searching() && explanations->languageNeedsCompilerFiles()) {
            m_waitForCompiler = connect(explanations, &ExplanationCatalogue::compilerKnown, this, &PageBuild::launchCompile);
            return;
        }
    }
    launchCompile();
}

void PageBuild::launchCompile()
{
    disconnect(std::exchange(m_waitForCompiler, {}));
    QStringList options = m_compileOptions;
    if (const ExplanationCatalogue *explanations = m_page->pages()->explanations())
        options += explanations->compilerLanguageArguments();
    // The compiler settings (or the page's project) for every compile alike.
    if (const BuildContext *context = m_page->pages()->buildContext())
        context->configure(*m_compileJob, m_page->fileName(), options);
    else
        m_compileJob->setExtraOptions(options);
    CompileJob *job = m_compileJob.get();
    showLinesOf(job, m_page->messages()->messageLines());
    connect(job, &CompileJob::statusTextChanged, this, [this](const QString &text) { m_page->pages()->showStatus(text); });
    connect(job, &CompileJob::finished, this, &PageBuild::compileEnded);
    job->start();
}

void PageBuild::abandon()
{
    disconnect(std::exchange(m_waitForCompiler, {}));
    m_inputHold.reset();
    m_compileJob.reset();
    m_runJob.reset();
    m_building = false;
}

void PageBuild::stop()
{
    m_runAfterCompile = false;
    // Still waiting for the compiler's files: it starts and stops at once,
    // and ends as any stopped compile does.
    if (m_waitForCompiler && m_compileJob && !m_compileJob->isRunning())
        launchCompile();
    if (m_compileJob && m_compileJob->isRunning())
        m_compileJob->stop();
    if (m_runJob && m_runJob->isRunning())
        m_runJob->stop();
}

void PageBuild::compileEnded(int result)
{
    const bool thenRun = m_runAfterCompile && result == CompileJob::Succeeded;
    const bool wasRun = m_runAfterCompile;
    m_runAfterCompile = false;
    // A box below needs the user's answer.
    if (!thenRun)
        m_inputHold.reset();
    showCompileOutcome(*m_compileJob, result, thenRun);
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

void PageBuild::showCompileOutcome(const CompileJob &job, int result, bool thenRun)
{
    if (result == CompileJob::CompilerMissing) {
        // Names both places looked at and how a Debian user gets a compiler.
        const QString text = tr("File \"./lib/rtl/fpc\" does not exist.\n\n"
                                "The Free Pascal compiler was looked for at %1 (below the program's folder) "
                                "and as fpc on PATH, and found in neither place.\n\n"
                                "On Debian, install it with:\n    sudo apt install fp-compiler")
                                 .arg(bundledCompilerPath(m_page->pages()->programFolder()));
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Korvane IDE"), text, QMessageBox::Ok, m_page->pageWidget()->window());
        box.exec();
        return;
    }
    if (!job.refusedTarget().isEmpty()) {
        // Nothing ran: the source and the IDE are as they were.
        const bool overSource =
            QFileInfo(job.refusedTarget()).absoluteFilePath() == QFileInfo(m_page->fileName()).absoluteFilePath();
        const QString text = overSource
                                 ? tr("\"%1\" was not compiled: the compiler would write the built program over "
                                      "the source file itself. Save the source under a name with an extension, "
                                      "such as .pas, and compile it again.")
                                       .arg(m_page->fileName())
                                 : tr("\"%1\" was not compiled: the compiler would write the built program over "
                                      "\"%2\", the program now running. Save the source under another name or in "
                                      "another folder, and compile it again.")
                                       .arg(m_page->fileName(), job.refusedTarget());
        QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(), text, QMessageBox::Ok, m_page->pageWidget()->window());
        box.setObjectName(QStringLiteral("compileRefusedBox"));
        box.exec();
        return;
    }
    if (!job.folder().isEmpty())
        m_page->setFolder(job.folder());
    if (job.stopped()) {
        // The user's stop marks no line: the source holds no error.
        m_page->navigator()->clear();
        m_page->setConsoleView(true);
        return;
    }
    // The last compile's marks give way to this one's. The mistakes behind
    // the messages are found in the sources as they are now.
    MessageModel *lines = m_page->messages()->ownLines();
    if (job.compilerRan()) {
        lines->setSources(pageSources(m_page, job.folder(), *lines));
        m_page->navigator()->collect(job.folder());
        // The files its messages named belong to this program now.
        if (BuildContext *context = m_page->pages()->buildContext())
            context->programs().noteBuild(m_page->fileName(), m_page->navigator()->namedFiles());
    } else if (!job.folder().isEmpty()) {
        m_page->navigator()->clear();
    }
    if (result != CompileJob::Succeeded && job.compilerRan()) {
        // The messages are shown at once, not only at the next resize.
        m_page->setConsoleView(true);
        showFirstError();
    } else if (result == CompileJob::Succeeded && job.compilerRan() && !thenRun) {
        // A warning that tells why the program will go wrong is shown as
        // an error is, without hiding that the build worked.
        runGuarded([this] {
            if (m_page->navigator()->showFirstWarningThatMatters()) {
                m_page->setConsoleView(true);
                m_page->pages()->showStatus(
                    tr("Compilation completed successfully: the program was built, but this looks wrong"));
            }
        });
    }
    // The compile's last line ("Compilation failed") is not left cut in half.
    if (job.compilerRan())
        m_page->messages()->showEnd();
}

void PageBuild::showFirstError()
{
    // Without a positioned error the page's first line stands for it. The
    // error's file may need a page that cannot be opened (told as on Open).
    runGuarded([this] {
        if (!m_page->navigator()->showFirstError())
            m_page->showErrorLine(1, 0);
    });
}

void PageBuild::startProgram()
{
    dropLater(m_runJob);
    m_runJob = std::make_unique<RunJob>(m_page->fileName());
    RunJob *job = m_runJob.get();
    if (const BuildContext *context = m_page->pages()->buildContext())
        context->configure(*job, m_page->fileName());
    job->setReportFile(m_runEnd->startRun(m_page->fileName()));
    // The build's warnings stay in view while the program runs: one may
    // tell why it fails.
    QStringList warnings;
    const MessageModel *lines = m_page->messages()->ownLines();
    for (int row = 0; row < lines->count(); ++row) {
        CompilerMessage message;
        if (lines->lines().bytes(row).contains(QByteArrayView(" Warning: "))
            && parseCompilerMessage(lines->lineText(row), message) && message.kind == CompilerMessage::Kind::Warning)
            warnings << lines->lineText(row);
    }
    job->setKeptLines(warnings);
    const ProgramParameters parameters = m_page->programParameters();
    job->setParameters(parameters.arguments(), parameters.inputFile);
    showLinesOf(job, m_page->messages()->messageLines());
    connect(job, &RunJob::statusTextChanged, this, [this](const QString &text) { m_page->pages()->showStatus(text); });
    connect(job, &RunJob::finished, this, &PageBuild::runEnded);
    job->start();
}

void PageBuild::runEnded()
{
    m_inputHold.reset();
    m_building = false;
    m_runEnd->runStarted();
    emit runFinished(1);
}
