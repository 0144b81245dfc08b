/*
 * Splits a record at its first empty line, checks the lines above it against a table of expected
 * value counts, and keeps the rest as the body only when its size matches.
 */
#include "files/RecordFile.h"

bool RecordFile::read(const QByteArray &data, const QByteArray &magic, const Fields &fields)
{
    m_values.clear();
    m_body.clear();
    const qsizetype end = data.indexOf("\n\n");
    if (end < 0)
        return false;
    const QList<QByteArray> lines = data.left(end).split('\n');
    if (lines.value(0) != magic)
        return false;
    QHash<QByteArray, int> counts{{"length", 1}};
    for (const auto &[key, count] : fields)
        counts.insert(key, count);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray &line = lines.at(i);
        const qsizetype space = line.indexOf(' ');
        const QByteArray key = line.left(space);
        const QList<QByteArray> values = space < 0 ? QList<QByteArray>() : line.mid(space + 1).split(' ');
        // An unknown key gets -1, which no list size equals. "k 1 2" has two values, a bare "k"
        // none.
        if (m_values.contains(key) || counts.value(key, -1) != values.size())
            return false;
        m_values.insert(key, values);
    }
    // Every field once, and exactly the bytes announced.
    bool ok = false;
    const qint64 length = m_values.value("length").value(0).toLongLong(&ok);
    // Keys here are known and unrepeated, so equal sizes mean none is missing.
    if (m_values.size() != counts.size() || !ok || length < 0 || data.size() - (end + 2) != length)
        return false;
    m_body = data.mid(end + 2);
    return true;
}
