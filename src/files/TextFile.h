#pragma once

#include "files/SafeFile.h"

#include <QByteArray>
#include <QString>

class FileIdentity;

// How a text file was stored, so that saving writes it back the same way.
// Plain fields only: the format is kept beside copies of the text.
//
// How a file is read:
// - A UTF-16 byte-order mark (FF FE or FE FF) on a file of even length:
//   UTF-16, little- or big-endian. Unpaired surrogates are held as their
//   three-byte forms (shown as raw bytes) and written back unchanged.
// - A UTF-8 byte-order mark: UTF-8, the mark kept.
// - Otherwise UTF-8, unless the file's bytes above 0x7F hold no valid UTF-8
//   character at all: then ISO-8859-1 (Latin-1). Bytes of a UTF-8 file that
//   are not valid UTF-8 stay in the editor as raw bytes and go back as they
//   were: a save changes only what was edited.
struct TextFileFormat {
    bool bom = false;       // a byte-order mark at the start (UTF-8's, or UTF-16's with utf16)
    bool latin1 = false;    // ISO-8859-1
    bool utf16 = false;     // UTF-16 (always with its byte-order mark)
    bool bigEndian = false; // UTF-16 with the high byte first
    bool crlf = false;      // first line break was CR LF
    bool cr = false;        // first line break was a lone CR (old Mac files)
};

// Files above this size are refused with an error rather than read.
constexpr qint64 kMaxTextFileSize = qint64(512) * 1024 * 1024;

bool isValidUtf8(const char *data, qint64 size);

// A file's bytes as the editor holds them (UTF-8, with raw bytes where the
// file holds bytes that are not), and the file's format.
void decodeTextFile(const QByteArray &bytes, QByteArray &editorBytes, TextFileFormat &format);
// Whether the editor's bytes can be written in the format: a Latin-1 file
// cannot hold characters past U+00FF.
bool fitsTextFormat(const QByteArray &editorBytes, const TextFileFormat &format);
// The file's bytes for the editor's bytes. Characters the format cannot hold
// (see fitsTextFormat) are written as '?'.
QByteArray encodeTextFile(const QByteArray &editorBytes, const TextFileFormat &format);

// Reads a file into the editor's bytes. False with an error text when the
// file cannot be read. identity, when given, receives what the file was as
// it was read.
bool readTextFile(const QString &fileName, QByteArray &editorBytes, TextFileFormat &format, QString &error,
                  FileIdentity *identity = nullptr);

// Writes the editor's bytes in the file's format (see writeFileSafely: a
// failed write leaves the old file whole). False with the reason when the
// write failed or the text does not fit the format.
// identity, when given, receives what the file is once written; links
// says whether a link at the name is written through or replaced, and
// folderSync when the folder reaches the disk.
bool writeTextFile(const QString &fileName, const QByteArray &editorBytes, const TextFileFormat &format, QString &error,
                   FileIdentity *identity = nullptr, LinkHandling links = LinkHandling::WriteThrough,
                   FolderSync folderSync = FolderSync::BeforeReturn);

// What a symbolic link at `path` holds, as written ("other.txt"); empty when
// the name is no link.
QString linkTextOf(const QString &path);
