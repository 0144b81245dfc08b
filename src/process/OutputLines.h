#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

// The lines of a console program's output, held compactly: their UTF-8
// bytes one after another in large blocks, plus where each line starts in
// its block. A million lines cost their bytes and four more each, not a
// string object per line; text is decoded only for the lines asked for.
// Blocks are filled, never moved: the store grows without copying what it
// holds, so its peak memory stays near the output's size.
//
// Decoding: invalid UTF-8 shows as U+FFFD and a zero byte as U+2400 (a zero
// inside a list entry would hide the rest of the line in most views).
class OutputLines {
public:
    int count() const { return int(m_starts.size()); }
    bool isEmpty() const { return m_starts.isEmpty(); }
    qsizetype byteSize() const { return m_byteSize; }

    void append(QByteArrayView utf8);
    void append(const QByteArray &utf8) { append(QByteArrayView(utf8)); }
    void append(const char *utf8) { append(QByteArrayView(utf8)); }
    void append(const QString &text) { append(QByteArrayView(text.toUtf8())); }
    // Rewrites the last line (appends one when there is none).
    void replaceLast(QByteArrayView utf8);
    void clear();

    QByteArrayView bytes(int row) const;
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
    // A run of lines' bytes in memory of a fixed capacity. Large blocks come
    // straight from the system, marked for huge pages: filling memory costs
    // a page fault per page first touched, which on some machines outweighs
    // the copying itself.
    class Block {
    public:
        Block(qsizetype capacity, int firstRow);
        Block(Block &&other) noexcept;
        Block &operator=(Block &&other) noexcept;
        Block(const Block &) = delete;
        Block &operator=(const Block &) = delete;
        ~Block();

        const char *data() const { return m_data; }
        qsizetype size() const { return m_size; }
        qsizetype capacity() const { return m_capacity; }
        int firstRow() const { return m_firstRow; }
        // The caller makes sure the bytes fit.
        void append(QByteArrayView bytes);
        void truncate(qsizetype size) { m_size = size; }
        // Room for at least `capacity` bytes, keeping what the block holds.
        void grow(qsizetype capacity);

    private:
        void release();

        char *m_data = nullptr;
        qsizetype m_size = 0;
        qsizetype m_capacity = 0;
        int m_firstRow = 0;
        bool m_mapped = false;
    };
    int blockOf(int row) const;
    // Where the row ends in its block.
    qsizetype endOf(int row, int block) const;
    void startBlock(qsizetype capacity);
    void noteLength(int row, qsizetype size);

    std::vector<Block> m_blocks;
    QList<quint32> m_starts; // per row, from the start of its block
    qsizetype m_byteSize = 0;
    int m_longest = -1;
    qsizetype m_longestSize = -1;
};
