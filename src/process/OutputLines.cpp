#include "process/OutputLines.h"

#include <algorithm>

void OutputLines::append(QByteArrayView utf8)
{
    m_starts.append(m_bytes.size());
    m_bytes.append(utf8);
    noteLength(count() - 1);
}

void OutputLines::replaceLast(QByteArrayView utf8)
{
    if (isEmpty()) {
        append(utf8);
        return;
    }
    m_bytes.truncate(m_starts.constLast());
    m_bytes.append(utf8);
    noteLength(count() - 1);
}

void OutputLines::clear()
{
    // Freed, not kept: a big output should not hold its memory until the next one.
    m_bytes = QByteArray();
    m_starts = QList<qsizetype>();
    m_longest = -1;
}

QStringList OutputLines::texts() const
{
    QStringList list;
    list.reserve(count());
    for (int row = 0; row < count(); ++row)
        list.append(text(row));
    return list;
}

int OutputLines::findRow(QByteArrayView needle, int from) const
{
    if (from < 0)
        from = 0;
    if (from >= count())
        return -1;
    // One search over the buffer, then the line that holds the hit; a hit
    // that runs over a line's end is searched again from the next line.
    qsizetype at = m_starts.at(from);
    for (;;) {
        const qsizetype hit = QByteArrayView(m_bytes).indexOf(needle, at);
        if (hit < 0)
            return -1;
        const auto it = std::upper_bound(m_starts.cbegin() + from, m_starts.cend(), hit);
        const int row = int(it - m_starts.cbegin()) - 1;
        if (hit + needle.size() <= end(row))
            return row;
        from = row + 1;
        if (from >= count())
            return -1;
        at = m_starts.at(from);
    }
}

QString OutputLines::decode(QByteArrayView utf8)
{
    QString text = QString::fromUtf8(utf8);
    if (utf8.contains('\0'))
        text.replace(QChar(0), QChar(0x2400));
    return text;
}

void OutputLines::noteLength(int row)
{
    if (m_longest < 0 || m_longest >= count() || bytes(row).size() > bytes(m_longest).size())
        m_longest = row;
}
