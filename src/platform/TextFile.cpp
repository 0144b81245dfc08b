/*
 * Loads a text file as UTF-8 bytes and saves such bytes back. Reading records the byte-order mark,
 * the encoding and the first line break in a TextFileFormat; writing takes only the mark and the
 * encoding from it. Line breaks pass through both ways unchanged.
 */
#include "platform/TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

bool isValidUtf8(const char *data, qint64 size)
{
    // Qt's check is vectorised; it refuses overlong forms, surrogates and
    // values past U+10FFFF as well.
    return QByteArrayView(data, size).isValidUtf8();
}

bool readTextFile(const QString &fileName, QByteArray &utf8, TextFileFormat &format, QString &error)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, f.errorString());
        return false;
    }
    // Checked before readAll(), so an oversized file is never loaded; exactly 512 MB still passes.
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
    // Reset only after a complete read: the error returns above leave the caller's format and
    // bytes untouched.
    format = TextFileFormat();
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        format.bom = true;
        bytes.remove(0, 3);
    }
    if (isValidUtf8(bytes.constData(), bytes.size())) {
        utf8 = std::move(bytes);
    } else {
        // This fallback cannot fail, as each byte is one Latin-1 character: E9 becomes C3 A9.
        format.latin1 = true;
        utf8 = QString::fromLatin1(bytes).toUtf8();
    }
    // The first line break sets the style of the lines the file gains.
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        if (utf8.at(i) == '\n')
            break;
        if (utf8.at(i) == '\r') {
            // In "a\r\nb" the CR is at 1 and the LF at 2, so crlf is set; a CR as the last byte
            // counts as lone.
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
        // Characters past U+FFFF come as two surrogates, both above 0xFF, so they fail the test
        // too.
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
        // The canonical path is empty when the link's target does not exist; the link's own target
        // then names the file to create.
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
