#pragma once

#include <QString>

class OutputLines;

// Where a compile or run reports: the message lines, the status text, and
// the user's request to stop.
class BuildSink {
public:
    virtual ~BuildSink() = default;
    virtual void clearLines() = 0;
    virtual void addLine(const QString &line) = 0;
    // The lines themselves: the console runner appends to them and may
    // rewrite the last one, then calls linesChanged().
    virtual OutputLines &lines() = 0;
    virtual void linesChanged() = 0;
    virtual void setStatusText(const QString &text) = 0;
    // Polled about every 50 ms while the compiler runs, also while it prints
    // nothing; true stops it.
    virtual bool stopRequested() = 0;
};
