#pragma once

#include <QByteArray>
#include <QString>

// The editor holds UTF-8 bytes; searching works on UTF-16 text. These keep
// the two exactly in step, even for bytes that are not valid UTF-8: such a
// byte becomes the lone surrogate U+DC80..U+DCFF and turns back into itself.

QString decodeEditorBytes(const char *data, qsizetype size);
QByteArray encodeEditorBytes(const QString &text);

// Byte offsets of UTF-16 indexes in the bytes a text was decoded from.
// Indexes asked in rising order cost one walk over the text in all.
class Utf8Offsets {
public:
    explicit Utf8Offsets(const QString &text) : m_text(text) {}
    // Starts the walk at a known pair of positions.
    void seek(qsizetype index, qsizetype byte);
    qsizetype byteOffset(qsizetype index);

private:
    const QString &m_text;
    qsizetype m_index = 0;
    qsizetype m_byte = 0;
};
