// Reading and saving files: the settings file at its size limit and far
// beyond it, and saves of texts of several sizes through the safe writer
// (synced to the disk), beside cp doing the bare copy with one sync.
#include "platform/SafeFile.h"
#include "platform/TextFile.h"
#include "shell/IniFile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>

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

int main()
{
    QTemporaryDir dir;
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
