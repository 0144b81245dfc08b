/*
 * Replays an output store's change reports into a row list of its own, so that a skipped or
 * repeated report shows as a difference.
 */
#include "LinesMirror.h"

#include "process/OutputLines.h"

LinesMirror::LinesMirror(const OutputLines &store) : m_store(store), m_rows(store.texts()) {}

void LinesMirror::cleared()
{
    m_rows.clear();
    if (!m_store.isEmpty())
        consistent = false; // told of before the rows it told of were gone
}

void LinesMirror::changed(int firstNewRow, bool lastOldRowRewritten)
{
    ++reports;
    // With 3 rows held, only a report from row 3 fits; a mismatch leaves the rows as they were.
    if (firstNewRow != m_rows.size() || (lastOldRowRewritten && firstNewRow == 0) || firstNewRow > m_store.count()) {
        consistent = false;
        return;
    }
    if (lastOldRowRewritten)
        m_rows[firstNewRow - 1] = m_store.text(firstNewRow - 1);
    for (int row = firstNewRow; row < m_store.count(); ++row)
        m_rows.append(m_store.text(row));
}

bool LinesMirror::matchesStore() const { return consistent && m_rows == m_store.texts(); }
