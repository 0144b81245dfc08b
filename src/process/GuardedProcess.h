#pragma once

#include <QProcess>

#include <sys/types.h>

// A QProcess for the IDE's helper programs (compiler queries, unit dumps,
// the debugger): started from an argument vector, never through a shell,
// in a process group of its own, and ended with the IDE. The child asks
// for SIGKILL when the IDE's GUI thread ends (also by a crash or a kill),
// and destroying the object ends the child's whole process group, so
// nothing it started runs on as an orphan.
class GuardedProcess : public QProcess {
    Q_OBJECT
public:
    explicit GuardedProcess(QObject *parent = nullptr);
    ~GuardedProcess() override;

    // Sends a signal to the child's process group (what the child started
    // in turn included, unless it left the group). False when none runs.
    bool signalGroup(int signal);
    // SIGKILL to the group, then waits (at most a moment: a killed process
    // ends at once) so no zombie stays.
    void killGroup();

private:
    void releaseGroup();

    pid_t m_group = -1; // the child's process group, while it may hold processes
    quint64 m_groupStart = 0; // its leader's start time
};
