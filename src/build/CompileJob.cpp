#include "build/CompileJob.h"

#include "process/ConsoleProcess.h"
#include "process/OutputLines.h"
#include "process/ProgramLauncher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

QString CompileJob::stoppedText() { return tr("Compilation stopped by user"); }

namespace {
// True when the compiler's program would land on the source file itself (a
// name without an extension) or on the running IDE's executable.
bool overwritesProtectedFile(const QString &source, const QString &target)
{
    const QFileInfo built(target);
    if (built.absoluteFilePath() == QFileInfo(source).absoluteFilePath())
        return true;
    const QString canonical = built.canonicalFilePath();
    if (canonical.isEmpty()) // not there yet: nothing of ours to overwrite
        return false;
    return canonical == QFileInfo(source).canonicalFilePath()
           || canonical == QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
}
} // namespace

CompileJob::CompileJob(const QString &sourceFile, const QString &compiler, QObject *parent)
    : QObject(parent), m_source(sourceFile), m_compiler(compiler)
{
    connect(&m_copies, &CopyStopper::finished, this, [this] {
        if (std::exchange(m_waitingForCopies, false) && m_compilerEnded)
            finish(m_outcome);
    });
}

// Out of line: the process is a complete type here.
CompileJob::~CompileJob() = default;

int CompileJob::prepare()
{
    m_compilerRan = false;
    m_stopped = false;
    m_folder.clear();
    m_refusedTarget.clear();
    if (!QFileInfo(m_compiler).isFile())
        return CompilerMissing;
    if (m_source.isEmpty())
        return StepFailed;
    const QString target = targetProgram();
    if (overwritesProtectedFile(m_source, target)) {
        m_refusedTarget = target;
        return StepFailed;
    }
    const QString folder = QFileInfo(m_source).absolutePath();
    if (!QDir::setCurrent(folder))
        return StepFailed;
    m_folder = folder;
    return -1;
}

QString CompileJob::targetProgram() const { return m_target.isEmpty() ? targetProgramPath(m_source) : m_target; }

QStringList CompileJob::baseOptions()
{
    // -vq: each message carries its number, which explains it; -gl: the
    // program tells the line of a runtime error; -l-: no logo, whose lines
    // would push the first error out of the message window.
    return {QStringLiteral("-vq"), QStringLiteral("-gl"), QStringLiteral("-l-")};
}

QStringList CompileJob::compilerArguments() const
{
    return baseOptions() + m_settingsOptions + m_extraOptions + QStringList{m_source};
}

QString CompileJob::executingLine() const
{
    // The options that differ between compiles; -vq, -gl and -l- are always
    // there.
    QStringList shown{m_compiler};
    shown << m_settingsOptions << m_extraOptions << m_source;
    return tr("Executing %1").arg(shown.join(QLatin1Char(' ')));
}

CompileJob::Outcome CompileJob::outcomeOf(quint32 code) const
{
    // Not a failure of the source: no error line to look for.
    if (m_stopped)
        return {StepFailed, stoppedText(), stoppedText()};
    if (code == 0)
        return {Succeeded, tr("Compilation completed successfully: %1").arg(0), tr("Compilation completed successfully")};
    return {int(code), tr("Compilation failed: %1").arg(int(code)), QString()};
}

void CompileJob::start()
{
    if (m_running)
        return;
    m_running = true;
    m_lines = m_output;
    const int early = prepare();
    if (early >= 0) {
        finishLater(early);
        return;
    }
    if (m_lines) {
        m_lines->clear();
        emit linesCleared();
    }
    for (const QString &note : std::as_const(m_notes))
        addLine(note);
    addLine(executingLine());
    if (!startCompiler())
        return;
    // A copy of the program still running is asked to end, and killed after
    // a short grace (see CopyStopper), from the event loop: the window never
    // waits. The compiler need not wait for it: the linker writes the
    // program as a new file and the copy keeps running the old one. Looking
    // for copies (a pass over every process) thus costs F9 nothing; the
    // compile ends once none is left.
    const QString target = targetProgram();
    m_waitingForCopies = CopyStopper::mayStop(m_source, target);
    if (m_waitingForCopies)
        m_copies.stop(target);
}

bool CompileJob::startCompiler()
{
    m_compilerEnded = false;
    if (!m_process) {
        m_process = std::make_unique<ConsoleProcess>();
        connect(m_process.get(), &ConsoleProcess::linesChanged, this, &CompileJob::linesChanged);
        connect(m_process.get(), &ConsoleProcess::finished, this, &CompileJob::compilerFinished);
    }
    m_process->setOutput(m_lines);
    const QStringList before = QDir(m_folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    m_folderBefore = QSet<QString>(before.begin(), before.end());
    m_targetExisted = QFileInfo::exists(targetProgram());
    if (!m_process->start(m_compiler, compilerArguments())) {
        addLine(tr("Cannot start %1: %2").arg(m_compiler, m_process->errorString()));
        finishLater(StepFailed);
        return false;
    }
    return true;
}

void CompileJob::stop()
{
    if (!m_process || !m_process->isRunning())
        return;
    m_stopped = true;
    m_process->stop();
}

void CompileJob::addLine(const QString &line)
{
    if (!m_lines)
        return;
    m_lines->append(line);
    emit linesChanged(m_lines->count() - 1, false);
}

void CompileJob::compilerFinished(quint32 code)
{
    m_compilerRan = true;
    if (m_stopped)
        removeLeftovers();
    const Outcome outcome = outcomeOf(code);
    addLine(outcome.line);
    if (!outcome.status.isEmpty())
        emit statusTextChanged(outcome.status);
    m_compilerEnded = true;
    m_outcome = outcome.result;
    if (!m_waitingForCopies)
        finish(outcome.result);
}

void CompileJob::removeLeftovers()
{
    // The compiler and everything it started have ended (the process tree
    // was killed and waited for): what they wrote is half done.
    static const QStringList kProducts = {QStringLiteral("*.o"),        QStringLiteral("*.ppu"),
                                          QStringLiteral("*.s"),        QStringLiteral("link*.res"),
                                          QStringLiteral("ppas.sh"),    QStringLiteral("*.a")};
    QDir folder(m_folder);
    for (const QString &name : folder.entryList(kProducts, QDir::Files | QDir::Hidden | QDir::System)) {
        if (!m_folderBefore.contains(name) && !QFileInfo(folder.filePath(name)).isSymLink())
            folder.remove(name);
    }
    m_folderBefore.clear();
    const QFileInfo program(targetProgram());
    if (!m_targetExisted && program.isFile() && !program.isSymLink())
        QFile::remove(program.filePath());
}

void CompileJob::finishLater(int result)
{
    QMetaObject::invokeMethod(
        this, [this, result] { finish(result); }, Qt::QueuedConnection);
}

void CompileJob::finish(int result)
{
    m_running = false;
    emit finished(result);
}
