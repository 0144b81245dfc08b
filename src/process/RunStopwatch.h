#pragma once

#include <QString>

#include <ctime>

// The time a console run takes, on the monotonic clock, and the line that
// closes the run's output:
//   "Debug: (readcount = N), ExecTime = T ms"
// T in milliseconds with three decimals and the user's decimal separator;
// without a monotonic clock the line is "Debug: (readcount = N)".
class RunStopwatch {
public:
    RunStopwatch() { restart(); }

    void restart();
    QString diagnosticLine(int readCount) const;

private:
    double elapsedMs() const;

    timespec m_start{};
    bool m_valid = false;
};
