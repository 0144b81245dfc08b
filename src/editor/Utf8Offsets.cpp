/*
 * Converts editor bytes to UTF-16 and back without loss, and translates UTF-16 indexes into byte
 * offsets. Decoding turns a byte that is part of no valid character into a lone low surrogate.
 * Encoding and the offset walk must both test for a real surrogate pair first, because its second
 * half can lie in the same range as an escaped byte.
 */
#include "editor/Utf8Offsets.h"

#include "files/TextFile.h"
#include "files/Utf8Piece.h"

namespace {
// Byte 0xE9 is escaped as 0xDCE9. ASCII bytes are not escaped, so the range starts at 0xDC80.
bool isEscapedByte(char16_t u) { return u >= 0xDC80 && u <= 0xDCFF; }

} // namespace

QString decodeEditorBytes(const char *data, qsizetype size)
{
    if (isValidUtf8(data, size))
        return QString::fromUtf8(data, size);
    QString text;
    text.reserve(size);
    const auto *p = reinterpret_cast<const unsigned char *>(data);
    const auto *end = p + size;
    while (p < end) {
        if (*p < 0x80) {
            text += QChar(*p++);
            continue;
        }
        char32_t cp = 0;
        Utf8Piece kind;
        // Unless a whole character is found, just one byte is consumed, whatever n says, and the
        // next round judges the following byte anew.
        const int n = utf8PieceAt(p, end, cp, kind);
        if (kind != Utf8Piece::Character) {
            // Also each byte of an encoded surrogate: a QString cannot tell
            // it from a real one.
            text += QChar(char16_t(0xDC00 + *p++));
            continue;
        }
        const char32_t one[1] = {cp};
        text += QString::fromUcs4(one, 1);
        p += n;
    }
    return text;
}

QByteArray encodeEditorBytes(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Most texts hold no escaped byte: then it is plain UTF-8.
    while (i < n) {
        const char16_t u = text.at(i).unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(text.at(i + 1).unicode()))
            i += 2;
        else if (isEscapedByte(u))
            break;
        else
            ++i;
    }
    if (i == n)
        return text.toUtf8();
    // The part before i holds no escaped byte and is converted in one go. From here on, runs of
    // ordinary text are converted as blocks with the raw bytes put between them, since toUtf8()
    // could not give such a byte back.
    QByteArray bytes = text.left(i).toUtf8();
    qsizetype runStart = i;
    while (i < n) {
        const char16_t u = text.at(i).unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            i += 2;
        } else if (isEscapedByte(u)) {
            bytes += text.mid(runStart, i - runStart).toUtf8();
            bytes += char(u - 0xDC00);
            runStart = ++i;
        } else {
            ++i;
        }
    }
    bytes += text.mid(runStart).toUtf8();
    return bytes;
}

// Both values must name the same place, counted from the start of the text; nothing checks it, and
// a wrong pair shifts the results that follow.
void Utf8Offsets::seek(qsizetype index, qsizetype byte)
{
    m_index = index;
    m_byte = byte;
}

qsizetype Utf8Offsets::byteOffset(qsizetype index)
{
    // The walk only goes forward, so a smaller index starts again from the beginning, even after
    // seek().
    if (index < m_index) {
        m_index = 0;
        m_byte = 0;
    }
    const qsizetype n = m_text.size();
    while (m_index < index && m_index < n) {
        const char16_t u = m_text.at(m_index).unicode();
        if (u < 0x80) {
            m_byte += 1;
        } else if (u < 0x800) {
            m_byte += 2;
        } else if (QChar::isHighSurrogate(u) && m_index + 1 < n
                   && QChar::isLowSurrogate(m_text.at(m_index + 1).unicode())) {
            // Both halves are passed at once, so an index between them gives the offset after the
            // character.
            m_byte += 4;
            ++m_index;
        } else if (isEscapedByte(u)) {
            m_byte += 1;
        } else {
            m_byte += 3;
        }
        ++m_index;
    }
    return m_byte;
}
