#include "files/TextFile.h"

#include "files/FileIdentity.h"
#include "files/SafeFile.h"
#include "files/Utf8Piece.h"

#include <QCoreApplication>
#include <QFile>

#include <climits>
#include <cstdint>

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const char kUtf8Bom[] = "\xEF\xBB\xBF";

void appendUnit(QByteArray &out, char16_t unit, bool bigEndian)
{
    const char high = char(unit >> 8), low = char(unit & 0xFF);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
}

// The UTF-8 length of a code point (lone surrogates keep their three-byte form).
int utf8Length(char32_t cp) { return cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4; }

char *putUtf8(char *out, char32_t cp)
{
    if (cp < 0x80) {
        *out++ = char(cp);
    } else if (cp < 0x800) {
        *out++ = char(0xC0 | (cp >> 6));
        *out++ = char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *out++ = char(0xE0 | (cp >> 12));
        *out++ = char(0x80 | ((cp >> 6) & 0x3F));
        *out++ = char(0x80 | (cp & 0x3F));
    } else {
        *out++ = char(0xF0 | (cp >> 18));
        *out++ = char(0x80 | ((cp >> 12) & 0x3F));
        *out++ = char(0x80 | ((cp >> 6) & 0x3F));
        *out++ = char(0x80 | (cp & 0x3F));
    }
    return out;
}

// The text's code points one by one: a surrogate pair as one, a lone
// surrogate as itself.
template <typename Visit> void forEachCodePoint(const QByteArray &bytes, bool bigEndian, Visit visit)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype units = bytes.size() / 2;
    auto unitAt = [&](qsizetype i) {
        return char16_t(bigEndian ? (p[2 * i] << 8) | p[2 * i + 1] : (p[2 * i + 1] << 8) | p[2 * i]);
    };
    for (qsizetype i = 0; i < units; ++i) {
        const char16_t u = unitAt(i);
        if (QChar::isHighSurrogate(u) && i + 1 < units && QChar::isLowSurrogate(unitAt(i + 1))) {
            visit(QChar::surrogateToUcs4(u, unitAt(i + 1)));
            ++i;
        } else {
            visit(char32_t(u));
        }
    }
}

// Measured first, then written into a block of that size: appending byte
// by byte costs several times Qt's own conversion on a big file.
QByteArray decodeUtf16(const QByteArray &bytes, bool bigEndian)
{
    qsizetype length = 0;
    forEachCodePoint(bytes, bigEndian, [&](char32_t cp) { length += utf8Length(cp); });
    QByteArray out(length, Qt::Uninitialized);
    char *to = out.data();
    forEachCodePoint(bytes, bigEndian, [&](char32_t cp) { to = putUtf8(to, cp); });
    return out;
}

// Whether the bytes above 0x7F hold at least one valid UTF-8 character;
// with none above 0x7F the text is plain ASCII (and counts as UTF-8).
bool readsAsUtf8(const QByteArray &bytes)
{
    if (QByteArrayView(bytes).isValidUtf8())
        return true; // the common case, checked at vector speed
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const auto *end = p + bytes.size();
    bool anyHigh = false;
    while (p < end) {
        if (*p < 0x80) {
            ++p;
            continue;
        }
        anyHigh = true;
        char32_t cp;
        Utf8Piece kind;
        const int n = utf8PieceAt(p, end, cp, kind);
        if (kind == Utf8Piece::Character)
            return true;
        p += n;
    }
    return !anyHigh;
}

// Reading a file of many megabytes is mostly page faults on the fresh
// memory it lands in, one per 4 KB page; with huge pages there is one per
// 2 MB. Asking for them on the whole 2 MB pages of a block that nothing has
// touched yet is a hint the system may refuse.
void adviseHugePages(char *data, qsizetype size)
{
#ifdef MADV_HUGEPAGE
    constexpr std::uintptr_t kHugePage = std::uintptr_t(1) << 21;
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(data) + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + std::uintptr_t(size)) & ~(kHugePage - 1);
    if (end > begin)
        ::madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
#else
    Q_UNUSED(data);
    Q_UNUSED(size);
#endif
}

// The file's bytes, read into a block of the size the file has (with the
// rest of a file that grew meanwhile, or of one whose size is unknown).
QByteArray readWholeFile(QFile &f)
{
    QByteArray bytes;
    const qint64 size = f.size();
    if (size > 0) {
        bytes = QByteArray(size, Qt::Uninitialized);
        adviseHugePages(bytes.data(), bytes.size());
        qint64 got = 0;
        while (got < size) {
            const qint64 n = f.read(bytes.data() + got, size - got);
            if (n <= 0)
                break;
            got += n;
        }
        bytes.truncate(got);
        if (got < size)
            return bytes; // the file shrank, or an error that f tells
    }
    bytes += f.readAll();
    return bytes;
}
} // namespace

bool isValidUtf8(const char *data, qint64 size)
{
    // Qt's check is vectorised; it refuses overlong forms, surrogates and
    // values past U+10FFFF as well.
    return QByteArrayView(data, size).isValidUtf8();
}

void decodeTextFile(const QByteArray &bytes, QByteArray &editorBytes, TextFileFormat &format)
{
    format = TextFileFormat();
    const bool evenLength = bytes.size() % 2 == 0;
    if (evenLength && (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))) {
        format.bom = true;
        format.utf16 = true;
        format.bigEndian = bytes.at(0) == '\xFE';
        editorBytes = decodeUtf16(bytes.mid(2), format.bigEndian);
    } else if (bytes.startsWith(kUtf8Bom)) {
        format.bom = true;
        editorBytes = bytes.mid(3);
    } else if (readsAsUtf8(bytes)) {
        editorBytes = bytes;
    } else {
        format.latin1 = true;
        editorBytes = QString::fromLatin1(bytes).toUtf8();
    }
    // The first line break sets the style of the lines the file gains.
    const qsizetype brk = editorBytes.indexOf('\n');
    const qsizetype cr = editorBytes.indexOf('\r');
    if (cr >= 0 && (brk < 0 || cr < brk)) {
        format.crlf = cr + 1 < editorBytes.size() && editorBytes.at(cr + 1) == '\n';
        format.cr = !format.crlf;
    }
}

bool fitsTextFormat(const QByteArray &editorBytes, const TextFileFormat &format)
{
    if (!format.latin1)
        return true;
    const auto *p = reinterpret_cast<const unsigned char *>(editorBytes.constData());
    const auto *end = p + editorBytes.size();
    while (p < end) {
        char32_t cp;
        Utf8Piece kind;
        p += utf8PieceAt(p, end, cp, kind);
        if (kind != Utf8Piece::RawByte && cp > 0xFF)
            return false;
    }
    return true;
}

QByteArray encodeTextFile(const QByteArray &editorBytes, const TextFileFormat &format)
{
    if (!format.latin1 && !format.utf16)
        return format.bom ? kUtf8Bom + editorBytes : editorBytes;
    QByteArray out;
    if (format.utf16) {
        out.reserve(2 + editorBytes.size() * 2);
        appendUnit(out, 0xFEFF, format.bigEndian);
    } else {
        out.reserve(editorBytes.size());
    }
    const auto *p = reinterpret_cast<const unsigned char *>(editorBytes.constData());
    const auto *end = p + editorBytes.size();
    while (p < end) {
        char32_t cp;
        Utf8Piece kind;
        p += utf8PieceAt(p, end, cp, kind);
        if (format.latin1) {
            // A raw byte stands for itself.
            out += kind == Utf8Piece::RawByte || cp <= 0xFF ? char(cp) : '?';
        } else if (kind == Utf8Piece::RawByte) {
            // Not UTF-16 text; kept as the search sees such a byte.
            appendUnit(out, char16_t(0xDC00 + cp), format.bigEndian);
        } else if (cp >= 0x10000) {
            appendUnit(out, QChar::highSurrogate(cp), format.bigEndian);
            appendUnit(out, QChar::lowSurrogate(cp), format.bigEndian);
        } else {
            appendUnit(out, char16_t(cp), format.bigEndian);
        }
    }
    return out;
}

bool readTextFile(const QString &fileName, QByteArray &editorBytes, TextFileFormat &format, QString &error,
                  FileIdentity *identity)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        error = QCoreApplication::translate("TextFile", "Cannot open file \"%1\". %2").arg(fileName, f.errorString());
        return false;
    }
    if (f.size() > kMaxTextFileSize) {
        error = QCoreApplication::translate("TextFile", "File \"%1\" is too large to edit (%2 MB; the limit is %3 MB).")
                    .arg(fileName)
                    .arg(f.size() / (1024 * 1024))
                    .arg(kMaxTextFileSize / (1024 * 1024));
        return false;
    }
    const QByteArray bytes = readWholeFile(f);
    if (f.error() != QFileDevice::NoError) {
        error = QCoreApplication::translate("TextFile", "Cannot read file \"%1\". %2").arg(fileName, f.errorString());
        return false;
    }
    if (identity)
        *identity = FileIdentity::withBytes(fileName, bytes);
    decodeTextFile(bytes, editorBytes, format);
    return true;
}

bool writeTextFile(const QString &fileName, const QByteArray &editorBytes, const TextFileFormat &format, QString &error,
                   FileIdentity *identity, LinkHandling links, FolderSync folderSync)
{
    if (!fitsTextFormat(editorBytes, format)) {
        error = QCoreApplication::translate("TextFile", "The text holds characters that Latin-1 cannot store");
        return false;
    }
    const QByteArray bytes = encodeTextFile(editorBytes, format);
    if (!writeFileSafely(fileName, bytes, error, {}, links, folderSync))
        return false;
    if (identity)
        *identity = FileIdentity::withBytes(fileName, bytes);
    return true;
}

QString linkTextOf(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (path.isEmpty() || ::lstat(name.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
        return {};
    QByteArray text(PATH_MAX, Qt::Uninitialized);
    const ssize_t n = ::readlink(name.constData(), text.data(), size_t(text.size()));
    return n > 0 ? QFile::decodeName(text.left(n)) : QString();
}
