// The settings file beside the program: window placement, status bar and
// the recent-files list, read at start and written at the end, through the
// real program; and the built program ended by SIGTERM.
#include "ProgramFixture.h"
#include "TestSupport.h"

#include "pages/CommandModule.h"
#include "pages/PageInterfaces.h"
#include "shell/IniFile.h"
#include "shell/Workbench.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <optional>
#include <sys/resource.h>

namespace {
const QPoint kDesignedFramePos(186, 133);

// Bytes of a literal, embedded zeros included.
template <size_t N>
QByteArray bytes(const char (&s)[N])
{
    return QByteArray(s, int(N) - 1);
}

bool writeAll(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

QString cfg() { return ProgramFixture::SettingsFile(); }

QStringList mruList()
{
    QStringList l;
    for (int i = 0; i < gCommandModule->GetMRUEntries(); ++i)
        l << gCommandModule->GetMRUEntry(i);
    return l;
}

// The recent files the submenu shows, as the user would see them opened.
QStringList shownRecentFiles(Workbench *m)
{
    emit m->mRecentFiles->aboutToShow();
    QStringList l;
    for (QAction *item : m->miFileMRU)
        if (item->isVisible())
            l << item->text().replace("&&", "&");
    return l;
}

QStringList storedRecentFiles(const QString &path)
{
    const IniFile ini(path);
    QStringList l;
    for (int i = 1; i <= 5; ++i)
        l << ini.ReadString("MRUFiles", QString("MRUFile%1").arg(i), "-");
    while (!l.isEmpty() && l.last() == "-")
        l.removeLast();
    return l;
}

QRect storedRect(const QString &path)
{
    const IniFile ini(path);
    return QRect(ini.ReadInteger("Main", "Left", -1), ini.ReadInteger("Main", "Top", -1),
                 ini.ReadInteger("Main", "Width", -1), ini.ReadInteger("Main", "Height", -1));
}

bool hasSigTermHandler(qint64 pid)
{
    const QByteArray status = ReadFileBytes(QString("/proc/%1/status").arg(pid));
    for (const QByteArray &line : status.split('\n'))
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1;
    return false;
}
} // namespace

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        fProgram.UseSettingsFile = true;
        QFile::remove(cfg());
        QVERIFY(fFiles.isValid());
    }
    void cleanup()
    {
        fProgram.Stop();
        QFile::remove(cfg());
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
    void failedSaveKeepsTheOldFile();
    void builtProgramRoundTrip();

private:
    QString file(const QString &name)
    {
        const QString path = fFiles.filePath(name);
        if (!QFile::exists(path))
            writeAll(path, "program " + name.section('.', 0, 0).toUtf8() + ";\nbegin\nend.\n");
        return path;
    }
    void runUntilSigTerm(const QString &exe, const QStringList &args);

    ProgramFixture fProgram;
    QTemporaryDir fFiles;
};

void TestSettings::noSettingsFile()
{
    Workbench *m = fProgram.Start();
    QCOMPARE(m->frameGeometry().topLeft(), kDesignedFramePos);
    QCOMPARE(QSize(m->width(), m->height() - m->centralWidget()->y()), QSize(851, 477));
    QVERIFY(!m->isMaximized());
    QVERIFY(!m->StatusBar->isHidden());
    emit m->mFile->aboutToShow();
    QVERIFY(!m->mRecentFiles->isEnabled());

    const QRect outer = m->frameGeometry();
    fProgram.Stop();
    // The file is created on the way out.
    const IniFile ini(cfg());
    QCOMPARE(storedRect(cfg()), outer);
    QCOMPARE(ini.ReadInteger("Main", "Maximized", -1), 0);
    QCOMPARE(ini.ReadInteger("Main", "ShowStatusbar", -1), 1);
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
    QTest::newRow("Main twice: first wins")
        << QByteArray("[Main]\nLeft=30\nTop=40\nWidth=600\nHeight=400\n[Main]\nLeft=1\nWidth=0\n") << stored;
    QTest::newRow("width 0 drops the position too") << QByteArray("[Main]\nLeft=30\nTop=40\nWidth=0\nHeight=400\n")
                                                    << QRect();
    QTest::newRow("negative height") << QByteArray("[Main]\nLeft=30\nTop=40\nWidth=600\nHeight=-400\n") << QRect();
    QTest::newRow("width not a number") << QByteArray("[Main]\nLeft=30\nTop=40\nWidth=wide\nHeight=400\n") << QRect();
    QTest::newRow("width beyond 32 bits")
        << QByteArray("[Main]\nLeft=30\nTop=40\nWidth=4294967896\nHeight=400\n") << QRect();
    QTest::newRow("right edge beyond 32 bits")
        << QByteArray("[Main]\nLeft=2147483000\nTop=40\nWidth=1000\nHeight=400\n") << QRect();
    QTest::newRow("keys outside Main") << QByteArray("Left=30\nTop=40\nWidth=600\nHeight=400\n[Main]\n") << QRect();
    QTest::newRow("binary garbage") << bytes("\x7f" "ELF\x02\x01\x01\x00\n\xff\xfe[Main\n==\n[]\nWidth\n")
                                    << QRect();
    QTest::newRow("empty file") << QByteArray() << QRect();
    // Lies wholly outside the desktop: moved onto the primary screen.
    QTest::newRow("off every screen") << QByteArray("[Main]\nLeft=-5000\nTop=-5000\nWidth=600\nHeight=400\n")
                                      << QRect(-1, -1, 600, 400);
}

void TestSettings::placement()
{
    QFETCH(QByteArray, content);
    QFETCH(QRect, outer);
    QVERIFY(writeAll(cfg(), content));
    Workbench *m = fProgram.Start();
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
    QCOMPARE(gCommandModule->GetMRUEntries(), 0);
    // What is written is what the window shows, and reads back the same.
    const QRect shown = m->frameGeometry();
    fProgram.Stop();
    QCOMPARE(storedRect(cfg()), shown);
    fProgram.Start();
    QCOMPARE(fProgram.Main()->frameGeometry(), shown);
}

void TestSettings::maximisedRoundTrip()
{
    const QRect normal(30, 40, 600, 400);
    QVERIFY(writeAll(cfg(), "[Main]\nLeft=30\nTop=40\nWidth=600\nHeight=400\n"));
    Workbench *m = fProgram.Start();
    m->showMaximized();
    Settle();
    QVERIFY(m->isMaximized());
    fProgram.Stop();
    QCOMPARE(IniFile(cfg()).ReadInteger("Main", "Maximized", -1), 1);
    QCOMPARE(storedRect(cfg()), normal);

    // Opens maximised; ending so, without ever being restored, keeps both.
    m = fProgram.Start();
    QVERIFY(m->windowState().testFlag(Qt::WindowMaximized));
    fProgram.Stop();
    QCOMPARE(IniFile(cfg()).ReadInteger("Main", "Maximized", -1), 1);
    QCOMPARE(storedRect(cfg()), normal);

    // Restoring returns to the normal rectangle.
    m = fProgram.Start();
    QVERIFY(m->isMaximized());
    m->showNormal();
    Settle();
    QVERIFY(!m->isMaximized());
    QCOMPARE(m->frameGeometry(), normal);
    fProgram.Stop();
    QCOMPARE(IniFile(cfg()).ReadInteger("Main", "Maximized", -1), 0);
    QCOMPARE(storedRect(cfg()), normal);
}

void TestSettings::statusBarAlwaysVisibleAtStart()
{
    Workbench *m = fProgram.Start();
    m->actViewStatusbar->trigger();
    QVERIFY(m->StatusBar->isHidden());
    fProgram.Stop();
    QCOMPARE(IniFile(cfg()).ReadInteger("Main", "ShowStatusbar", -1), 0);
    m = fProgram.Start();
    QVERIFY(m->StatusBar->isVisible());
    fProgram.Stop();
    QCOMPARE(IniFile(cfg()).ReadInteger("Main", "ShowStatusbar", -1), 1);
}

void TestSettings::recentFileKeysRenumbered()
{
    QVERIFY(writeAll(cfg(), "[MRUFiles]\nMRUFile3=/no/such/folder/three.pas\n"));
    Workbench *m = fProgram.Start();
    emit m->mFile->aboutToShow();
    QVERIFY(m->mRecentFiles->isEnabled());
    QCOMPARE(shownRecentFiles(m), QStringList{"/no/such/folder/three.pas"});
    QVERIFY(m->miFileMRU[0]->isVisible());
    fProgram.Stop();
    QCOMPARE(storedRecentFiles(cfg()), QStringList{"/no/such/folder/three.pas"});
    QVERIFY(!ReadFileBytes(cfg()).contains("MRUFile3"));
}

void TestSettings::sameFileInOtherLetterCase()
{
    QVERIFY(writeAll(cfg(), "[MRUFiles]\nMRUFile2=/tmp/Dir/Same.pas\nMRUFile4=/tmp/dir/SAME.pas\n"
                            "MRUFile5=/tmp/other.pas\n"));
    fProgram.Start();
    QCOMPARE(mruList(), QStringList({"/tmp/Dir/Same.pas", "/tmp/other.pas"}));
    fProgram.Stop();
    QCOMPARE(storedRecentFiles(cfg()), QStringList({"/tmp/Dir/Same.pas", "/tmp/other.pas"}));
}

void TestSettings::chooseSecondRecentFile()
{
    const QString a = file("a.pas"), b = file("b.pas"), c = file("c.pas");
    QVERIFY(writeAll(cfg(), ("[MRUFiles]\nMRUFile1=" + a + "\nMRUFile2=" + b + "\nMRUFile3=" + c + "\n").toUtf8()));
    Workbench *m = fProgram.Start();
    QCOMPARE(shownRecentFiles(m), QStringList({a, b, c}));
    m->miFileMRU[1]->trigger();
    Settle();
    QCOMPARE(gPageFactory->GetPageCount(), 1);
    QCOMPARE(gPageFactory->GetPage(0)->GetFileName(), b);
    QCOMPARE(shownRecentFiles(m), QStringList({a, c}));
    QVERIFY(!m->miFileMRU[2]->isVisible());
}

void TestSettings::commandLineFileLeavesTheList()
{
    const QString a = file("a.pas"), b = file("b.pas"), c = file("c.pas");
    QVERIFY(writeAll(cfg(), ("[MRUFiles]\nMRUFile1=" + a + "\nMRUFile2=" + b + "\nMRUFile3=" + c + "\n").toUtf8()));
    fProgram.Start({b});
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
    fProgram.Start({a, b});
    QCOMPARE(gPageFactory->GetPageCount(), 2);
    fProgram.Stop();
    // The first page's file first; the list keeps its limit of five.
    QCOMPARE(storedRecentFiles(cfg()), QStringList({a, b, recent[0], recent[1], recent[2]}));
}

void TestSettings::otherContentSurvivesASave()
{
    QVERIFY(writeAll(cfg(), "\xEF\xBB\xBF; Korvane settings\r\n[Main]\r\nLeft=30\r\nTop=40\r\nWidth=600\r\n"
                            "Height=400\r\nFontSize=12\r\n# kept\r\nShowStatusbar=0\r\n\r\n[Editor]\r\nTabs=4\r\n"
                            "[MRUFiles]\r\nMRUFile2=/x/one.pas\r\n; end\r\n"));
    fProgram.Start();
    fProgram.Stop();
    QCOMPARE(ReadFileBytes(cfg()),
             QByteArray("\xEF\xBB\xBF; Korvane settings\r\n[Main]\r\nLeft=30\r\nTop=40\r\nWidth=600\r\n"
                        "Height=400\r\nFontSize=12\r\n# kept\r\nShowStatusbar=1\r\nMaximized=0\r\n\r\n"
                        "[Editor]\r\nTabs=4\r\n[MRUFiles]\r\nMRUFile1=/x/one.pas\r\n; end\r\n"));
}

// A full disk, simulated with a file size limit (which binds root too):
// the program ends normally and the old file stays whole.
void TestSettings::failedSaveKeepsTheOldFile()
{
    const QByteArray old("[Main]\nLeft=30\nTop=40\nWidth=600\nHeight=400\n[MRUFiles]\nMRUFile1=/x/one.pas\n");
    QVERIFY(writeAll(cfg(), old));
    Workbench *m = fProgram.Start();
    m->actViewStatusbar->trigger();

    rlimit saved{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit tiny = saved;
    tiny.rlim_cur = 16;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
    fProgram.Stop();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    QCOMPARE(ReadFileBytes(cfg()), old);
    const QString name = QFileInfo(cfg()).fileName();
    QCOMPARE(QDir(QFileInfo(cfg()).absolutePath()).entryList({name + "*"}, QDir::Files), QStringList{name});
}

void TestSettings::runUntilSigTerm(const QString &exe, const QStringList &args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(exe, args);
    QVERIFY(p.waitForStarted(10000));
    // The handler is installed after the main window is built: wait for it,
    // or the signal would end the program without its shutdown.
    QTRY_VERIFY_WITH_TIMEOUT(hasSigTermHandler(p.processId()), 30000);
    QCOMPARE(::kill(pid_t(p.processId()), SIGTERM), 0);
    const bool finished = p.waitForFinished(30000);
    if (!finished)
        p.kill();
    QVERIFY2(finished, p.readAll().constData());
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
}

void TestSettings::builtProgramRoundTrip()
{
    const QString exe = BuildDir() + "/korvane";
    QVERIFY2(QFileInfo(exe).isExecutable(), "the program korvane is not built");
    const QString programCfg = BuildDir() + "/korvane.cfg";
    std::optional<QByteArray> before;
    if (QFile::exists(programCfg))
        before = ReadFileBytes(programCfg);
    auto restore = qScopeGuard([&] {
        if (before)
            writeAll(programCfg, *before);
        else
            QFile::remove(programCfg);
    });
    const QRect placed(40, 50, 640, 480);
    QVERIFY(writeAll(programCfg, "; placed by hand\n[Main]\nLeft=40\nTop=50\nWidth=640\nHeight=480\n"));
    const QString a = file("a.pas"), b = file("b.pas"), c = file("c.pas");

    runUntilSigTerm(exe, {a, b});
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(storedRecentFiles(programCfg), QStringList({a, b}));
    QCOMPARE(storedRect(programCfg), placed);
    QVERIFY(ReadFileBytes(programCfg).startsWith("; placed by hand\n[Main]\n"));

    // The second run read the list back: the new file joins it at the front.
    runUntilSigTerm(exe, {c});
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(storedRecentFiles(programCfg), QStringList({c, a, b}));
    QCOMPARE(storedRect(programCfg), placed);
}

QTEST_MAIN(TestSettings)
#include "test_settings.moc"
