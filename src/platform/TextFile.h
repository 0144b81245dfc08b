#pragma once

#include <QByteArray>
#include <QString>

// How a text file was stored, so that saving writes it back the same way.
struct TextFileFormat {
    bool bom = false;    // UTF-8 byte-order mark at the start
    bool latin1 = false; // not valid UTF-8: read as ISO-8859-1
    bool crlf = false;   // first line break was CR LF
    bool cr = false;     // first line break was a lone CR (old Mac files)
};

// Files above this size are refused with an error rather than read.
constexpr qint64 kMaxTextFileSize = qint64(512) * 1024 * 1024;

bool isValidUtf8(const char *data, qint64 size);

// Reads a file into UTF-8 bytes (what the editor holds). False with an error
// text when the file cannot be read.
bool readTextFile(const QString &fileName, QByteArray &utf8, TextFileFormat &format, QString &error);

// Writes UTF-8 editor bytes in the file's format through a temporary file
// renamed over the target, so a failed write leaves the old file whole.
// A Latin-1 file whose text no longer fits Latin-1 is written as UTF-8
// (format.latin1 is cleared), so no typed character is lost.
bool writeTextFile(const QString &fileName, const QByteArray &utf8, TextFileFormat &format, QString &error);
