/*
 * Turns console bytes, arriving in arbitrary pieces, into list entries. feed() gathers bytes up to
 * a line break, flush() stores them as an entry, and finish() stores an unterminated rest. After
 * LF the next text gets a new entry; after a lone CR it replaces the last one, so "ab", CR, "cd",
 * LF leaves just "cd".
 */
#include "process/ConsoleLines.h"

#include <QString>

ConsoleLines::ConsoleLines(QStringList *output) : m_output(output) {}

void ConsoleLines::feed(const char *data, qsizetype size)
{
    if (!m_output)
        return;
    const char *p = data;
    const char *const end = data + size;
    while (p < end) {
        const char *q = p;
        while (q < end && *q != '\r' && *q != '\n')
            ++q;
        if (q > p) {
            m_line.append(p, q - p);
            m_afterCR = false;
        }
        if (q == end)
            break;
        if (*q == '\r') {
            flush();
            m_newLine = false;
            m_afterCR = true;
        } else {
            // The CR of a CR LF pair has already flushed the line.
            if (!m_afterCR)
                flush();
            m_newLine = true;
            m_afterCR = false;
        }
        p = q + 1;
    }
}

void ConsoleLines::finish()
{
    if (m_output)
        flush();
}

bool ConsoleLines::takeChanged()
{
    const bool changed = m_changed;
    m_changed = false;
    return changed;
}

void ConsoleLines::flush()
{
    // A CR with no text after it leaves the entry as it was.
    if (!m_newLine && m_line.isEmpty())
        return;
    // Decoded here and not in feed(), so a UTF-8 character split between two pieces is whole
    // again.
    QString text = QString::fromUtf8(m_line);
    text.replace(QChar(0), QChar(0x2400));
    if (m_newLine || m_output->isEmpty())
        m_output->append(text);
    else
        m_output->last() = text;
    m_line.resize(0);
    m_newLine = false;
    m_changed = true;
}
