/*
 * Times a run and formats the closing debug line.
 */
#include "process/RunStopwatch.h"

#include <QLocale>

void RunStopwatch::restart() { m_valid = ::clock_gettime(CLOCK_MONOTONIC, &m_start) == 0; }

double RunStopwatch::elapsedMs() const
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    // The nanosecond part may be negative and the sum still holds: from 1.9 s to 2.1 s it is 1000
    // - 800 = 200 ms.
    return double(now.tv_sec - m_start.tv_sec) * 1000.0 + double(now.tv_nsec - m_start.tv_nsec) / 1.0e6;
}

QString RunStopwatch::diagnosticLine(int readCount) const
{
    if (!m_valid)
        return QStringLiteral("Debug: (readcount = %1)").arg(readCount);
    QLocale locale;
    // Otherwise an English locale would write 1234.5 as "1,234.500".
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return QStringLiteral("Debug: (readcount = %1), ExecTime = %2 ms")
        .arg(readCount)
        .arg(locale.toString(elapsedMs(), 'f', 3));
}
