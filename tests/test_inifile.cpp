// The settings file's ini reader and writer: sane reads of broken files,
// writes that change only the keys written, and saves that never leave a
// half-written file behind.
#include "TestSupport.h"
#include "files/SafeFile.h"
#include "files/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Truncates, so a row's content fully replaces what an earlier row left at the same path. The file
// is closed when f goes out of scope, so the data is written out before the caller opens the path
// with IniFile.
void writeAll(const QString &path, const QByteArray &data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(data), data.size());
}
} // namespace

// Qt Test runs the private slots in the order declared here, initTestCase first. A slot ending in
// _data fills the table for the slot of the same name, which then runs once for each row.
class TestIniFile : public QObject {
    Q_OBJECT
private slots:
    // What the program does at start: writes past the file-size limit fail.
    void initTestCase() { letWritesFailAtFileSizeLimit(); }
    void reads_data();
    void reads();
    void writesOnlyWhatChanged_data();
    void writesOnlyWhatChanged();
    void refusesValuesThatBreakTheLine();
    void failedSaveKeepsTheFile_data();
    void failedSaveKeepsTheFile();
    void readOnlyFolderWritesInPlace();
    void fullDiskKeepsTheFile();
    void filesThatAreNotRead_data();
    void filesThatAreNotRead();

private:
    // Shared by the tests that need just one file, each under its own name. Tests that list the
    // whole folder, change its mode or put something other than a file at the path make their own
    // QTemporaryDir.
    QTemporaryDir m_dir;
};

void TestIniFile::reads_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text"); // readString, default "<none>"
    // -1 stands for a missing key and also for text that is not a whole number within 32 bits, so
    // a row's text and number can disagree on purpose.
    QTest::addColumn<int>("number");   // readInteger, default -1

    QTest::newRow("plain") << QByteArray("[Main]\nLeft=5\n") << "Main"
                           << "Left"
                           << "5" << 5;
    QTest::newRow("letter case") << QByteArray("[mAIN]\nLEFT=6\n") << "Main"
                                 << "left"
                                 << "6" << 6;
    QTest::newRow("BOM and CR LF") << QByteArray("\xEF\xBB\xBF[Main]\r\nLeft=7\r\n") << "Main"
                                   << "Left"
                                   << "7" << 7;
    // Blanks are dropped inside the brackets, before the key and on both sides of the value.
    QTest::newRow("blanks around") << QByteArray("  [ Main ]  \n  Left =  9  \n") << "Main"
                                   << "Left"
                                   << "9" << 9;
    QTest::newRow("no final line end") << QByteArray("[Main]\nLeft=8") << "Main"
                                       << "Left"
                                       << "8" << 8;
    QTest::newRow("section twice: first wins") << QByteArray("[Main]\nLeft=1\n[X]\n[Main]\nLeft=2\nTop=3\n") << "Main"
                                               << "Left"
                                               << "1" << 1;
    // Sections of the same name are not merged: Top stands only in the second [Main], so the
    // default comes back.
    QTest::newRow("second section occurrence not read") << QByteArray("[Main]\nLeft=1\n[X]\n[Main]\nTop=3\n") << "Main"
                                                        << "Top"
                                                        << "<none>" << -1;
    QTest::newRow("key twice: first wins") << QByteArray("[Main]\nLeft=1\nLeft=2\n") << "Main"
                                           << "Left"
                                           << "1" << 1;
    QTest::newRow("key before any section") << QByteArray("Left=4\n[Main]\n") << "Main"
                                            << "Left"
                                            << "<none>" << -1;
    QTest::newRow("comments") << QByteArray("[Main]\n;Left=4\n#Left=5\n") << "Main"
                              << "Left"
                              << "<none>" << -1;
    QTest::newRow("key of another section") << QByteArray("[Main]\n[Other]\nLeft=4\n") << "Main"
                                            << "Left"
                                            << "<none>" << -1;
    // Only the first equals sign splits the line, so the value keeps its own: /a=b.pas.
    QTest::newRow("value with equals sign") << QByteArray("[MRUFiles]\nMRUFile1=/a=b.pas\n") << "MRUFiles"
                                            << "MRUFile1"
                                            << "/a=b.pas" << -1;
    // A key with nothing after the sign exists, so readString gives the empty text and not the
    // default, while readInteger finds no number and falls back.
    QTest::newRow("empty value") << QByteArray("[Main]\nLeft=\n") << "Main"
                                 << "Left"
                                 << "" << -1;
    QTest::newRow("32-bit maximum") << QByteArray("[Main]\nLeft=2147483647\n") << "Main"
                                    << "Left"
                                    << "2147483647" << 2147483647;
    // Spelled as a subtraction because 2147483648 alone does not fit an int; the minus would be
    // applied to a wider type.
    QTest::newRow("32-bit minimum") << QByteArray("[Main]\nLeft=-2147483648\n") << "Main"
                                    << "Left"
                                    << "-2147483648" << int(-2147483647 - 1);
    // One past the maximum gives the default; it must not wrap round to -2147483648.
    QTest::newRow("beyond 32 bits") << QByteArray("[Main]\nLeft=2147483648\n") << "Main"
                                    << "Left"
                                    << "2147483648" << -1;
    QTest::newRow("far beyond") << QByteArray("[Main]\nLeft=99999999999999999999\n") << "Main"
                                << "Left"
                                << "99999999999999999999" << -1;
    QTest::newRow("trailing letters") << QByteArray("[Main]\nLeft=12abc\n") << "Main"
                                      << "Left"
                                      << "12abc" << -1;
    QTest::newRow("hexadecimal") << QByteArray("[Main]\nLeft=0x10\n") << "Main"
                                 << "Left"
                                 << "0x10" << -1;
    // A header without its closing bracket opens no section, so Left=3 belongs to none.
    QTest::newRow("unclosed header") << QByteArray("[Main\nLeft=3\n") << "Main"
                                     << "Left"
                                     << "<none>" << -1;
    // The length is given because the data starts with a zero byte, at which a plain C string
    // would end. The 23 bytes include a key without a sign (Left) and a sign without a key (=5).
    QTest::newRow("binary garbage") << QByteArray("\x00\xff\xfe[Main]\x01\nLeft\n=5\n\xff=\xff\n", 23) << "Main"
                                    << "Left"
                                    << "<none>" << -1;
    // A CR alone does not end a line, so Left=3 is never seen as a line of its own.
    QTest::newRow("lone CR lines") << QByteArray("[Main]\rLeft=3\r") << "Main"
                                   << "Left"
                                   << "<none>" << -1;
    QTest::newRow("empty file") << QByteArray() << "Main"
                                << "Left"
                                << "<none>" << -1;
}

void TestIniFile::reads()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(int, number);
    const QString path = m_dir.filePath("read.ini");
    writeAll(path, content);
    const IniFile ini(path);
    QCOMPARE(ini.readString(section, key, "<none>"), text);
    QCOMPARE(ini.readInteger(section, key, -1), number);
}

void TestIniFile::writesOnlyWhatChanged_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");

    // Changed in place with the file's own spelling of the key, a new key
    // after the section's last key, a deleted key gone in every copy, a new
    // section at the end; comments, foreign keys, a line that is not UTF-8
    // and the second [Main] untouched.
    QTest::newRow("LF") << QByteArray("; head\n[main]\nLEFT=1\nOther=x\n; tail of main\n\n"
                                      "[MRUFiles]\nMRUFile2=/b\n# c\nMRUFile2=/b2\n[Main]\nLeft=99\n; caf\xe9\n")
                        << QByteArray("; head\n[main]\nLEFT=5\nOther=x\nTop=6\n; tail of main\n\n"
                                      "[MRUFiles]\n# c\n[Main]\nLeft=99\n; caf\xe9\n\n[New]\nK=v\n");
    // The byte order mark stays in front, and the added lines end in CR LF like the first line.
    // [MRUFiles] keeps its header although its only key is deleted.
    QTest::newRow("CR LF and BOM")
        << QByteArray("\xEF\xBB\xBF[Main]\r\nLeft=1\r\n[MRUFiles]\r\nMRUFile2=/b\r\n")
        << QByteArray("\xEF\xBB\xBF[Main]\r\nLeft=5\r\nTop=6\r\n[MRUFiles]\r\n\r\n[New]\r\nK=v\r\n");
    // An empty before means that no file is created. The new file gets LF ends and no blank line
    // ahead of its first section.
    QTest::newRow("no file") << QByteArray() << QByteArray("[Main]\nLeft=5\nTop=6\n\n[New]\nK=v\n");
    // A new section follows a blank last line directly.
    QTest::newRow("blank line last") << QByteArray("[Main]\nLeft=1\n; c\n\n")
                                     << QByteArray("[Main]\nLeft=5\nTop=6\n; c\n\n[New]\nK=v\n");
    // Each line keeps its own end; new lines take the first line's.
    QTest::newRow("mixed line ends") << QByteArray("[Main]\r\nLeft=1\n; c\r\nOther=x\n")
                                     << QByteArray("[Main]\r\nLeft=5\n; c\r\nOther=x\nTop=6\r\n\r\n[New]\r\nK=v\r\n");
}

void TestIniFile::writesOnlyWhatChanged()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    const QString path = m_dir.filePath("write.ini");
    // All rows share this path; without the removal the "no file" row would start from the
    // previous row's result.
    QFile::remove(path);
    if (!before.isEmpty())
        writeAll(path, before);
    IniFile ini(path);
    ini.writeInteger("Main", "Left", 5);
    ini.writeInteger("Main", "Top", 6);
    ini.deleteKey("MRUFiles", "MRUFile2");
    ini.deleteKey("MRUFiles", "MRUFile4"); // absent: nothing happens
    QVERIFY(ini.writeString("New", "K", "v"));
    QVERIFY2(ini.save(), qPrintable(ini.errorString()));
    QCOMPARE(readFileBytes(path), after);
    // What was written reads back.
    const IniFile again(path);
    // A fresh object has to take these values from the disk, not from the changes held by ini.
    QCOMPARE(again.readInteger("Main", "Left", -1), 5);
    // Since the first copy wins on reading, a second MRUFile2 left behind by deleteKey would show
    // up here as /b2 in the LF row.
    QCOMPARE(again.readString("MRUFiles", "MRUFile2", "<none>"), QString("<none>"));
}

void TestIniFile::refusesValuesThatBreakTheLine()
{
    const QString path = m_dir.filePath("lines.ini");
    QFile::remove(path);
    IniFile ini(path);
    QVERIFY(ini.writeString("MRUFiles", "MRUFile1", "/ok"));
    // Written as it is, this value would end its line after /a, and the rest would read back as a
    // [Main] section with Left=-99999.
    QVERIFY(!ini.writeString("MRUFiles", "MRUFile1", "/a\n[Main]\nLeft=-99999"));
    // A CR is refused as well, even though the reader does not take a lone one for a line end.
    QVERIFY(!ini.writeString("MRUFiles", "MRUFile2", "/a\rb"));
    QVERIFY(ini.save());
    // A refused write leaves the earlier value /ok in place and adds no line for MRUFile2.
    QCOMPARE(readFileBytes(path), QByteArray("[MRUFiles]\nMRUFile1=/ok\n"));
}

void TestIniFile::failedSaveKeepsTheFile_data()
{
    QTest::addColumn<QString>("target");
    // save does not create the missing parent folder; the listing at the end of the test would
    // show it.
    QTest::newRow("folder that does not exist") << "missing/settings.cfg";
    QTest::newRow("a folder named like the file") << "folder.cfg";
}

void TestIniFile::failedSaveKeepsTheFile()
{
    QFETCH(QString, target);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath("folder.cfg"));
    // With a file inside, the test can tell that the folder standing at the target's name was
    // neither replaced nor emptied.
    writeAll(dir.filePath("folder.cfg/inside"), "keep");
    const QString path = dir.filePath(target);
    IniFile ini(path);
    ini.writeInteger("Main", "Left", 1);
    QVERIFY(!ini.save());
    QVERIFY(!ini.errorString().isEmpty());
    QCOMPARE(readFileBytes(dir.filePath("folder.cfg/inside")), QByteArray("keep"));
    // Hidden entries are listed too, so a temporary file left by the failed save would be found.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"folder.cfg"});
}

// A folder the user may not write to: the file, itself writable, is
// written in place. Root may write anywhere, so the save runs in a child
// that drops to nobody.
void TestIniFile::readOnlyFolderWritesInPlace()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("settings.cfg");
    writeAll(path, "[Main]\nLeft=1\n");
    // Writable for everyone, because the child running as nobody is neither owner nor group of the
    // file.
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0666), 0);
    // Takes away the right to create or rename entries here, also for the owner, but lets nobody
    // enter the folder. It has to come after the file is written.
    QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0555), 0);

    // The child reports only through its exit code: 0 saved, 1 save failed, 3 could not drop to
    // nobody, 4 did not read the old value. It leaves by _exit, so it never runs the parent's
    // cleanup, which would delete dir, or goes on with the remaining tests.
    const pid_t pid = ::fork();
    QVERIFY(pid >= 0);
    if (pid == 0) {
        // The group is changed first: once the user id is dropped, the process no longer has the
        // right to change its group. A child not started as root skips both calls.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(3);
        // The user's own state folder, for the journal of the write.
        QTemporaryDir state;
        // Set in the child only, so the parent's environment stays as it was. The folder is
        // created after the drop and therefore belongs to the user who saves.
        qputenv("XDG_STATE_HOME", QFile::encodeName(state.path()));
        IniFile ini(path);
        if (ini.readInteger("Main", "Left", 0) != 1)
            ::_exit(4);
        ini.writeInteger("Main", "Left", 2);
        const bool saved = ini.save();
        // _exit runs no destructors, so the folder is removed by hand.
        state.remove();
        ::_exit(saved ? 0 : 1);
    }
    int status = 0;
    // The child must have ended before the folder is made writable again, or its save could take
    // the ordinary way. The mode is restored ahead of the checks on the result, so that dir can be
    // removed even when one of them fails.
    QCOMPARE(::waitpid(pid, &status, 0), pid);
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    // The exit code has a meaning only if the child ended by itself and not by a signal.
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
    QCOMPARE(readFileBytes(path), QByteArray("[Main]\nLeft=2\n"));
}

// A full disk, simulated by a file size limit (binding for root too): the
// first bytes get written, the rest fail. The old file must stay whole.
void TestIniFile::fullDiskKeepsTheFile()
{
    const QString path = m_dir.filePath("full.cfg");
    const QByteArray old("[Main]\nLeft=1\n");
    writeAll(path, old);
    IniFile ini(path);
    // Makes the new content far larger than the limit set below: each line takes 44 or 45 bytes,
    // over 2200 in all against 100, while the old file has 14.
    for (int i = 0; i < 50; ++i)
        ini.writeString("MRUFiles", QString("K%1").arg(i), QString(40, QLatin1Char('x')));

    rlimit saved{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Only the soft limit is lowered. The hard one stays, so the process may raise the soft limit
    // back without special rights.
    rlimit tiny = saved;
    tiny.rlim_cur = 100;
    // Going past this limit raises SIGXFSZ, which by default ends the process; the call in
    // initTestCase makes the write fail instead. The limit holds for the whole process, so it is
    // lifted right after save, before a failing check can leave the function.
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
    const bool written = ini.save();
    ::setrlimit(RLIMIT_FSIZE, &saved);

    QVERIFY(!written);
    QCOMPARE(readFileBytes(path), old);
    // The pattern also matches names with something before or after full.cfg, hidden ones
    // included, so a leftover part file beside the target would be listed.
    QCOMPARE(QDir(m_dir.path()).entryList({"*full.cfg*"}, QDir::Files | QDir::Hidden), QStringList{"full.cfg"});
    // Room again: the same changes go through.
    QVERIFY(ini.save());
    // K49 is the last key added, so finding it whole shows that the second save reached the end,
    // and that the failed one did not drop the pending changes.
    QCOMPARE(IniFile(path).readString("MRUFiles", "K49", ""), QString(40, QLatin1Char('x')));
}

// What is not read is reported, reads as empty and is never overwritten.
// Up to the limit a file is read; a named pipe is not waited on.
void TestIniFile::filesThatAreNotRead_data()
{
    QTest::addColumn<QString>("kind");
    // Empty where the file is to be read; the test derives the expected value and the expected
    // result of save from that.
    QTest::addColumn<QString>("readError");
    QTest::newRow("at the limit") << "limit" << QString();
    QTest::newRow("one byte more") << "over"
                                   << "larger than 1024 KB";
    QTest::newRow("named pipe") << "fifo"
                                << "not a regular file";
    QTest::newRow("folder") << "folder"
                            << "not a regular file";
}

void TestIniFile::filesThatAreNotRead()
{
    QFETCH(QString, kind);
    QFETCH(QString, readError);
    QTemporaryDir dir;
    const QString path = dir.filePath("settings.cfg");
    const QByteArray head("[Main]\nLeft=1\n");
    // The padding is blank lines, which change no key. With the 14 bytes of head, "limit" comes to
    // exactly kMaxSize; the comparison adds 1 for "over".
    if (kind == "limit" || kind == "over")
        writeAll(path, head + QByteArray(IniFile::kMaxSize - head.size() + (kind == "over"), '\n'));
    else if (kind == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    else
        QVERIFY(QDir().mkdir(path));
    ::alarm(60); // a reader waiting at the pipe would hang the test
    IniFile ini(path);
    ::alarm(0);
    QCOMPARE(ini.readError(), readError);
    // The file one byte too long also holds Left=1, yet nothing of it is used: the default comes
    // back.
    QCOMPARE(ini.readInteger("Main", "Left", -1), readError.isEmpty() ? 1 : -1);
    // Gives save a change to write, so that its refusal is put to the test.
    ini.writeInteger("Main", "Left", 2);
    QCOMPARE(ini.save(), readError.isEmpty());
    // The unchanged size shows that the refused save did not replace the long file with the little
    // that was held in memory.
    if (kind == "over")
        QCOMPARE(QFileInfo(path).size(), IniFile::kMaxSize + 1);
    else if (kind == "limit")
        QCOMPARE(IniFile(path).readInteger("Main", "Left", -1), 2);
}

// Runs without a GUI application, so these tests need no display.
QTEST_GUILESS_MAIN(TestIniFile)
#include "test_inifile.moc"
