#pragma once

#include <QList>
#include <QtGlobal>

class DebugController;

// The processes of the debug sessions a test started (gdb and the program),
// noted as they come, to check that none runs on once the test is over.
class SessionProcesses {
public:
    void clear() { m_pids.clear(); }
    // Notes the current session's processes (none: nothing).
    void note(const DebugController *debugger);
    // Waits up to waitMs for every noted process to end; the first that
    // still runs, or -1.
    qint64 stillRunning(int waitMs) const;

private:
    QList<qint64> m_pids;
};
