#include "build/RunJob.h"

#include "desktop/ProcessWindow.h"
#include "desktop/WindowFitter.h"
#include "process/OutputLines.h"
#include "process/CopyStopper.h"
#include "process/ProgramLauncher.h"

#include <QFileInfo>

#include <cstring>
#include <utility>

namespace {
// How long the program's window is looked for, and the pause before the
// outcome shows.
constexpr int kShowWaitMs = 100;
constexpr int kWindowLookIntervalMs = 10;
} // namespace

RunJob::RunJob(const QString &sourceFile, QObject *parent) : QObject(parent), m_source(sourceFile)
{
    m_windowTimer.setInterval(kWindowLookIntervalMs);
    connect(&m_windowTimer, &QTimer::timeout, this, &RunJob::lookForWindow);
    connect(&m_copies, &CopyStopper::finished, this, [this] {
        if (m_running && std::exchange(m_launchWanted, false))
            launchAndWatch();
    });
}

QString RunJob::pleaseWaitText() const { return tr("Execute test ..., pleae wait"); }

QString RunJob::outcomeText(bool started) const
{
    if (!started)
        return tr("%1  can not be execute, sorry").arg(m_programName);
    // Without a terminal the program's output goes nowhere to be seen.
    if (m_shown == ProgramWindow::NoTerminal)
        return tr("%1  running (no terminal was found)").arg(m_programName);
    if (m_shown == ProgramWindow::NoHelper)
        return tr("%1  running (korvane-run was not found)").arg(m_programName);
    return tr("%1  running").arg(m_programName);
}

qint64 RunJob::launch()
{
    m_shown = ProgramWindow::Terminal;
    m_errorString.clear();
    const QString target = m_program.isEmpty() ? targetProgramPath(m_source) : m_program;
    const QFileInfo fi(target);
    m_programName = fi.fileName();
    if (target == m_source) {
        m_errorString = tr("Cannot start %1: a source file without an extension builds no program "
                           "of another name")
                            .arg(target);
        return -1;
    }
    qint64 pid = -1;
    if (const int error = launchProgram(target, fi.absolutePath(), &pid, &m_shown, m_reportFile, m_arguments, m_inputFile)) {
        m_errorString = tr("Cannot start %1: %2").arg(target, QString::fromLocal8Bit(std::strerror(error)));
        return -1;
    }
    return pid;
}

// Out of line: the fitter is a complete type here.
RunJob::~RunJob() = default;

void RunJob::start()
{
    if (m_running)
        return;
    m_running = true;
    m_lines = m_output;
    m_windowFound = false;
    emit statusTextChanged(pleaseWaitText());
    // A copy still running is asked to end, and killed after a short grace
    // (see CopyStopper), from the event loop: the window never waits.
    const QString target = targetProgramPath(m_source);
    m_pid = -1;
    m_errorString.clear();
    m_stopAfterLaunch = false;
    m_programName = QFileInfo(target).fileName();
    m_launchWanted = CopyStopper::mayStop(m_source, target);
    if (m_launchWanted)
        m_copies.stop(target);
    else
        launchAndWatch();
}

void RunJob::launchAndWatch()
{
    m_pid = launch();
    if (m_pid < 0 || std::exchange(m_stopAfterLaunch, false)) {
        QMetaObject::invokeMethod(this, &RunJob::finish, Qt::QueuedConnection);
        return;
    }
    m_sinceStart.start();
    m_windowTimer.start();
    // Where the window manager put the terminal is settled later than the
    // look for it; the fitter waits for that.
    m_fitter = std::make_unique<WindowFitter>(m_pid, nullptr);
}

void RunJob::stop()
{
    if (!m_running)
        return;
    // Copies still ending: the program starts once they have, and the job
    // ends then, without waiting for its window.
    if (m_launchWanted) {
        m_stopAfterLaunch = true;
        return;
    }
    if (!m_windowTimer.isActive())
        return;
    m_windowTimer.stop();
    QMetaObject::invokeMethod(this, &RunJob::finish, Qt::QueuedConnection);
}

void RunJob::lookForWindow()
{
    // One look each time (no wait inside): the window shows when the
    // terminal has mapped it.
    if (!m_windowFound)
        m_windowFound = raiseWindowOfProcess(m_pid, 0);
    if (m_windowFound || m_sinceStart.elapsed() >= kShowWaitMs)
        finish();
}

void RunJob::finish()
{
    if (!m_running)
        return;
    m_windowTimer.stop();
    m_running = false;
    const bool started = m_pid >= 0;
    if (m_lines) {
        m_lines->clear();
        emit linesCleared();
        for (const QString &line : std::as_const(m_keptLines))
            m_lines->append(line);
        if (!started)
            m_lines->append(m_errorString);
        if (m_lines->count() > 0)
            emit linesChanged(0, false);
    }
    emit statusTextChanged(outcomeText(started));
    emit finished(started);
}
