#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

// The lines of a console program's output, held compactly: all their UTF-8
// bytes in one buffer plus where each line starts. A million lines cost
// their bytes and eight more each, not a string object per line; text is
// decoded only for the lines that are asked for.
//
// Decoding: invalid UTF-8 shows as U+FFFD and a zero byte as U+2400 (a zero
// inside a list entry would hide the rest of the line in most views).
class OutputLines {
public:
    int count() const { return int(m_starts.size()); }
    bool isEmpty() const { return m_starts.isEmpty(); }
    qsizetype byteSize() const { return m_bytes.size(); }

    void append(QByteArrayView utf8);
    void append(const QByteArray &utf8) { append(QByteArrayView(utf8)); }
    void append(const QString &text) { append(QByteArrayView(text.toUtf8())); }
    // Rewrites the last line (appends one when there is none).
    void replaceLast(QByteArrayView utf8);
    void clear();

    QByteArrayView bytes(int row) const
    {
        return QByteArrayView(m_bytes.constData() + m_starts.at(row), end(row) - m_starts.at(row));
    }
    // The whole line, decoded.
    QString text(int row) const { return decode(bytes(row)); }
    // Every line decoded: for small outputs and tests.
    QStringList texts() const;
    // The row with the most bytes, -1 when there is none.
    int longestRow() const { return m_longest; }

    // The first row at or after `from` whose bytes hold `needle`, or -1.
    int findRow(QByteArrayView needle, int from = 0) const;

    static QString decode(QByteArrayView utf8);

private:
    qsizetype end(int row) const { return row + 1 < m_starts.size() ? m_starts.at(row + 1) : m_bytes.size(); }
    void noteLength(int row);

    QByteArray m_bytes;
    QList<qsizetype> m_starts; // grows in place (realloc), unlike std::vector
    int m_longest = -1;
};
