// The settings file beside the program: window placement, status bar and
// the recent-files list, read at start and written at the end, through the
// real program; the built program ended by SIGTERM; and where installed and
// portable copies keep the file.
#include "ProgramFixture.h"
#include "TestSupport.h"

#include "pages/PageManager.h"
#include "pages/PageWindow.h"
#include "pages/RecentFiles.h"
#include "files/IniFile.h"
#include "app/MainWindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {
// Top left corner, frame included, of a window that opens without a usable stored placement.
const QPoint kDesignedFramePos(186, 133);

// Bytes of a literal, embedded zeros included.
template <size_t N> QByteArray bytes(const char (&s)[N]) { return QByteArray(s, int(N) - 1); }

// Replaces the whole content. The file is closed when f goes out of scope, so a program started
// afterwards finds the data in place.
bool writeAll(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

QString cfg() { return ProgramFixture::settingsFile(); }

QStringList mruList()
{
    const RecentFiles *recent = ProgramFixture::shownMainWindow()->recentFiles();
    QStringList l;
    for (int i = 0; i < recent->count(); ++i)
        l << recent->file(i);
    return l;
}

// The recent files the submenu shows, as the user would see them opened.
QStringList shownRecentFiles(MainWindow *m)
{
    emit m->recentFilesMenu()->aboutToShow();
    QStringList l;
    for (QAction *item : m->recentFileItems())
        if (item->isVisible())
            l << item->text().replace("&&", "&");
    return l;
}

QStringList storedRecentFiles(const QString &path)
{
    const IniFile ini(path);
    QStringList l;
    // A missing key reads as "-". Those at the end are removed below, but a gap stays visible: a
    // file with only MRUFile3 gives "-", "-" and the name, which no test expecting a renumbered
    // list would accept.
    for (int i = 1; i <= 5; ++i)
        l << ini.readString("MRUFiles", QString("MRUFile%1").arg(i), "-");
    while (!l.isEmpty() && l.last() == "-")
        l.removeLast();
    return l;
}

QRect storedRect(const QString &path)
{
    const IniFile ini(path);
    // A missing or unreadable number becomes -1, so a file without a placement gives a rectangle
    // that no shown window has.
    return QRect(ini.readInteger("Main", "Left", -1), ini.readInteger("Main", "Top", -1),
                 ini.readInteger("Main", "Width", -1), ini.readInteger("Main", "Height", -1));
}

// A file (the built program's settings) put back as it was, or removed,
// when the guard goes.
auto keepFile(const QString &path)
{
    // Left without a value when there is no file, which keeps that case apart from an empty file:
    // the first ends in a removal, the second in writing zero bytes.
    std::optional<QByteArray> before;
    if (QFile::exists(path))
        before = readFileBytes(path);
    // Captures by value, because the guard is returned and runs after this function's variables
    // are gone. The caller has to keep it in a variable, or it would restore at once.
    return qScopeGuard([path, before] {
        if (before)
            writeAll(path, *before);
        else
            QFile::remove(path);
    });
}

bool hasSigTermHandler(qint64 pid)
{
    const QByteArray status = readFileBytes(QString("/proc/%1/status").arg(pid));
    // The kernel lists the caught signals as a hexadecimal mask in which signal n is bit n - 1.
    // SIGTERM is 15, so a mask with 4000 set means that a handler is installed.
    for (const QByteArray &line : status.split('\n'))
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1;
    // Also the answer when the process is gone and its status cannot be read, so a waiting caller
    // runs into its timeout.
    return false;
}
} // namespace

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Has to be set before the program is started, which each test does for itself once it has
        // prepared the file.
        m_program.useSettingsFile = true;
        QFile::remove(cfg());
        QVERIFY(m_files.isValid());
    }
    void cleanup()
    {
        // Stopping comes first because it writes the settings; a file removed earlier would be
        // back for the next test.
        m_program.stop();
        QFile::remove(cfg());
        // Removes the folder that one of the tests puts in the file's place, which QFile::remove
        // does not do. In the other cases there is nothing here and the call just fails.
        QDir().rmdir(cfg());
    }

    void noSettingsFile();
    void placement_data();
    void placement();
    void maximisedRoundTrip();
    void statusBarAlwaysVisibleAtStart();
    void recentFileKeysRenumbered();
    void sameFileInOtherLetterCase();
    void chooseSecondRecentFile();
    void commandLineFileLeavesTheList();
    void filesOpenAtExitHeadTheList();
    void otherContentSurvivesASave();
    void missingRecentFile_data();
    void missingRecentFile();
    void onlyFilesOnDiskEnterTheList();
    void changesAreStoredSoon();
    void anotherProgramsListSurvives();
    void failedSaveKeepsTheOldFile();
    void fileThatIsNotRead_data();
    void fileThatIsNotRead();
    void builtProgramRoundTrip();
    void fileSizeLimitEndsNoProgram();
    void settingsFolder_data();
    void settingsFolder();
    void settingsWrittenNowhere();

private:
    QString file(const QString &name)
    {
        // Creates the file on first use and hands out the same path later. For "a.pas" the content
        // begins with "program a;".
        const QString path = m_files.filePath(name);
        if (!QFile::exists(path))
            writeAll(path, "program " + name.section('.', 0, 0).toUtf8() + ";\nbegin\nend.\n");
        return path;
    }
    // Runs a command line (the program, or a wrapper that starts it)
    // offscreen until SIGTERM ends the program; keeps what it printed.
    void runUntilSigTerm(const QStringList &command, QProcessEnvironment env = QProcessEnvironment::systemEnvironment(),
                         QByteArray *output = nullptr);

    ProgramFixture m_program;
    // Lives as long as the test object, so files made by one test are still there for the next.
    QTemporaryDir m_files;
};

void TestSettings::noSettingsFile()
{
    MainWindow *m = m_program.start();
    QCOMPARE(m->frameGeometry().topLeft(), kDesignedFramePos);
    QCOMPARE(QSize(m->width(), m->height() - m->centralWidget()->y()), QSize(851, 477));
    QVERIFY(!m->isMaximized());
    QVERIFY(!m->statusBar()->isHidden());
    emit m->fileMenu()->aboutToShow();
    QVERIFY(!m->recentFilesMenu()->isEnabled());

    const QRect outer = m->frameGeometry();
    m_program.stop();
    // The file is created on the way out.
    const IniFile ini(cfg());
    QCOMPARE(storedRect(cfg()), outer);
    QCOMPARE(ini.readInteger("Main", "Maximized", -1), 0);
    QCOMPARE(ini.readInteger("Main", "ShowStatusbar", -1), 1);
    QCOMPARE(storedRecentFiles(cfg()), QStringList());
}

void TestSettings::placement_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QRect>("outer"); // null: the designed placement

    const QRect stored(30, 40, 600, 400);
    QTest::newRow("stored rectangle") << QByteArray("[Main]\nLeft=30\nTop=40\nWidth=600\nHeight=400\n") << stored;
    QTest::newRow("BOM, CR LF, letter case")
        << QByteArray("\xEF\xBB\xBF[MAIN]\r\nleft=30\r\nTOP=40\r\nwidth=600\r\nHeight=400\r\n") << stored;
    // The second section would give Left 1 and the unusable width 0 if its keys were merged in or
    // won.
    QTest::newRow("Main twice: first wins")
        << QByteArray("[Main]\nLeft=30\nTop=40\nWidth=600\nHeight=400\n[Main]\nLeft=1\nWidth=0\n") << stored;
    // The rectangle counts as a whole: one bad value and the valid Left and Top are not used
    // either.
    QTest::newRow("width 0 drops the position too")
        << QByteArray("[Main]\nLeft=30\nTop=40\nWidth=0\nHeight=400\n") << QRect();
    QTest::newRow("negative height") << QByteArray("[Main]\nLeft=30\nTop=40\nWidth=600\nHeight=-400\n") << QRect();
    QTest::newRow("width not a number") << QByteArray("[Main]\nLeft=30\nTop=40\nWidth=wide\nHeight=400\n") << QRect();
    // The width is 2^32 + 600. Cut to 32 bits it would pass for a plausible 600, so the range has
    // to be checked before the value is narrowed.
    QTest::newRow("width beyond 32 bits")
        << QByteArray("[Main]\nLeft=30\nTop=40\nWidth=4294967896\nHeight=400\n") << QRect();
    // Each number fits by itself, but 2147483000 + 1000 is above 2147483647, so the sum must be
    // tested without overflowing.
    QTest::newRow("right edge beyond 32 bits")
        << QByteArray("[Main]\nLeft=2147483000\nTop=40\nWidth=1000\nHeight=400\n") << QRect();
    QTest::newRow("keys outside Main") << QByteArray("Left=30\nTop=40\nWidth=600\nHeight=400\n[Main]\n") << QRect();
    // The literal is split after \x7f because the E that follows is a hexadecimal digit and would
    // be taken into the escape. The embedded zero is why bytes() is used here.
    QTest::newRow("binary garbage") << bytes("\x7f"
                                             "ELF\x02\x01\x01\x00\n\xff\xfe[Main\n==\n[]\nWidth\n")
                                    << QRect();
    QTest::newRow("empty file") << QByteArray() << QRect();
    // Lies wholly outside the desktop: moved onto the primary screen.
    QTest::newRow("off every screen") << QByteArray("[Main]\nLeft=-5000\nTop=-5000\nWidth=600\nHeight=400\n")
                                      << QRect(-1, -1, 600, 400);
    // Larger than the screen: its work area at most. Nearly off it: at least
    // half of the window and its title bar on it.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Writes a rectangle in the form of the settings file, for rows that depend on the size of the
    // screen the test runs on.
    auto main = [](const QRect &r) {
        return QStringLiteral("[Main]\nLeft=%1\nTop=%2\nWidth=%3\nHeight=%4\n")
            .arg(r.left())
            .arg(r.top())
            .arg(r.width())
            .arg(r.height())
            .toLatin1();
    };
    QTest::newRow("larger than the screen") << main(QRect(area.topLeft(), QSize(16777215, 16777215))) << area;
    // The width is cut to the work area, and the left edge then has to go back by 100 for the
    // window to fit. Top and height were fine and stay.
    QTest::newRow("wider than the screen, placed right of it")
        << main(QRect(area.left() + 100, area.top() + 10, area.width() + 500, 300))
        << QRect(area.left(), area.top() + 10, area.width(), 300);
    // QRect::right() is left + width - 1, hence the + 1 for the true edge. Of 600 by 400 pixels at
    // least half must show, so the corner moves to 300 and 200 pixels from the edges.
    QTest::newRow("78x22 pixels left on the screen")
        << main(QRect(area.right() + 1 - 78, area.bottom() + 1 - 22, 600, 400))
        << QRect(area.right() + 1 - 300, area.bottom() + 1 - 200, 600, 400);
    // Only the top is corrected, by 50 pixels, so that the title bar can be reached; the left edge
    // keeps its offset of 30.
    QTest::newRow("title bar above the screen")
        << main(QRect(area.left() + 30, area.top() - 50, 600, 400)) << QRect(area.left() + 30, area.top(), 600, 400);
}

void TestSettings::placement()
{
    QFETCH(QByteArray, content);
    QFETCH(QRect, outer);
    QVERIFY(writeAll(cfg(), content));
    MainWindow *m = m_program.start();
    QVERIFY(!m->isMaximized());
    if (outer.isNull()) {
        QCOMPARE(m->frameGeometry().topLeft(), kDesignedFramePos);
        QCOMPARE(QSize(m->width(), m->height() - m->centralWidget()->y()), QSize(851, 477));
    } else if (outer.topLeft() == QPoint(-1, -1)) {
        QCOMPARE(m->frameGeometry().topLeft(), QGuiApplication::primaryScreen()->availableGeometry().topLeft());
        QCOMPARE(m->frameGeometry().size(), outer.size());
    } else {
        QCOMPARE(m->frameGeometry(), outer);
    }
    QCOMPARE(m->recentFiles()->count(), 0);
    // What is written is what the window shows, and reads back the same.
    const QRect shown = m->frameGeometry();
    m_program.stop();
    QCOMPARE(storedRect(cfg()), shown);
    m_program.start();
    QCOMPARE(m_program.mainWindow()->frameGeometry(), shown);
}

void TestSettings::maximisedRoundTrip()
{
    const QRect normal(30, 40, 600, 400);
    QVERIFY(writeAll(cfg(), "[Main]\nLeft=30\nTop=40\nWidth=600\nHeight=400\n"));
    MainWindow *m = m_program.start();
    m->showMaximized();
    settle();
    QVERIFY(m->isMaximized());
    m_program.stop();
    QCOMPARE(IniFile(cfg()).readInteger("Main", "Maximized", -1), 1);
    QCOMPARE(storedRect(cfg()), normal);

    // Opens maximised; ending so, without ever being restored, keeps both.
    m = m_program.start();
    QVERIFY(m->windowState().testFlag(Qt::WindowMaximized));
    m_program.stop();
    QCOMPARE(IniFile(cfg()).readInteger("Main", "Maximized", -1), 1);
    QCOMPARE(storedRect(cfg()), normal);

    // Restoring returns to the normal rectangle.
    m = m_program.start();
    QVERIFY(m->isMaximized());
    m->showNormal();
    settle();
    QVERIFY(!m->isMaximized());
    QCOMPARE(m->frameGeometry(), normal);
    m_program.stop();
    QCOMPARE(IniFile(cfg()).readInteger("Main", "Maximized", -1), 0);
    QCOMPARE(storedRect(cfg()), normal);
}

void TestSettings::statusBarAlwaysVisibleAtStart()
{
    MainWindow *m = m_program.start();
    m->actViewStatusbar->trigger();
    QVERIFY(m->statusBar()->isHidden());
    m_program.stop();
    QCOMPARE(IniFile(cfg()).readInteger("Main", "ShowStatusbar", -1), 0);
    m = m_program.start();
    QVERIFY(m->statusBar()->isVisible());
    m_program.stop();
    QCOMPARE(IniFile(cfg()).readInteger("Main", "ShowStatusbar", -1), 1);
}

void TestSettings::recentFileKeysRenumbered()
{
    QVERIFY(writeAll(cfg(), "[MRUFiles]\nMRUFile3=/no/such/folder/three.pas\n"));
    MainWindow *m = m_program.start();
    emit m->fileMenu()->aboutToShow();
    QVERIFY(m->recentFilesMenu()->isEnabled());
    QCOMPARE(shownRecentFiles(m), QStringList{"/no/such/folder/three.pas"});
    QVERIFY(m->recentFileItems()[0]->isVisible());
    m_program.stop();
    QCOMPARE(storedRecentFiles(cfg()), QStringList{"/no/such/folder/three.pas"});
    QVERIFY(!readFileBytes(cfg()).contains("MRUFile3"));
}

void TestSettings::sameFileInOtherLetterCase()
{
    // The first two names differ only in letter case and count as one file; the earlier spelling
    // is kept. The gaps at keys 1 and 3 leave no empty entries.
    QVERIFY(writeAll(cfg(), "[MRUFiles]\nMRUFile2=/tmp/Dir/Same.pas\nMRUFile4=/tmp/dir/SAME.pas\n"
                            "MRUFile5=/tmp/other.pas\n"));
    m_program.start();
    QCOMPARE(mruList(), QStringList({"/tmp/Dir/Same.pas", "/tmp/other.pas"}));
    m_program.stop();
    QCOMPARE(storedRecentFiles(cfg()), QStringList({"/tmp/Dir/Same.pas", "/tmp/other.pas"}));
}

void TestSettings::chooseSecondRecentFile()
{
    const QString a = file("a.pas"), b = file("b.pas"), c = file("c.pas");
    QVERIFY(writeAll(cfg(), ("[MRUFiles]\nMRUFile1=" + a + "\nMRUFile2=" + b + "\nMRUFile3=" + c + "\n").toUtf8()));
    MainWindow *m = m_program.start();
    QCOMPARE(shownRecentFiles(m), QStringList({a, b, c}));
    m->recentFileItems()[1]->trigger();
    settle();
    QCOMPARE(ProgramFixture::pages()->pageCount(), 1);
    QCOMPARE(ProgramFixture::pages()->page(0)->fileName(), b);
    QCOMPARE(shownRecentFiles(m), QStringList({a, c}));
    QVERIFY(!m->recentFileItems()[2]->isVisible());
}

void TestSettings::commandLineFileLeavesTheList()
{
    const QString a = file("a.pas"), b = file("b.pas"), c = file("c.pas");
    QVERIFY(writeAll(cfg(), ("[MRUFiles]\nMRUFile1=" + a + "\nMRUFile2=" + b + "\nMRUFile3=" + c + "\n").toUtf8()));
    // A file opened from the command line is taken off the list just like one chosen from the
    // menu.
    m_program.start({b});
    QCOMPARE(mruList(), QStringList({a, c}));
}

void TestSettings::filesOpenAtExitHeadTheList()
{
    QStringList recent;
    QByteArray content("[MRUFiles]\n");
    for (int i = 1; i <= 5; ++i) {
        recent << file(QString("r%1.pas").arg(i));
        content += QString("MRUFile%1=%2\n").arg(i).arg(recent.last()).toUtf8();
    }
    QVERIFY(writeAll(cfg(), content));
    const QString a = file("a.pas"), b = file("b.pas");
    // With two open files and five recent ones there are seven candidates for five places, so the
    // last two, r4 and r5, drop out at the save.
    m_program.start({a, b});
    QCOMPARE(ProgramFixture::pages()->pageCount(), 2);
    m_program.stop();
    // The first page's file first; the list keeps its limit of five.
    QCOMPARE(storedRecentFiles(cfg()), QStringList({a, b, recent[0], recent[1], recent[2]}));
}

void TestSettings::otherContentSurvivesASave()
{
    QVERIFY(writeAll(cfg(), "\xEF\xBB\xBF; Korvane settings\r\n[Main]\r\nLeft=30\r\nTop=40\r\nWidth=600\r\n"
                            "Height=400\r\nFontSize=12\r\n# kept\r\nShowStatusbar=0\r\n\r\n[Editor]\r\nTabs=4\r\n"
                            "[MRUFiles]\r\nMRUFile2=/x/one.pas\r\n; end\r\n"));
    m_program.start();
    m_program.stop();
    // Compares bytes, so byte order mark, comments, line ends and unknown keys must come through
    // unchanged. Three things differ: ShowStatusbar becomes 1 in its place, Maximized joins the
    // end of its section before the blank line, and MRUFile2 is renumbered to 1 where it stood.
    QCOMPARE(readFileBytes(cfg()),
             QByteArray("\xEF\xBB\xBF; Korvane settings\r\n[Main]\r\nLeft=30\r\nTop=40\r\nWidth=600\r\n"
                        "Height=400\r\nFontSize=12\r\n# kept\r\nShowStatusbar=1\r\nMaximized=0\r\n\r\n"
                        "[Editor]\r\nTabs=4\r\n[MRUFiles]\r\nMRUFile1=/x/one.pas\r\n; end\r\n"));
}

// A listed file that is gone opens no empty page: the user is told and
// may drop it from the list.
void TestSettings::missingRecentFile_data()
{
    QTest::addColumn<bool>("remove");
    QTest::newRow("removed") << true;
    QTest::newRow("kept") << false;
}

void TestSettings::missingRecentFile()
{
    QFETCH(bool, remove);
    const QString a = file("a.pas"), gone = m_files.filePath("gone.pas");
    QVERIFY(writeAll(cfg(), ("[MRUFiles]\nMRUFile1=" + gone + "\nMRUFile2=" + a + "\n").toUtf8()));
    MainWindow *m = m_program.start();
    auto box = answerMessageBox(remove ? QMessageBox::Yes : QMessageBox::No);
    m->recentFileItems()[0]->trigger();
    settle();
    QVERIFY(box->seen);
    QCOMPARE(box->text, gone + " no longer exists. Remove it from the recent files?");
    QCOMPARE(ProgramFixture::pages()->pageCount(), 0);
    QCOMPARE(mruList(), remove ? QStringList{a} : QStringList({gone, a}));
}

// A name given on the command line enters the list only once its file was
// saved.
void TestSettings::onlyFilesOnDiskEnterTheList()
{
    const QString never = m_files.filePath("never.pas"), saved = m_files.filePath("saved.pas");
    m_program.start({never, saved});
    QCOMPARE(ProgramFixture::pages()->pageCount(), 2);
    ProgramFixture::pages()->page(1)->editor()->setText("begin end.");
    QVERIFY(ProgramFixture::pages()->page(1)->saveFile());
    m_program.stop();
    QCOMPARE(storedRecentFiles(cfg()), QStringList{saved});
}

// The list and the placement reach the file a moment after they change, so
// a program that is killed keeps them.
void TestSettings::changesAreStoredSoon()
{
    const QString a = file("a.pas");
    MainWindow *m = m_program.start({a});
    ProgramFixture::pages()->page(0)->closePage();
    settle();
    QTRY_COMPARE(storedRecentFiles(cfg()), QStringList{a});
    m->move(m->pos() + QPoint(20, 10));
    QTRY_COMPARE(storedRect(cfg()), m->frameGeometry());
}

// Two programs at once: what the other stored between this one's start and
// its write stays, its recent files and its own keys alike.
void TestSettings::anotherProgramsListSurvives()
{
    const QString a = file("a.pas"), b = file("b.pas"), r = file("r.pas"), gone = file("gone.pas");
    QVERIFY(writeAll(cfg(), ("[MRUFiles]\nMRUFile1=" + r + "\nMRUFile2=" + gone + "\n").toUtf8()));
    m_program.start({a, gone});
    // This program drops gone.pas from its list (it opened it); the other
    // one closed b.pas and keeps a key of its own.
    QVERIFY(writeAll(
        cfg(),
        ("[Other]\nKey=1\n[MRUFiles]\nMRUFile1=" + b + "\nMRUFile2=" + r + "\nMRUFile3=" + gone + "\n").toUtf8()));
    ProgramFixture::pages()->page(1)->editor()->setText("changed");
    ProgramFixture::pages()->page(1)->editor()->setModified(false);
    m_program.stop();
    QCOMPARE(storedRecentFiles(cfg()), QStringList({a, gone, b, r}));
    QCOMPARE(IniFile(cfg()).readString("Other", "Key", "-"), QString("1"));
}

// A full disk, simulated with a file size limit (which binds root too):
// the program ends normally and the old file stays whole.
void TestSettings::failedSaveKeepsTheOldFile()
{
    const QByteArray old("[Main]\nLeft=30\nTop=40\nWidth=600\nHeight=400\n[MRUFiles]\nMRUFile1=/x/one.pas\n");
    QVERIFY(writeAll(cfg(), old));
    MainWindow *m = m_program.start();
    m->actViewStatusbar->trigger();

    rlimit saved{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit tiny = saved;
    tiny.rlim_cur = 16;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
    m_program.stop();
    ::setrlimit(RLIMIT_FSIZE, &saved);

    QCOMPARE(readFileBytes(cfg()), old);
    const QString name = QFileInfo(cfg()).fileName();
    QCOMPARE(QDir(QFileInfo(cfg()).absolutePath()).entryList({"*" + name + "*"}, QDir::Files | QDir::Hidden),
             QStringList{name});
}

// A settings file that is too large, a named pipe or a folder in its place:
// the program starts at once without it, says so, and leaves it alone.
void TestSettings::fileThatIsNotRead_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("100 MB of empty lines") << "large"
                                           << "larger than 1024 KB";
    QTest::newRow("named pipe") << "fifo"
                                << "not a regular file";
    QTest::newRow("folder") << "folder"
                            << "not a regular file";
}

void TestSettings::fileThatIsNotRead()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    const QByteArray settings("[Main]\nLeft=5\nTop=5\nWidth=300\nHeight=300\n");
    if (kind == "large")
        QVERIFY(writeAll(cfg(), settings + QByteArray(100 * 1024 * 1024, '\n')));
    else if (kind == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(cfg()).constData(), 0644), 0);
    else
        QVERIFY(QDir().mkdir(cfg()));
    const QFileInfo before(cfg());

    // A reader waiting at the pipe would hold the start for ever: a writer
    // that finds one lets it go, and tells.
    std::atomic<bool> started{false}, readerWaited{false};
    std::thread watch([&] {
        for (int i = 0; i < 500 && !started && kind == "fifo"; ++i) {
            const int fd = ::open(QFile::encodeName(cfg()).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                readerWaited = true;
                ::close(fd);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    MainWindow *m = m_program.start();
    started = true;
    watch.join();
    QVERIFY(!readerWaited);
    QCOMPARE(m->frameGeometry().topLeft(), kDesignedFramePos);
    QCOMPARE(m->statusBar()->currentMessage(), QStringLiteral("Settings file \"%1\" ignored: %2.").arg(cfg(), reason));
    m_program.stop();

    const QFileInfo after(cfg());
    QCOMPARE(after.size(), before.size());
    QCOMPARE(after.lastModified(), before.lastModified());
    QCOMPARE(after.isFile(), before.isFile());
    QCOMPARE(after.isDir(), before.isDir());
    if (kind == "large") {
        QFile f(cfg());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.read(settings.size()), settings);
    }
}

void TestSettings::runUntilSigTerm(const QStringList &command, QProcessEnvironment env, QByteArray *output)
{
    QProcess p;
    // Added to whatever environment the caller passed, so that the program needs no display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(command.first(), command.mid(1));
    // A failed check leaves only this helper. Callers therefore ask currentTestFailed() before
    // they look at the files.
    QVERIFY(p.waitForStarted(10000));
    // The handler is installed after the main window is built: wait for it,
    // or the signal would end the program without its shutdown.
    QTRY_VERIFY_WITH_TIMEOUT(hasSigTermHandler(p.processId()), 30000);
    QCOMPARE(::kill(pid_t(p.processId()), SIGTERM), 0);
    const bool finished = p.waitForFinished(30000);
    // A program that does not end is killed first, so that its output can be collected and shown
    // as the reason for the failure.
    if (!finished)
        p.kill();
    const QByteArray printed = p.readAll();
    if (output)
        *output = printed;
    QVERIFY2(finished, printed.constData());
    // Death by a signal would count as a crash exit, so these two checks together show that the
    // program went through its own shutdown.
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
}

void TestSettings::builtProgramRoundTrip()
{
    const QString exe = buildDir() + "/korvane";
    QVERIFY2(QFileInfo(exe).isExecutable(), "the program korvane is not built");
    const QString programCfg = buildDir() + "/korvane.cfg";
    // The settings lie in the build folder and may belong to someone who uses the program there;
    // the guard puts them back however the test ends.
    const auto restore = keepFile(programCfg);
    const QRect placed(40, 50, 640, 480);
    QVERIFY(writeAll(programCfg, "; placed by hand\n[Main]\nLeft=40\nTop=50\nWidth=640\nHeight=480\n"));
    const QString a = file("a.pas"), b = file("b.pas"), c = file("c.pas");

    runUntilSigTerm({exe, a, b});
    if (QTest::currentTestFailed())
        return;
    // The file had no list before, so it now holds just the two files that were open at exit, in
    // the order of the command line.
    QCOMPARE(storedRecentFiles(programCfg), QStringList({a, b}));
    QCOMPARE(storedRect(programCfg), placed);
    QVERIFY(readFileBytes(programCfg).startsWith("; placed by hand\n[Main]\n"));

    // The second run read the list back: the new file joins it at the front.
    runUntilSigTerm({exe, c});
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(storedRecentFiles(programCfg), QStringList({c, a, b}));
    QCOMPARE(storedRect(programCfg), placed);
}

// Under a file-size limit (ulimit -f) the settings write fails, not the
// program: it ends normally, says why, and the old file stays whole. The
// signal a write past the limit raises is set back to its default for it,
// so that only the program itself can keep it from ending the program.
void TestSettings::fileSizeLimitEndsNoProgram()
{
    const QString exe = buildDir() + "/korvane";
    QVERIFY2(QFileInfo(exe).isExecutable(), "the program korvane is not built");
    const QString programCfg = buildDir() + "/korvane.cfg";
    const auto restore = keepFile(programCfg);
    const QByteArray old("[Main]\nLeft=40\nTop=50\nWidth=640\nHeight=480\n");
    QVERIFY(writeAll(programCfg, old));

    QByteArray output;
    // Resets the signal first, then sets a limit of 16 bytes, less than any complete settings file
    // here, and then becomes the program. The output is kept because the failure is reported
    // there.
    runUntilSigTerm({"env", "--default-signal=XFSZ", "prlimit", "--fsize=16", "--", exe, file("a.pas")},
                    QProcessEnvironment::systemEnvironment(), &output);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(output.contains(QFile::encodeName("Settings not saved to " + programCfg)), output.constData());
    QCOMPARE(readFileBytes(programCfg), old);
    // Neither a temporary file nor a backup may stay behind after the failed write.
    QCOMPARE(QDir(buildDir()).entryList({"*korvane.cfg*"}, QDir::Files | QDir::Hidden), QStringList{"korvane.cfg"});
}

void TestSettings::settingsFolder_data()
{
    QTest::addColumn<QString>("copy");     // installed, portable, read-only portable
    QTest::addColumn<QString>("xdg");      // XDG_CONFIG_HOME: unset, absolute, relative
    QTest::addColumn<QString>("expected"); // beside, home (~/.config), xdg

    QTest::newRow("installed, XDG_CONFIG_HOME unset") << "installed"
                                                      << "unset"
                                                      << "home";
    QTest::newRow("installed, XDG_CONFIG_HOME set") << "installed"
                                                    << "absolute"
                                                    << "xdg";
    QTest::newRow("installed, relative XDG_CONFIG_HOME ignored") << "installed"
                                                                 << "relative"
                                                                 << "home";
    QTest::newRow("portable copy") << "portable"
                                   << "absolute"
                                   << "beside";
    QTest::newRow("portable copy, folder not writable") << "read-only"
                                                        << "unset"
                                                        << "home";
}

// Where the real program keeps its settings: written at exit, read back at
// the next start, and nothing left anywhere else.
void TestSettings::settingsFolder()
{
    QFETCH(QString, copy);
    QFETCH(QString, xdg);
    QFETCH(QString, expected);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    // These flags make up mode 0755. A QTemporaryDir is open to its owner only, so another user
    // could not reach the program inside it.
    const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                      | QFile::ReadOther | QFile::ExeOther;
    QVERIFY(QFile::setPermissions(root.path(), open)); // another user may enter it
    const QString home = root.filePath("home"), xdgHome = root.filePath("xdg");
    QVERIFY(QDir().mkpath(home));
    QString exe;
    if (copy == "installed") {
        exe = stageInstall(root.filePath("stage"));
    } else {
        exe = root.filePath("portable/korvane");
        QVERIFY(QDir().mkpath(root.filePath("portable")));
        QVERIFY(QFile::copy(buildDir() + "/korvane", exe));
    }
    QVERIFY(QFileInfo(exe).isExecutable());
    const QString folder = QFileInfo(exe).absolutePath();
    QStringList command{exe};
    // Gives the folder its write permission back, without which its content could not be deleted.
    // Declared after root, the guard runs before root is removed.
    auto writable = qScopeGuard([&] { QFile::setPermissions(folder, open | QFile::WriteOwner); });
    if (copy == "read-only") {
        // Taking away the write permission would not stop root, so that case needs another user;
        // anyone else can simply close the folder.
        if (::geteuid() == 0) {
            // Root may write anywhere: the program runs as nobody, to whom
            // the program's folder is closed and the home folder belongs.
            QCOMPARE(::chown(QFile::encodeName(home).constData(), 65534, 65534), 0);
            command = QStringList{"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"} + command;
        } else {
            QVERIFY(QFile::setPermissions(folder, open & ~QFile::WriteOwner));
        }
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Keeps the run away from the settings of whoever runs the tests.
    env.insert("HOME", home);
    env.remove("XDG_RUNTIME_DIR");
    if (xdg == "absolute")
        env.insert("XDG_CONFIG_HOME", xdgHome);
    else if (xdg == "relative")
        env.insert("XDG_CONFIG_HOME", "relative");
    else
        env.remove("XDG_CONFIG_HOME");
    const QString a = root.filePath("src/a.pas"), b = root.filePath("src/b.pas");
    QVERIFY(writeFileBytes(a, "begin end.\n") && writeFileBytes(b, "begin end.\n"));
    const QString oldCurrent = QDir::currentPath();
    // Leaves the temporary folder again before root deletes it, also after a failed check.
    auto back = qScopeGuard([&] { QDir::setCurrent(oldCurrent); });
    QDir::setCurrent(root.path()); // where a relative XDG_CONFIG_HOME would lead

    runUntilSigTerm(command + QStringList{a}, env);
    if (QTest::currentTestFailed())
        return;
    // The same program runs a second time with another file. Both names can be in the list only if
    // this run read what the first one wrote.
    runUntilSigTerm(command + QStringList{b}, env);
    if (QTest::currentTestFailed())
        return;

    // The possible locations under the names used in the data table. The loop below takes each one
    // that is not expected and requires that no file is there.
    const QHash<QString, QString> places{{"beside", folder + "/korvane.cfg"},
                                         {"home", home + "/.config/korvane/korvane.cfg"},
                                         {"xdg", xdgHome + "/korvane/korvane.cfg"}};
    const QString file = places.value(expected);
    QCOMPARE(storedRecentFiles(file), QStringList({b, a}));
    QCOMPARE(IniFile(file).readInteger("Main", "ShowStatusbar", -1), 1);
    for (const QString &other : places)
        QVERIFY2(other == file || !QFileInfo::exists(other), qPrintable(other));
    // A relative path would be resolved against the current folder, which was set to root for this
    // check.
    QVERIFY(!QFileInfo::exists(root.filePath("relative")));
    if (expected != "beside") {
        // The folder made for it is the user's alone.
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(QFileInfo(file).absolutePath()).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, mode_t(0700));
    }
}

// Settings that can be written nowhere are reported once on standard error;
// a SIGTERM exit does not wait on a message about them.
void TestSettings::settingsWrittenNowhere()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString exe = stageInstall(root.filePath("stage"));
    QVERIFY(!exe.isEmpty());
    // A regular file stands where a folder would be needed. Creating anything below it fails for
    // root as well, which permissions alone would not ensure.
    const QString notAFolder = root.filePath("file");
    QVERIFY(writeFileBytes(notAFolder, "a file, not a folder\n"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", root.filePath("home"));
    env.insert("XDG_CONFIG_HOME", notAFolder + "/config");
    const QString a = root.filePath("a.pas");
    QVERIFY(writeFileBytes(a, "begin end.\n"));

    QByteArray output;
    runUntilSigTerm({exe, a}, env, &output);
    if (QTest::currentTestFailed())
        return;

    const QByteArray report = QFile::encodeName("Settings not saved to " + notAFolder + "/config/korvane/korvane.cfg");
    // Exactly one report: none would hide the loss of the settings, and a second would mean that
    // the failure was announced again on the way out.
    QVERIFY2(output.count(report) == 1, output.constData());
    // The program must not fall back to its own folder when the chosen place fails.
    QVERIFY(!QFileInfo::exists(QFileInfo(exe).absolutePath() + "/korvane.cfg"));
}

QTEST_MAIN(TestSettings)
#include "test_settings.moc"
