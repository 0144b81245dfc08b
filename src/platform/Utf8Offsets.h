#pragma once

#include <QByteArray>
#include <QString>

// The editor holds UTF-8 bytes; searching works on UTF-16 text. These keep
// the two exactly in step, even for bytes that are not valid UTF-8: such a
// byte becomes the lone surrogate U+DC80..U+DCFF and turns back into itself.

QString DecodeEditorBytes(const char *data, qsizetype size);
QByteArray EncodeEditorBytes(const QString &text);

// Byte offsets of UTF-16 indexes in the bytes a text was decoded from.
// Indexes asked in rising order cost one walk over the text in all.
class Utf8Offsets {
public:
    explicit Utf8Offsets(const QString &text) : fText(text) {}
    // Starts the walk at a known pair of positions.
    void Seek(qsizetype index, qsizetype byte);
    qsizetype ByteOffset(qsizetype index);

private:
    const QString &fText;
    qsizetype fIndex = 0;
    qsizetype fByte = 0;
};
