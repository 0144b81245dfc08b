// Reading and saving files: the settings file at its size limit and far
// beyond it, and saves of texts of several sizes through the safe writer
// (synced to the disk), beside cp doing the bare copy with one sync; saves
// in place with their journal beside saves through a new file; the look for
// stale temporary files in a large folder.
#include "files/SafeFile.h"
#include "files/TemporaryFiles.h"
#include "files/TextFile.h"
#include "files/IniFile.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

namespace {
void line(const char *what, double ms) { std::printf("%s: %.1f ms\n", what, ms); }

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
        const double ms = double(t.nsecsElapsed()) / 1e6;
        std::printf("settings file of %lld empty lines (%s): %.1f ms, peak memory +%ld KB\n",
                    static_cast<long long>(size), ini.readError().isEmpty() ? "read" : "refused", ms,
                    peakKb() - before);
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
        const QByteArray what = "save of " + QByteArray::number(size / 1024) + " KB";
        line(what.constData(), double(t.nsecsElapsed()) / 1e6 / rounds);
        t.restart();
        for (int i = 0; i < rounds; ++i)
            QProcess::execute(
                QStringLiteral("sh"),
                {QStringLiteral("-c"), QStringLiteral("cp \"$0\" \"$0.copy\" && sync \"$0.copy\""), text});
        const QByteArray cp = "  cp and sync of the same file";
        line(cp.constData(), double(t.nsecsElapsed()) / 1e6 / rounds);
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
        const double hashMs = double(t.nsecsElapsed()) / 1e6;
        std::printf("save of %lld KB: through a new file %.1f ms, in place with its journal %.1f ms "
                    "(of which the hash %.1f ms)\n",
                    static_cast<long long>(size / 1024), throughNew, inPlace, hashMs);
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
        line("look for stale temporary files among 10,000", double(t.nsecsElapsed()) / 1e6 / rounds);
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
    line("decode of 5 MB of UTF-16", double(t.nsecsElapsed()) / 1e6);
    t.restart();
    const QByteArray back = encodeTextFile(editorBytes, format);
    line("encode of the same", double(t.nsecsElapsed()) / 1e6);
    return back == utf16 ? 0 : 1;
}
