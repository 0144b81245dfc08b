#include "process/OutputLines.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include <sys/mman.h>

namespace {
// Blocks grow with the output up to a size at which a block's unused end
// wastes little; a few lines take a small one.
constexpr qsizetype kFirstBlockSize = qsizetype(1) << 16;
constexpr qsizetype kBlockSize = qsizetype(1) << 22;
constexpr qsizetype kHugePage = qsizetype(1) << 21;
} // namespace

OutputLines::Block::Block(qsizetype capacity, int firstRow) : m_firstRow(firstRow) { grow(capacity); }

OutputLines::Block::Block(Block &&other) noexcept
    : m_data(other.m_data), m_size(other.m_size), m_capacity(other.m_capacity), m_firstRow(other.m_firstRow),
      m_mapped(other.m_mapped)
{
    other.m_data = nullptr;
    other.m_capacity = other.m_size = 0;
}

OutputLines::Block &OutputLines::Block::operator=(Block &&other) noexcept
{
    if (this != &other) {
        release();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_capacity = std::exchange(other.m_capacity, 0);
        m_firstRow = other.m_firstRow;
        m_mapped = other.m_mapped;
    }
    return *this;
}

OutputLines::Block::~Block() { release(); }

void OutputLines::Block::append(QByteArrayView bytes)
{
    if (!bytes.isEmpty())
        std::memcpy(m_data + m_size, bytes.data(), std::size_t(bytes.size()));
    m_size += bytes.size();
}

void OutputLines::Block::grow(qsizetype capacity)
{
    if (capacity <= m_capacity && m_data)
        return;
    char *data = nullptr;
    bool mapped = false;
    if (capacity >= kHugePage) {
        capacity = (capacity + kHugePage - 1) / kHugePage * kHugePage;
        void *p = ::mmap(nullptr, std::size_t(capacity), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p != MAP_FAILED) {
#ifdef MADV_HUGEPAGE
            ::madvise(p, std::size_t(capacity), MADV_HUGEPAGE); // a hint: refused is fine
#endif
            data = static_cast<char *>(p);
            mapped = true;
        }
    }
    if (!data)
        data = static_cast<char *>(std::malloc(std::size_t(std::max<qsizetype>(capacity, 1))));
    if (!data)
        throw std::bad_alloc();
    if (m_size > 0)
        std::memcpy(data, m_data, std::size_t(m_size));
    release();
    m_data = data;
    m_capacity = capacity;
    m_mapped = mapped;
}

void OutputLines::Block::release()
{
    if (!m_data)
        return;
    if (m_mapped)
        ::munmap(m_data, std::size_t(m_capacity));
    else
        std::free(m_data);
    m_data = nullptr;
}

void OutputLines::append(QByteArrayView utf8)
{
    if (m_blocks.empty() || m_blocks.back().size() + utf8.size() > m_blocks.back().capacity())
        startBlock(utf8.size());
    Block &block = m_blocks.back();
    m_starts.append(quint32(block.size()));
    block.append(utf8);
    m_byteSize += utf8.size();
    noteLength(count() - 1, utf8.size());
}

void OutputLines::replaceLast(QByteArrayView utf8)
{
    if (isEmpty()) {
        append(utf8);
        return;
    }
    const int row = count() - 1;
    Block &block = m_blocks.back();
    const qsizetype start = m_starts.constLast();
    m_byteSize -= block.size() - start;
    block.truncate(start);
    // Too long for what is left of its block: the line moves to a new one,
    // or, alone in its block, makes the block bigger.
    if (start + utf8.size() > block.capacity()) {
        if (block.firstRow() == row) {
            block.grow(utf8.size());
        } else {
            m_starts.removeLast();
            startBlock(utf8.size());
            m_starts.append(0);
        }
    }
    m_blocks.back().append(utf8);
    m_byteSize += utf8.size();
    // The longest line may now be shorter than another one; it stays the
    // longest (the view measured by it only ever widens).
    if (row == m_longest)
        m_longestSize = utf8.size();
    else
        noteLength(row, utf8.size());
}

void OutputLines::clear()
{
    // Freed, not kept: a big output should not hold its memory until the next one.
    m_blocks = std::vector<Block>();
    m_starts = QList<quint32>();
    m_byteSize = 0;
    m_longest = -1;
    m_longestSize = -1;
}

QByteArrayView OutputLines::bytes(int row) const
{
    const int block = blockOf(row);
    const qsizetype start = m_starts.at(row);
    return QByteArrayView(m_blocks[block].data() + start, endOf(row, block) - start);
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
    from = std::max(from, 0);
    if (from >= count())
        return -1;
    // Each block is searched as one run of bytes, then the hit is placed on
    // its line; a hit that runs over a line's end is searched again from
    // the next line.
    for (int block = blockOf(from); block < int(m_blocks.size()); ++block) {
        const QByteArrayView bytes(m_blocks[block].data(), m_blocks[block].size());
        const int lastRow = block + 1 < int(m_blocks.size()) ? m_blocks[block + 1].firstRow() - 1 : count() - 1;
        while (from <= lastRow) {
            const qsizetype hit = bytes.indexOf(needle, m_starts.at(from));
            if (hit < 0)
                break;
            const auto first = m_starts.cbegin() + from;
            const auto last = m_starts.cbegin() + lastRow + 1;
            const int row = int(std::upper_bound(first, last, quint32(hit)) - m_starts.cbegin()) - 1;
            if (hit + needle.size() <= endOf(row, block))
                return row;
            from = row + 1;
        }
        from = lastRow + 1;
    }
    return -1;
}

QString OutputLines::decode(QByteArrayView utf8)
{
    QString text = QString::fromUtf8(utf8);
    if (utf8.contains('\0'))
        text.replace(QChar(0), QChar(0x2400));
    return text;
}

int OutputLines::blockOf(int row) const
{
    // The last block holds most rows asked for while output comes in.
    if (m_blocks.back().firstRow() <= row)
        return int(m_blocks.size()) - 1;
    const auto it = std::upper_bound(m_blocks.cbegin(), m_blocks.cend(), row,
                                     [](int r, const Block &b) { return r < b.firstRow(); });
    return int(it - m_blocks.cbegin()) - 1;
}

qsizetype OutputLines::endOf(int row, int block) const
{
    const bool lastInBlock =
        row + 1 >= count() || (block + 1 < int(m_blocks.size()) && m_blocks[block + 1].firstRow() == row + 1);
    return lastInBlock ? m_blocks[block].size() : qsizetype(m_starts.at(row + 1));
}

void OutputLines::startBlock(qsizetype capacity)
{
    m_blocks.emplace_back(std::max(capacity, std::clamp(m_byteSize, kFirstBlockSize, kBlockSize)), count());
}

void OutputLines::noteLength(int row, qsizetype size)
{
    if (size > m_longestSize) {
        m_longest = row;
        m_longestSize = size;
    }
}
