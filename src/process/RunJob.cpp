/*
 * Starts the program built from a source and reports the outcome through the sink. run() calls
 * startProgram() first, because that call sets m_programName and m_shown, from which run() then
 * builds the status line.
 */
#include "process/RunJob.h"

#include "process/BuildSink.h"
#include "process/ProcessControl.h"
#include "process/ProgramLauncher.h"

#include <QFileInfo>
#include <QThread>

RunJob::RunJob(const QString &sourceFile) : m_source(sourceFile) {}

bool RunJob::run(BuildSink &sink)
{
    try {
        sink.setStatusText(QStringLiteral("Execute test ..., pleae wait"));
        const bool started = startProgram();
        QThread::msleep(100);
        sink.clearLines();
        QString status =
            m_programName + (started ? QStringLiteral("  works OK") : QStringLiteral("  can not be execute, sorry"));
        // Without a terminal the program's output goes nowhere to be seen.
        if (started && m_shown == ProgramWindow::NoTerminal)
            status += QStringLiteral(" (no terminal was found)");
        else if (started && m_shown == ProgramWindow::NoHelper)
            status += QStringLiteral(" (korvane-run was not found)");
        sink.setStatusText(status);
        // A program that did not start still gives true here, since the status text has told the
        // user; false is left for exceptions.
        return true;
    } catch (...) {
        return false;
    }
}

bool RunJob::startProgram()
{
    m_shown = ProgramWindow::Terminal;
    const QString target = targetProgramPath(m_source);
    const QFileInfo fi(target);
    if (mayStopCopiesOf(m_source, target))
        stopRunningCopies(target);
    // Set before the early return below, so that run() can name the target even when nothing is
    // started.
    m_programName = fi.fileName();
    if (target == m_source)
        return false; // a source without extension is not a program to start
    try {
        return executeAndFindWindow(target, fi.absolutePath(), nullptr, &m_shown);
    } catch (...) {
        return false;
    }
}
