/*
 * Runs a check of the current page from the IDE. start() saves the page, finds and reads its
 * exercise, then sets up one CheckJob, whose signals come back to compileEnded, caseEnded and
 * jobEnded and become panel and status texts. Making expected outputs takes the same path, with
 * m_makingExpected kept for the closing report. The job stays after it has ended, so that choosing
 * a case can still show its error line; it is replaced at the next start. While a job runs, a
 * filter on the whole application lets Esc stop it.
 */
#include "exercises/ui/CheckController.h"

#include "build/BuildContext.h"
#include "build/CompilerLocation.h"
#include "desktop/Action.h"
#include "exercises/CheckJob.h"
#include "explain/ExplanationCatalogue.h"
#include "exercises/ExerciseFolder.h"
#include "exercises/ui/CheckPanel.h"
#include "pages/PageManager.h"
#include "pages/PageHost.h"
#include "pages/PageWindow.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QThread>

namespace {
// The canonical path when both names lead to the same existing file, through links and ".." too;
// else empty. A missing file has an empty canonical path, and the first test keeps two missing
// files from counting as the same.
QString sameFile(const QString &a, const QString &b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath() ? ca : QString();
}
} // namespace

CheckController::CheckController(PageManager *pages, PageHost *host, CheckPanel *panel, QObject *parent)
    : QObject(parent), m_pages(pages), m_host(host), m_panel(panel)
{
    // Check and Make Expected Output need a page that can be saved and no
    // check or compile running.
    const Action::Query pageFree = [this] {
        PageWindow *page = currentPageWindow();
        return page && page->saveAsAllowed() && !isRunning() && !page->isBuilding();
    };
    actCheck = Action::make("actCheck", "Program", QT_TR_NOOP("&Check"), QKeySequence(Qt::SHIFT | Qt::Key_F9),
                            [this] { check(); }, pageFree, this);
    // Needs no page, only that no job is running.
    actChooseExercise = Action::make("actChooseExercise", "Program", QT_TR_NOOP("Choose &Exercise..."), QKeySequence(),
                                     [this] { chooseExercise(); }, [this] { return !isRunning(); }, this);
    actMakeExpected = Action::make("actMakeExpected", "Program", QT_TR_NOOP("Make E&xpected Output..."),
                                   QKeySequence(), [this] { makeExpectedOutput(); }, pageFree, this);
    m_actions = {actCheck, actChooseExercise, actMakeExpected};
    // Made with their English captions (marked above), shown in the window's language.
    for (Action *a : std::as_const(m_actions))
        a->setText(tr(a->text().toLatin1().constData()));
    connect(m_panel, &CheckPanel::stopRequested, this, &CheckController::stop);
    connect(m_panel, &CheckPanel::caseChosen, this, &CheckController::showCaseError);
}

CheckController::~CheckController()
{
    // The controller may go while a check runs, with the filter still installed. Removing one that
    // is not installed does nothing.
    qApp->removeEventFilter(this);
    // The job's end kills what it runs.
    m_job.reset();
}

bool CheckController::isRunning() const { return m_job && m_job->isRunning(); }

PageWindow *CheckController::currentPageWindow() const
{
    // Null also when the current page is of another kind, so callers must test the result.
    return m_pages ? dynamic_cast<PageWindow *>(m_pages->currentPage()) : nullptr;
}

// True only when an exercise folder was accepted. After a cancel or a folder without exercise.txt,
// m_chosen keeps its earlier value.
bool CheckController::chooseExercise()
{
    QWidget *window = m_panel->window();
    QFileDialog dialog(window, tr("Choose Exercise"));
    dialog.setObjectName(QStringLiteral("chooseExerciseDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    PageWindow *page = currentPageWindow();
    // Opens at the last chosen exercise, else beside the page's file, else in the current folder.
    dialog.setDirectory(!m_chosen.isEmpty()                   ? m_chosen
                        : page && !page->fileName().isEmpty() ? QFileInfo(page->fileName()).absolutePath()
                                                              : QDir::currentPath());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const QString folder = dialog.selectedFiles().first();
    if (!ExerciseFolder::isExercise(folder)) {
        QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(),
                        tr("%1 is not an exercise: an exercise folder holds exercise.txt (the statement) "
                           "and its cases, NAME.in and NAME.out.")
                            .arg(QDir::toNativeSeparators(folder)),
                        QMessageBox::Ok, window);
        box.setObjectName(QStringLiteral("notAnExerciseBox"));
        box.exec();
        return false;
    }
    m_chosen = QFileInfo(folder).absoluteFilePath();
    setStatus(tr("Exercise: %1").arg(QDir::toNativeSeparators(m_chosen)));
    return true;
}

// An exercise found beside the source wins over the chosen one. The dialog comes up only while
// nothing has been chosen; later files without an exercise of their own reuse the choice silently.
// Empty when the dialog brings none.
QString CheckController::exerciseFor(const QString &file)
{
    const QString own = ExerciseFolder::exerciseOf(file);
    if (!own.isEmpty())
        return own;
    if (m_chosen.isEmpty() && !chooseExercise())
        return QString();
    return m_chosen;
}

void CheckController::check() { start(false); }

void CheckController::makeExpectedOutput() { start(true); }

void CheckController::start(bool makingExpected)
{
    PageWindow *page = currentPageWindow();
    // Tested again here, as start() must not replace a running job.
    if (!page || isRunning() || page->isBuilding())
        return;
    // Saved as Compile saves (a cancelled save checks nothing).
    QStringList saved;
    // The name is asked for after the save, since saving is what can give a new page its name.
    if (!page->saveBeforeCompile(saved) || page->fileName().isEmpty())
        return;
    const QString folder = exerciseFor(page->fileName());
    if (folder.isEmpty())
        return;
    Exercise exercise;
    QString error;
    const auto purpose = makingExpected ? ExerciseFolder::Purpose::MakeExpected : ExerciseFolder::Purpose::Check;
    // No job is made on this path: started is emitted with no finished to follow, and the earlier
    // job and page are left as they were.
    if (!ExerciseFolder::read(folder, purpose, exercise, error)) {
        m_panel->showError(tr("The exercise cannot be used: %1.").arg(error));
        emit started();
        setStatus(tr("The exercise cannot be used"));
        return;
    }
    if (makingExpected) {
        // Gathers the files that exist to ask once for all of them, before anything is written: "2
        // of the 5 expected outputs exist already". No is the default, and closing the box counts
        // as No too.
        QStringList existing;
        for (const ExerciseCase &c : std::as_const(exercise.cases))
            if (QFileInfo::exists(c.expectedFile))
                existing << QFileInfo(c.expectedFile).fileName();
        if (!existing.isEmpty()) {
            QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(),
                            tr("%n of the %1 expected outputs exist already (%2). Overwrite them with "
                               "what %3 prints?",
                               "", int(existing.size()))
                                .arg(exercise.cases.size())
                                .arg(existing.join(QStringLiteral(", ")), QFileInfo(page->fileName()).fileName()),
                            QMessageBox::Yes | QMessageBox::No, m_panel->window());
            box.setObjectName(QStringLiteral("overwriteExpectedBox"));
            box.setDefaultButton(QMessageBox::No);
            if (box.exec() != QMessageBox::Yes)
                return;
        }
    }
    // Set only now, when no question can call the start off, so a refusal leaves the last check's
    // page in place.
    m_page = page;
    m_makingExpected = makingExpected;
    // Released first, because assigning the new job below would delete the old one on the spot;
    // deleteLater waits for the event loop.
    if (m_job)
        m_job.release()->deleteLater(); // the last one may be inside its own signal
    m_job = std::make_unique<CheckJob>(exercise, page->fileName(), findCompiler(m_host->programFolder()));
    m_job->setMode(makingExpected ? CheckJob::Mode::MakeExpected : CheckJob::Mode::Check);
    // Built with the IDE's compiler settings, as Compile builds it, its
    // messages in the window's language.
    const ExplanationCatalogue *explanations = m_host->explanations();
    const QStringList language = explanations ? explanations->compilerLanguageArguments() : QStringList();
    if (const BuildContext *build = m_host->buildContext())
        m_job->setCompilerOptions(build->compilerArguments(page->fileName()) + language);
    else
        m_job->setCompilerOptions(language);
    // Half the cores: the cases go quicker, and the window keeps room.
    m_job->setParallelRuns(QThread::idealThreadCount() / 2);
    // The signals, the panel's cases and the Esc filter are all in place before start(), so the
    // first result already finds them ready.
    connect(m_job.get(), &CheckJob::caseFinished, this, &CheckController::caseEnded);
    connect(m_job.get(), &CheckJob::compileFinished, this, &CheckController::compileEnded);
    connect(m_job.get(), &CheckJob::finished, this, &CheckController::jobEnded);
    m_panel->begin(exercise, page->fileName(), makingExpected);
    emit started();
    setStatus(makingExpected ? tr("Making the expected output…") : tr("Checking…"));
    qApp->installEventFilter(this);
    m_job->start();
}

// Only asks the job to stop. The closing report is made in jobEnded, which tests stopped().
void CheckController::stop()
{
    if (isRunning())
        m_job->stop();
}

bool CheckController::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sees the events of every object in the application, and a key press can pass a
    // window object before the widget; only the widget's is taken, so one press counts once.
    if (event->type() == QEvent::KeyPress && isRunning() && watched->isWidgetType()) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            stop();
            // Swallows the key, so Esc does not also act on the widget that has the focus.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void CheckController::compileEnded(bool built)
{
    if (built) {
        m_panel->setStatus(tr("Running the cases…"));
        return;
    }
    m_panel->showCompileError(m_job->compileError(), m_job->compilerOutput());
    // The caret moves only for an error in the page's own file. One in another file, such as a
    // unit it uses, is shown in the panel alone, as its line number would mean nothing here.
    if (m_page && m_job->compileErrorLine() > 0 && !sameFile(m_job->compileErrorFile(), m_page->fileName()).isEmpty())
        m_page->showErrorLine(m_job->compileErrorLine());
}

// `index` is the case's place in the exercise, not how many are done: cases run in parallel and
// may end out of order, so the progress text takes doneCount().
void CheckController::caseEnded(int index)
{
    m_panel->showResult(index, m_job->results()[index]);
    m_panel->setStatus(tr("%1 of %n cases run…", "", int(m_job->exercise().cases.size())).arg(m_job->doneCount()));
}

void CheckController::jobEnded()
{
    // First of all, so Esc gets its usual meaning back.
    qApp->removeEventFilter(this);
    const CheckJob &job = *m_job;
    const int total = int(job.exercise().cases.size());
    const int passed = job.passedCount();
    QString status;
    // From the most to the least basic reason: a job that failed or was stopped may not have
    // compiled either, and must not be reported as a compile error.
    if (!job.error().isEmpty()) {
        m_panel->showError(tr("Nothing could be checked: %1.").arg(job.error()));
        status = tr("Nothing could be checked");
    } else if (job.stopped()) {
        status = tr("Check stopped after %1 of %n cases", "", total).arg(job.doneCount());
    } else if (!job.compiled()) {
        status = tr("The program does not compile");
    } else if (m_makingExpected) {
        // When making outputs, passedCount() is the number of files written: with 3 of 5 the text
        // is "3 of 5 expected outputs written".
        status = passed == total ? tr("%n expected outputs written", "", total)
                                 : tr("%1 of %n expected outputs written", "", total).arg(passed);
    } else {
        status = tr("%1 of %n cases passed", "", total).arg(passed);
    }
    m_panel->end(status);
    // The first case that failed is shown, and a runtime error's line.
    if (job.compiled()) {
        // A result with an empty name was never filled in, as happens to cases not yet run when
        // the check is stopped; it is passed over, not taken for a failure.
        for (int i = 0; i < job.results().size(); ++i)
            if (!job.results()[i].name.isEmpty() && job.results()[i].verdict != Verdict::Passed) {
                m_panel->selectCase(i);
                break;
            }
    } else if (job.error().isEmpty()) {
        // Without a program no case stands out, so the first is selected.
        m_panel->selectCase(0);
    }
    // The window takes in the caret's move first: a move empties the
    // status bar's report.
    Action::updateAll();
    setStatus(status);
    // Sent last, when the panel, the actions and the status bar are up to date.
    emit finished();
}

// Also called long after the job has ended, so the job, the page and the index are tested first.
// The caret moves only for a runtime error with a known line in the page's own file; a crash or a
// plain exit code without a line leaves it where it is.
void CheckController::showCaseError(int index)
{
    if (!m_job || !m_page || index < 0 || index >= m_job->results().size())
        return;
    const CaseResult &r = m_job->results()[index];
    if (!r.name.isEmpty() && r.verdict == Verdict::RuntimeError && r.runtimeLine > 0
        && !sameFile(r.runtimeFile, m_page->fileName()).isEmpty())
        m_page->showErrorLine(r.runtimeLine);
}

void CheckController::setStatus(const QString &text)
{
    if (m_host)
        m_host->setStatusText(text);
}
