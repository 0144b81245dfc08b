#pragma once

#include <QStringList>

class OutputLines;

// The rows of an output store as a view sees them: built only from what a
// process or job told of (cleared, rows new from a row on, the row before
// rewritten), reading the store just for the rows named. After a run it
// must equal the store; `consistent` turns false when a report skipped rows
// or told of rows twice.
class LinesMirror {
public:
    explicit LinesMirror(const OutputLines &store);

    void cleared();
    void changed(int firstNewRow, bool lastOldRowRewritten);

    const QStringList &rows() const { return m_rows; }
    bool matchesStore() const;

    int reports = 0;
    bool consistent = true;

private:
    const OutputLines &m_store;
    QStringList m_rows;
};
