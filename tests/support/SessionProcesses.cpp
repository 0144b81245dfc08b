/*
 * Collects the process ids of debug sessions, each once, and later waits for them to end.
 */
#include "SessionProcesses.h"

#include "TestSupport.h"
#include "debugger/DebugSession.h"
#include "debugger/ui/DebugController.h"

#include <QTest>

void SessionProcesses::note(const DebugController *debugger)
{
    const DebugSession *session = debugger ? debugger->session() : nullptr;
    if (!session)
        return;
    for (qint64 pid : {session->debuggerProcessId(), session->programProcessId()}) {
        // An id of 0 or less stands for no process and is left out.
        if (pid > 0 && !m_pids.contains(pid))
            m_pids << pid;
    }
}

qint64 SessionProcesses::stillRunning(int waitMs) const
{
    for (qint64 pid : m_pids) {
        // Each process gets the full time: two ids and 500 ms can take a second.
        if (!QTest::qWaitFor([pid] { return !processAlive(pid); }, waitMs))
            return pid;
    }
    return -1;
}
