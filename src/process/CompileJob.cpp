#include "process/CompileJob.h"

#include "process/ConsoleProcess.h"
#include "process/OutputLines.h"
#include "process/ProcessControl.h"
#include "process/ProgramLauncher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {
// The line number of a compiler message name(line,column) holding a
// marker; -1 when the message gives none.
int errorLineOf(QString s)
{
    const int paren = int(s.indexOf(QLatin1Char('('))) + 1; // from 1; 0 when absent
    const int comma = int(s.indexOf(QLatin1Char(','))) + 1;
    if (comma > 0)
        s.truncate(comma - 1);
    // What follows the "(": nothing when it lay in the part cut away.
    s = s.mid(paren);
    // An integer: leading spaces and a sign allowed, nothing else (no
    // tab, no blank after the digits; toInt would take both).
    int i = 0;
    while (i < s.size() && s.at(i) == QLatin1Char(' '))
        ++i;
    const QString number = s.mid(i);
    const int sign = number.startsWith(QLatin1Char('-')) || number.startsWith(QLatin1Char('+')) ? 1 : 0;
    const bool digitsOnly = number.size() > sign && std::all_of(number.begin() + sign, number.end(), [](QChar c) {
                                return c >= QLatin1Char('0') && c <= QLatin1Char('9');
                            });
    bool ok = false;
    const int line = number.toInt(&ok);
    return digitsOnly && ok ? line : -1;
}
} // namespace

int findErrorLine(const QStringList &lines, const QString &marker)
{
    for (const QString &entry : lines) {
        if (entry.contains(marker))
            return errorLineOf(entry);
    }
    return -1;
}

int findErrorLine(const OutputLines &lines, const QString &marker)
{
    // The bytes are searched as they are: an ASCII marker lies in a line's
    // bytes exactly when it lies in its decoded text.
    const int row = lines.findRow(marker.toUtf8());
    return row < 0 ? -1 : errorLineOf(lines.text(row));
}

int CompileJob::firstErrorLine(const OutputLines &lines)
{
    const int error = findErrorLine(lines, QStringLiteral("Error:"));
    const int fatal = findErrorLine(lines, QStringLiteral("Fatal:"));
    if (error < 0)
        return fatal < 0 ? 0 : fatal;
    return fatal < 0 ? error : std::min(error, fatal);
}

QString CompileJob::stoppedText() { return QStringLiteral("Compilation stopped by user"); }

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
{}

// Out of line: the process is a complete type here.
CompileJob::~CompileJob() = default;

int CompileJob::prepare()
{
    m_compilerRan = false;
    m_stopped = false;
    m_errorLine = 0;
    m_folder.clear();
    m_refusedTarget.clear();
    if (!QFileInfo(m_compiler).isFile())
        return CompilerMissing;
    if (m_source.isEmpty())
        return StepFailed;
    const QString target = targetProgramPath(m_source);
    if (overwritesProtectedFile(m_source, target)) {
        m_refusedTarget = target;
        return StepFailed;
    }
    const QString folder = QFileInfo(m_source).absolutePath();
    if (!QDir::setCurrent(folder))
        return StepFailed;
    m_folder = folder;
    // Bounded: SIGTERM, a grace of at most kStopGraceMs for a copy that
    // carries on, then SIGKILL (see ProcessControl).
    if (mayStopCopiesOf(m_source, target))
        stopRunningCopies(target);
    return -1;
}

QString CompileJob::executingLine() const
{
    return QStringLiteral("Executing ") + m_compiler + QLatin1Char(' ') + m_source;
}

CompileJob::Outcome CompileJob::outcomeOf(quint32 code) const
{
    // Not a failure of the source: no error line to look for.
    if (m_stopped)
        return {StepFailed, stoppedText(), stoppedText()};
    if (code == 0)
        return {Succeeded, QString::asprintf("Compilation completed successfully: %d", 0),
                QStringLiteral("Compilation completed successfully")};
    return {int(code), QString::asprintf("Compilation failed: %d", int(code)), QString()};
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
    addLine(executingLine());
    if (!m_process) {
        m_process = std::make_unique<ConsoleProcess>();
        connect(m_process.get(), &ConsoleProcess::linesChanged, this, &CompileJob::linesChanged);
        connect(m_process.get(), &ConsoleProcess::finished, this, &CompileJob::compilerFinished);
    }
    m_process->setOutput(m_lines);
    if (!m_process->start(m_compiler, {m_source})) {
        addLine(QStringLiteral("Cannot start %1: %2").arg(m_compiler, m_process->errorString()));
        finishLater(StepFailed);
    }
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
    const Outcome outcome = outcomeOf(code);
    addLine(outcome.line);
    if (!outcome.status.isEmpty())
        emit statusTextChanged(outcome.status);
    if (outcome.result != Succeeded && !m_stopped && m_lines)
        m_errorLine = firstErrorLine(*m_lines);
    finish(outcome.result);
}

void CompileJob::finishLater(int result)
{
    QMetaObject::invokeMethod(
        this, [this, result] { finish(result); }, Qt::QueuedConnection);
}

void CompileJob::finish(int result)
{
    m_running = false;
    emit finished(result, m_errorLine);
}
