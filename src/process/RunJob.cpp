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
        sink.setStatusText(m_programName
                           + (started ? QStringLiteral("  works OK") : QStringLiteral("  can not be execute, sorry")));
        return true;
    } catch (...) {
        return false;
    }
}

bool RunJob::startProgram()
{
    const QString target = targetProgramPath(m_source);
    const QFileInfo fi(target);
    if (mayStopCopiesOf(m_source, target))
        stopRunningCopies(target);
    m_programName = fi.fileName();
    if (target == m_source)
        return false; // a source without extension is not a program to start
    try {
        return executeAndFindWindow(target, fi.absolutePath());
    } catch (...) {
        return false;
    }
}
