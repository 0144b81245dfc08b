#include "process/GuardedProcess.h"

#include "process/GroupGuard.h"
#include "process/ProcessStamp.h"

#include <csignal>
#include <utility>

#include <sys/prctl.h>
#include <unistd.h>

GuardedProcess::GuardedProcess(QObject *parent) : QProcess(parent)
{
    // Runs in the child between fork and exec: only async-signal-safe calls.
    const pid_t ide = ::getpid();
    setChildProcessModifier([ide] {
        ::setpgid(0, 0);
        GroupGuard::watchFromChild(GroupGuard::writeEnd());
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The IDE ignores SIGXFSZ, which a program would inherit.
        ::signal(SIGXFSZ, SIG_DFL);
        // The IDE ended before the request took hold.
        if (::getppid() != ide)
            ::_exit(127);
    });
    connect(this, &QProcess::started, this, [this] {
        m_group = pid_t(processId());
        m_groupStart = ProcessStamp::startTimeOf(m_group);
    });
    connect(this, &QProcess::finished, this, &GuardedProcess::releaseGroup);
}

void GuardedProcess::releaseGroup()
{
    // What the group started may still run: only a group that is gone, or
    // that we end ourselves, is given up by the guard.
    if (m_group > 0 && ::kill(-m_group, 0) != 0)
        GroupGuard::release(std::exchange(m_group, -1));
}

GuardedProcess::~GuardedProcess() { killGroup(); }

bool GuardedProcess::signalGroup(int signal)
{
    const qint64 pid = processId();
    if (pid <= 0 || state() == QProcess::NotRunning)
        return false;
    // The group may not exist yet if the child has not run its setup: the
    // child itself is then signalled.
    if (::kill(-pid_t(pid), signal) != 0)
        ::kill(pid_t(pid), signal);
    return true;
}

void GuardedProcess::killGroup()
{
    if (m_group > 0) {
        // Also what the child left behind; not when the leader's pid is
        // another process's now (the group id may be another's then).
        const quint64 start = ProcessStamp::startTimeOf(m_group);
        if (start == 0 || start == m_groupStart)
            ::kill(-m_group, SIGKILL);
        GroupGuard::release(std::exchange(m_group, -1));
    }
    if (!signalGroup(SIGKILL))
        return;
    waitForFinished(1000);
}
