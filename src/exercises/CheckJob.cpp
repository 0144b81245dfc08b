/*
 * Compiles one source into a temporary folder, runs the built program on the cases of an exercise
 * and keeps one result per case. start() launches the compiler, whose end leads to
 * compilerEnded(); from there runMore() and caseEnded() take turns until no run is active, and
 * finish() reports. m_nextCase and m_activeRuns steer that loop, and m_stopped keeps it from
 * starting more. The steps follow each other through signals, so the job needs a running event
 * loop.
 */
#include "exercises/CheckJob.h"

#include "exercises/CaseRun.h"
#include "exercises/CheckCompiler.h"
#include "exercises/VerdictRules.h"
#include "files/SafeFile.h"
#include "files/SmallFile.h"
#include "process/GuardedProcess.h"

#include <QDir>
#include <QFileInfo>

#include <csignal>

namespace {
const QString kProgram = QStringLiteral("program");
} // namespace

CheckJob::CheckJob(const Exercise &exercise, const QString &source, const QString &compiler, QObject *parent)
    : QObject(parent), m_exercise(exercise), m_source(source), m_compiler(compiler)
{
    // The timer only kills and leaves a mark: the compiler's death then reaches compilerEnded()
    // like any other end, where m_compileTimedOut picks the message.
    m_compileDeadline.setSingleShot(true);
    connect(&m_compileDeadline, &QTimer::timeout, this, [this] {
        m_compileTimedOut = true;
        if (m_compile)
            m_compile->signalGroup(SIGKILL);
    });
}

CheckJob::~CheckJob()
{
    // The runs' and the compiler's ends kill their groups, before the
    // folder they run in goes.
    m_runs.clear();
    m_compile.reset();
}

int CheckJob::passedCount() const
{
    int n = 0;
    for (const CaseResult &r : m_results)
        n += r.verdict == Verdict::Passed;
    return n;
}

void CheckJob::start()
{
    if (m_running)
        return;
    m_running = true;
    m_stopped = false;
    m_compiled = false;
    m_compileTimedOut = false;
    m_results.clear();
    m_runs.clear();
    m_nextCase = m_activeRuns = m_done = 0;
    m_error.clear();
    if (m_compiler.isEmpty() || !QFileInfo(m_compiler).isExecutable()) {
        m_error = tr("the Free Pascal compiler (fpc) was not found");
        // m_running stays true until the queued finish() comes, so a second start() before that
        // does nothing.
        finishLater();
        return;
    }
    if (!QFileInfo(m_source).isFile()) {
        m_error = tr("there is no file %1").arg(QDir::toNativeSeparators(m_source));
        finishLater();
        return;
    }
    m_folder = std::make_unique<QTemporaryDir>(QDir(QDir::tempPath()).filePath(QStringLiteral("korvane-check-XXXXXX")));
    if (!m_folder->isValid()) {
        m_error = tr("no temporary folder could be made: %1").arg(m_folder->errorString());
        finishLater();
        return;
    }
    m_program = m_folder->filePath(kProgram);
    m_compile = std::make_unique<GuardedProcess>();
    m_compile->setWorkingDirectory(m_folder->path());
    m_compile->setProcessChannelMode(QProcess::MergedChannels);
    // A compiler that reads its input sees the end of it at once instead of waiting.
    m_compile->setStandardInputFile(QProcess::nullDevice());
    connect(m_compile.get(), &QProcess::finished, this, &CheckJob::compilerEnded);
    connect(m_compile.get(), &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) {
        // A crash is also followed by QProcess::finished and so left to compilerEnded(); after a
        // failed start that signal does not come, and the job has to end here.
        if (e != QProcess::FailedToStart)
            return;
        m_compileDeadline.stop();
        m_error = tr("%1 could not be started: %2").arg(m_compiler, m_compile->errorString());
        finishLater();
    });
    // The compiler runs in the temporary folder, so a source path relative to the caller's folder
    // must be made absolute first.
    m_compile->start(
        m_compiler,
        checkCompilerArguments(QFileInfo(m_source).absoluteFilePath(), m_folder->path(), kProgram, m_options),
        QIODevice::ReadOnly);
    m_compileDeadline.start(kCompileLimitMs);
}

void CheckJob::stop()
{
    if (!m_running)
        return;
    // Set before the processes are told to end, so that the slots handling their end see it and
    // start no further case.
    m_stopped = true;
    if (m_activeRuns > 0) {
        for (const auto &run : m_runs)
            if (run)
                run->stop();
    } else if (m_compile && m_compile->state() != QProcess::NotRunning) {
        m_compile->signalGroup(SIGKILL);
    }
}

void CheckJob::compilerEnded()
{
    m_compileDeadline.stop();
    const QString text = QString::fromLocal8Bit(m_compile->readAll());
    m_compilerOutput = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Exit code 0 is not enough: a unit compiles without giving a program, so the executable file
    // is looked for too.
    const bool built = m_compile->exitStatus() == QProcess::NormalExit && m_compile->exitCode() == 0
                       && QFileInfo(m_program).isExecutable();
    // A stopped compile gets no verdict: the results stay empty, m_compiled stays false and
    // compileFinished() is not sent.
    if (m_stopped) {
        finish();
        return;
    }
    m_compiled = built;
    if (!built) {
        m_compileError = firstCompileError(m_compilerOutput, m_source, m_compile->exitCode(), m_compileErrorLine,
                                           m_compileErrorFile);
        if (m_compileTimedOut)
            m_compileError = tr("the compile took longer than %1 s and was stopped").arg(kCompileLimitMs / 1000);
        else if (m_compile->exitStatus() == QProcess::NormalExit && m_compile->exitCode() == 0)
            m_compileError = tr("it built no program: a unit is not one, check the program that "
                                "uses it");
        // The compiler names a file of the source's folder by its name alone,
        // others relative to the folder it ran in.
        if (!m_compileErrorFile.isEmpty() && QFileInfo(m_compileErrorFile).isRelative()) {
            // A reported helper.pas, with the source in /home/work, is first tried as
            // /home/work/helper.pas, and taken from the build folder when no such file exists.
            const QString beside = QFileInfo(m_source).absoluteDir().filePath(m_compileErrorFile);
            m_compileErrorFile = QFileInfo::exists(beside)
                                     ? beside
                                     : QDir::cleanPath(QDir(m_folder->path()).absoluteFilePath(m_compileErrorFile));
        }
        for (const ExerciseCase &c : std::as_const(m_exercise.cases))
            m_results.append(compileErrorResult(c.name, m_compileError));
        m_done = int(m_results.size());
    }
    emit compileFinished(built);
    if (!built) {
        finish();
        return;
    }
    // Cases may end in another order than they started, so both lists get a slot per case now and
    // caseEnded() fills in the results by index.
    m_results = QList<CaseResult>(m_exercise.cases.size());
    m_runs.resize(size_t(m_exercise.cases.size()));
    runMore();
}

void CheckJob::runMore()
{
    // With five cases and m_parallel at 2, cases 0 and 1 start here; each later end calls this
    // again and starts the next one.
    while (!m_stopped && m_activeRuns < m_parallel && m_nextCase < m_exercise.cases.size()) {
        const int index = m_nextCase++;
        const ExerciseCase &c = m_exercise.cases[index];
        const QString folder = m_folder->filePath(QStringLiteral("run-%1").arg(index + 1));
        QDir().mkpath(folder);
        auto run = std::make_unique<CaseRun>(m_program, folder, c.inputFile, m_exercise.settings.timeLimitMs(),
                                             CheckSettings::kOutputLimit);
        connect(run.get(), &CaseRun::finished, this, [this, index] { caseEnded(index); });
        CaseRun *started = run.get();
        // Stored and counted before start(), as caseEnded() takes the run out of this slot and
        // lowers the count.
        m_runs[size_t(index)] = std::move(run);
        ++m_activeRuns;
        started->start();
    }
    if (m_activeRuns == 0)
        finish();
}

void CheckJob::caseEnded(int index)
{
    std::unique_ptr<CaseRun> run = std::move(m_runs[size_t(index)]);
    --m_activeRuns;
    // From within its own signal: it goes once that has returned.
    CaseRun &ended = *run.release();
    ended.deleteLater();
    // A case is left unjudged when both its run and the job were stopped; the last such run to end
    // finishes the job. A run not marked as stopped is still judged, even after stop().
    if (ended.stopped() && m_stopped) {
        if (m_activeRuns == 0)
            finish();
        return;
    }
    const ExerciseCase &c = m_exercise.cases[index];
    if (m_mode == Mode::MakeExpected) {
        m_results[index] = makeExpected(c, ended);
    } else {
        const QByteArray expected = readSmallFile(c.expectedFile, CheckSettings::kOutputLimit).value_or(QByteArray());
        m_results[index] = judgeRun(c.name, ended, expected, m_exercise.settings);
    }
    // The runtime names the source as the compiler was given it from the
    // build folder, which goes with the job.
    QString &file = m_results[index].runtimeFile;
    if (!file.isEmpty())
        file = QDir::cleanPath(QDir(m_folder->path()).absoluteFilePath(file));
    ++m_done;
    emit caseFinished(index);
    runMore();
}

CaseResult CheckJob::makeExpected(const ExerciseCase &c, const CaseRun &run)
{
    // Judged against its own output: any verdict but passed tells why
    // nothing could be written.
    CaseResult r = judgeRun(c.name, run, run.output(), m_exercise.settings);
    if (r.verdict != Verdict::Passed)
        return r;
    QString why;
    if (!writeFileSafely(c.expectedFile, run.output(), why)) {
        // A failed write must not count in passedCount(), though the run itself passed.
        r.verdict = Verdict::Wrong;
        r.brief = why;
        r.sentence = tr("%1 could not be written: %2.").arg(QDir::toNativeSeparators(c.expectedFile), why);
        return r;
    }
    r.sentence = tr("Written to %1.").arg(QDir::toNativeSeparators(c.expectedFile));
    return r;
}

void CheckJob::finishLater() { QMetaObject::invokeMethod(this, &CheckJob::finish, Qt::QueuedConnection); }

void CheckJob::finish()
{
    if (!m_running)
        return;
    // Cleared before the signal, so that a slot finds isRunning() false and may call start()
    // again.
    m_running = false;
    emit finished();
}
