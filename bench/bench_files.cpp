// Reading and saving files: the settings file at its size limit and far
// beyond it, and saves of texts of several sizes through the safe writer
// (synced to the disk); saves in place with their journal beside saves
// through a new file; the look for stale temporary files in a large folder;
// UTF-16 decoding and encoding. Each row prints its floor measured in the
// same run (the bare read, write and sync, folder listing or conversion of
// the system and Qt) and the ratio.
#include "FloorRow.h"
#include "PlainWrite.h"

#include "files/SafeFile.h"
#include "files/TemporaryFiles.h"
#include "files/TextFile.h"
#include "files/IniFile.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <dirent.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {
double msOf(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e6; }

long peakKb()
{
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

bool writeAll(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

} // namespace

// Milliseconds per save of bytes to path, over a few rounds.
double saveMs(const QString &path, const QByteArray &bytes, int rounds)
{
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < rounds; ++i) {
        QString error;
        if (!writeFileSafely(path, bytes, error))
            qFatal("save failed: %s", qPrintable(error));
    }
    return double(t.nsecsElapsed()) / 1e6 / rounds;
}

int main()
{
    QTemporaryDir dir;
    // The journals of saves in place go to a state folder of the bench's own.
    qputenv("XDG_STATE_HOME", QFile::encodeName(dir.filePath(QStringLiteral("state"))));
    const QString cfg = dir.filePath(QStringLiteral("korvane.cfg"));

    // Settings files of empty lines: at the limit (read) and 100 MB (refused).
    for (qint64 size : {IniFile::kMaxSize, qint64(100) * 1024 * 1024}) {
        if (!writeAll(cfg, QByteArray(size, '\n')))
            return 1;
        const long before = peakKb();
        QElapsedTimer t;
        t.start();
        const IniFile ini(cfg);
        const double ms = msOf(t);
        const long grown = peakKb() - before;
        // The floor: the file's bytes read at once (what any reader must
        // do), or for a file refused by its size, the size asked.
        const bool refused = !ini.readError().isEmpty();
        t.restart();
        QFile raw(cfg);
        const qint64 got = refused ? raw.size() : raw.open(QIODevice::ReadOnly) ? raw.readAll().size() : 0;
        const double floorMs = msOf(t);
        const QByteArray what = "settings file of " + QByteArray::number(size) + " empty lines ("
                                + (refused ? "refused" : "read") + "), peak memory +"
                                + QByteArray::number(qlonglong(grown)) + " KB";
        floorRow(what.constData(), ms,
                 got != size         ? "(read failed)"
                 : refused           ? "the file's size asked"
                                     : "the bytes read at once",
                 floorMs);
    }

    // Saves: the text written to a new file, synced and renamed over the old.
    const QString text = dir.filePath(QStringLiteral("t.pas"));
    for (qsizetype size :
         {qsizetype(10 * 1024), qsizetype(1024 * 1024), qsizetype(10 * 1024 * 1024), qsizetype(50 * 1024 * 1024)}) {
        QByteArray bytes(size, 'x');
        for (qsizetype i = 39; i < size; i += 40)
            bytes[i] = '\n';
        writeAll(text, "old");
        QString error;
        QElapsedTimer t;
        t.start();
        const int rounds = 5;
        for (int i = 0; i < rounds; ++i)
            if (!writeTextFile(text, bytes, TextFileFormat(), error)) {
                std::printf("save failed: %s\n", qPrintable(error));
                return 1;
            }
        const double saveMs = msOf(t) / rounds;
        const QByteArray what = "save of " + QByteArray::number(size / 1024) + " KB";
        floorRow(what.constData(), saveMs, "the bytes written to a new file and synced",
                 writeAndSyncMs(text + QStringLiteral(".plain"), bytes, rounds));
    }

    // Saves in place (of a file with a second hard link): the journal is
    // written and synced first, then the file; beside saves of the same
    // text through a new file, and the journal's hash alone.
    for (qsizetype size : {qsizetype(1024 * 1024), qsizetype(100 * 1024 * 1024)}) {
        const QByteArray bytes(size, 'j');
        const int rounds = size > 10 * 1024 * 1024 ? 3 : 10;
        const QString renamed = dir.filePath(QStringLiteral("renamed.pas"));
        const QString linked = dir.filePath(QStringLiteral("linked.pas"));
        writeAll(renamed, "old");
        writeAll(linked, "old");
        if (::link(QFile::encodeName(linked).constData(), QFile::encodeName(dir.filePath("second.pas")).constData())
            != 0)
            return 1;
        const double throughNew = saveMs(renamed, bytes, rounds);
        const double inPlace = saveMs(linked, bytes, rounds);
        QElapsedTimer t;
        t.start();
        QCryptographicHash::hash(bytes, QCryptographicHash::Sha1); // the journal's
        const double hashMs = msOf(t);
        const double floorMs = writeAndSyncMs(dir.filePath(QStringLiteral("plain.pas")), bytes, rounds);
        std::printf("save of %lld KB: through a new file %.1f ms, in place with its journal %.1f ms "
                    "(of which the hash %.1f ms) | floor: the bytes written to a new file and synced %.1f ms | "
                    "%.2fx, %.2fx\n",
                    static_cast<long long>(size / 1024), throughNew, inPlace, hashMs, floorMs, throughNew / floorMs,
                    inPlace / floorMs);
        QFile::remove(dir.filePath("second.pas"));
    }

    // The look for stale temporary files each save makes in its folder: a
    // folder of 10,000 files, none of them stale.
    {
        const QString crowded = dir.filePath(QStringLiteral("crowded"));
        QDir().mkpath(crowded);
        for (int i = 0; i < 10000; ++i)
            writeAll(crowded + QStringLiteral("/f%1.pas").arg(i), "x");
        QElapsedTimer t;
        t.start();
        const int rounds = 20;
        for (int i = 0; i < rounds; ++i)
            TemporaryFiles::removeStale(QFile::encodeName(crowded));
        const double lookMs = msOf(t) / rounds;
        // The floor: the folder's names listed, nothing looked at.
        t.restart();
        long names = 0;
        for (int i = 0; i < rounds; ++i) {
            if (DIR *d = ::opendir(QFile::encodeName(crowded).constData())) {
                while (::readdir(d))
                    ++names;
                ::closedir(d);
            }
        }
        floorRow("look for stale temporary files among 10,000", lookMs,
                 names >= 10000L * rounds ? "the folder listed (readdir)" : "(listing failed)", msOf(t) / rounds);
    }

    // A UTF-16 text of 10 MB: decoding and encoding.
    QByteArray utf16("\xFF\xFE");
    for (int i = 0; i < 5 * 1024 * 1024 / 2; ++i)
        utf16 += i % 40 == 39 ? QByteArray("\n\0", 2) : QByteArray("\xE4\0", 2);
    QElapsedTimer t;
    t.start();
    QByteArray editorBytes;
    TextFileFormat format;
    decodeTextFile(utf16, editorBytes, format);
    const double decodeMs = msOf(t);
    // The floors: Qt's own conversions between UTF-16 and UTF-8 of the same text.
    t.restart();
    const QByteArray qtUtf8 =
        QString::fromRawData(reinterpret_cast<const QChar *>(utf16.constData() + 2), (utf16.size() - 2) / 2).toUtf8();
    const double qtDecodeMs = msOf(t);
    floorRow("decode of 5 MB of UTF-16", decodeMs, "Qt's UTF-16 to UTF-8", qtDecodeMs);
    t.restart();
    const QByteArray back = encodeTextFile(editorBytes, format);
    const double encodeMs = msOf(t);
    t.restart();
    const QString qtUtf16 = QString::fromUtf8(editorBytes);
    const double qtEncodeMs = msOf(t);
    floorRow("encode of the same", encodeMs, "Qt's UTF-8 to UTF-16", qtEncodeMs);
    return back == utf16 && qtUtf8 == editorBytes && qtUtf16.size() * 2 == utf16.size() - 2 ? 0 : 1;
}
