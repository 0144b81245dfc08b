/*
 * Runs one program under a time limit and an output limit and collects what it writes. A normal
 * end and a kill for whatever reason both come back through processEnded(), which empties the
 * pipes, kills what is left of the process group and polls until it is gone. finish() then emits
 * the signal; a failed start goes there directly. Flags set on the way tell why the run ended.
 */
#include "exercises/CaseRun.h"

#include "process/GuardedProcess.h"

#include <csignal>

CaseRun::CaseRun(const QString &program, const QString &folder, const QString &inputFile, int timeLimitMs,
                 qint64 outputLimit, QObject *parent)
    : QObject(parent), m_program(program), m_folder(folder), m_inputFile(inputFile), m_timeLimitMs(timeLimitMs),
      m_outputLimit(outputLimit)
{
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        m_timedOut = true;
        killGroup();
    });
    m_groupPoll.setInterval(5);
    connect(&m_groupPoll, &QTimer::timeout, this, &CaseRun::waitForGroupEnd);
}

CaseRun::~CaseRun() = default; // the process's own end kills its group

void CaseRun::start()
{
    m_process = std::make_unique<GuardedProcess>();
    GuardedProcess *p = m_process.get();
    p->setProgram(m_program);
    p->setArguments({});
    p->setWorkingDirectory(m_folder);
    p->setStandardInputFile(m_inputFile.isEmpty() ? QProcess::nullDevice() : m_inputFile);
    connect(p, &QProcess::readyReadStandardOutput, this, &CaseRun::readOutput);
    connect(p, &QProcess::readyReadStandardError, this, &CaseRun::readError);
    connect(p, &QProcess::finished, this, &CaseRun::processEnded);
    connect(p, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        // The error can be reported from within start(); the queued call lets start() return
        // before finished() is emitted.
        m_startError = m_process->errorString();
        // No finished() comes for a program that never started.
        QMetaObject::invokeMethod(this, &CaseRun::finish, Qt::QueuedConnection);
    });
    m_clock.start();
    p->start(QIODevice::ReadOnly);
    m_pid = p->processId();
    if (m_pid > 0)
        m_deadline.start(m_timeLimitMs);
}

void CaseRun::stop()
{
    if (m_done)
        return;
    m_stopped = true;
    killGroup();
}

void CaseRun::killGroup()
{
    // A negative id addresses the whole group. The guard matters: with an id of 0, kill() would
    // hit this process's own group.
    if (m_pid > 0)
        ::kill(-pid_t(m_pid), SIGKILL);
}

void CaseRun::readOutput()
{
    const QByteArray bytes = m_process->readAllStandardOutput();
    if (m_outputCut)
        return;
    // With a limit of 100 and 90 bytes held, a block of 25 adds its first 10 and ends the run; a
    // block of exactly 10 still fits.
    const qint64 room = m_outputLimit - m_output.size();
    if (bytes.size() > room) {
        m_output.append(bytes.first(room));
        m_outputCut = true;
        killGroup();
        return;
    }
    m_output.append(bytes);
}

void CaseRun::readError()
{
    const QByteArray bytes = m_process->readAllStandardError();
    // The scanner gets every byte, though the copy kept for showing stops at kErrorKept.
    m_scanner.feed(bytes.constData(), size_t(bytes.size()));
    if (m_error.size() < kErrorKept)
        m_error.append(bytes.first(std::min<qint64>(bytes.size(), kErrorKept - m_error.size())));
}

void CaseRun::processEnded()
{
    // Taken first, so that emptying the pipes and waiting for the group do not count as running
    // time.
    m_elapsedMs = m_clock.elapsed();
    m_deadline.stop();
    readOutput();
    readError();
    m_scanner.finish();
    // Death by the SIGKILL of killGroup() is a crash exit too, so a run ended by a limit or by
    // stop() can also report crashed().
    m_crashed = m_process->exitStatus() == QProcess::CrashExit;
    m_exitCode = m_process->exitCode();
    // What the program forked may still run in its group.
    killGroup();
    m_groupWait.start();
    waitForGroupEnd();
}

void CaseRun::waitForGroupEnd()
{
    // kill() with no signal only asks whether any process of the group is left.
    if (m_pid > 0 && ::kill(-pid_t(m_pid), 0) == 0 && m_groupWait.elapsed() < kGroupWaitMs) {
        // Starting a running timer restarts it, so this function is called again every 5 ms until
        // the group is gone or the wait is used up.
        m_groupPoll.start();
        return;
    }
    m_groupPoll.stop();
    finish();
}

void CaseRun::finish()
{
    if (m_done)
        return;
    // Set before the signal, so a slot calling stop() has no effect. Clearing the id prevents a
    // signal to a group number the system may have reused.
    m_done = true;
    m_pid = 0;
    emit finished();
}
