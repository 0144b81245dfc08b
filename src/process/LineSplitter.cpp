#include "process/LineSplitter.h"

#include "process/OutputLines.h"

#include <cstring>

namespace {
// The first `c` in [p, end), or end.
const char *find(const char *p, const char *end, char c)
{
    const auto *at = static_cast<const char *>(std::memchr(p, c, std::size_t(end - p)));
    return at ? at : end;
}
} // namespace

LineSplitter::LineSplitter(OutputLines *output) : m_output(output) {}

void LineSplitter::feed(const char *data, qsizetype size)
{
    if (!m_output)
        return;
    const char *p = data;
    const char *const end = data + size;
    // The next LF is looked up once, not again for every CR before it.
    const char *lf = find(p, end, '\n');
    while (p < end) {
        if (lf < p)
            lf = find(p, end, '\n');
        const char *q = find(p, lf, '\r');
        if (q == end) {
            // The rest waits for the chunk that ends it.
            m_line.append(p, q - p);
            m_afterCR = false;
            break;
        }
        if (*q == '\r') {
            flush(p, q);
            m_newLine = false;
            m_afterCR = true;
        } else {
            // The CR of a CR LF pair has already flushed the line.
            if (!m_afterCR || q > p)
                flush(p, q);
            m_newLine = true;
            m_afterCR = false;
        }
        p = q + 1;
    }
}

void LineSplitter::finish()
{
    if (m_output)
        flush(nullptr, nullptr);
}

int LineSplitter::takeChangedFrom()
{
    const int from = m_changedFrom;
    m_changedFrom = -1;
    return from;
}

void LineSplitter::flush(const char *begin, const char *end)
{
    // Most lines lie whole in one chunk: they go to the list without a copy here.
    QByteArrayView text(begin, end - begin);
    if (!m_line.isEmpty()) {
        m_line.append(text);
        text = m_line;
    }
    // A CR with no text after it leaves the entry as it was.
    if (!m_newLine && text.isEmpty())
        return;
    const bool append = m_newLine || m_output->isEmpty();
    const int row = append ? m_output->count() : m_output->count() - 1;
    if (append)
        m_output->append(text);
    else
        m_output->replaceLast(text);
    m_line.resize(0);
    m_newLine = false;
    if (m_changedFrom < 0 || row < m_changedFrom)
        m_changedFrom = row;
}
