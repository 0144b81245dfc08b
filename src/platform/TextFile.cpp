#include "platform/TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

bool isValidUtf8(const char *data, qint64 size)
{
    const auto *p = reinterpret_cast<const unsigned char *>(data);
    const auto *end = p + size;
    while (p < end) {
        unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int n;
        unsigned int cp;
        if ((c & 0xE0) == 0xC0) {
            n = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3;
            cp = c & 0x07;
        } else
            return false;
        if (end - p <= n)
            return false;
        for (int i = 1; i <= n; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) || cp > 0x10FFFF
            || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        p += n + 1;
    }
    return true;
}

bool readTextFile(const QString &fileName, QByteArray &utf8, TextFileFormat &format, QString &error)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, f.errorString());
        return false;
    }
    if (f.size() > kMaxTextFileSize) {
        error = QStringLiteral("File \"%1\" is too large to edit (%2 MB; the limit is %3 MB).")
                    .arg(fileName)
                    .arg(f.size() / (1024 * 1024))
                    .arg(kMaxTextFileSize / (1024 * 1024));
        return false;
    }
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        error = QStringLiteral("Cannot read file \"%1\". %2").arg(fileName, f.errorString());
        return false;
    }
    format = TextFileFormat();
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        format.bom = true;
        bytes.remove(0, 3);
    }
    if (isValidUtf8(bytes.constData(), bytes.size())) {
        utf8 = std::move(bytes);
    } else {
        format.latin1 = true;
        utf8 = QString::fromLatin1(bytes).toUtf8();
    }
    // The first line break sets the style of the lines the file gains.
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        if (utf8.at(i) == '\n')
            break;
        if (utf8.at(i) == '\r') {
            format.crlf = i + 1 < utf8.size() && utf8.at(i + 1) == '\n';
            format.cr = !format.crlf;
            break;
        }
    }
    return true;
}

bool writeTextFile(const QString &fileName, const QByteArray &utf8, TextFileFormat &format, QString &error)
{
    QByteArray out;
    if (format.latin1) {
        const QString text = QString::fromUtf8(utf8);
        bool fits = true;
        for (QChar ch : text)
            if (ch.unicode() > 0xFF) {
                fits = false;
                break;
            }
        if (fits)
            out = text.toLatin1();
        else {
            format.latin1 = false;
            out = utf8;
        }
    } else {
        out = utf8;
    }
    if (format.bom && !format.latin1)
        out.prepend("\xEF\xBB\xBF");

    // A link is saved through to the file it points at.
    QString target = fileName;
    const QFileInfo fi(fileName);
    if (fi.isSymLink()) {
        const QString resolved = fi.canonicalFilePath();
        target = resolved.isEmpty() ? fi.symLinkTarget() : resolved;
    }
    QSaveFile f(target);
    if (!f.open(QIODevice::WriteOnly)) {
        error = f.errorString();
        return false;
    }
    if (f.write(out) != out.size()) {
        error = f.errorString();
        f.cancelWriting();
        return false;
    }
    if (!f.commit()) {
        error = f.errorString();
        return false;
    }
    return true;
}
