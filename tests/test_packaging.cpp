// Installing and packaging: the install rules put the program and its
// desktop data where desktops and Debian look for them, the validators
// accept the data, and the Debian package built from the same rules holds
// the same files, names its run-time dependencies and passes lintian.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {
// Names the desktop entry and the metainfo file and must be the id inside the latter. The icons do
// not use it: they are installed as korvane.
const QString kAppId = QStringLiteral("example.korvane.Korvane");
// Feeds both the rows of installsEveryFile and the pixel check in iconsHaveTheirSizes, so a size
// added here is demanded by both.
const int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

struct Run {
    // Stays -1 unless the tool exits normally. The tests compare with 0, so a failed start, a
    // timeout and a crash fail the same way as an error code.
    int exitCode = -1;
    QString output;
};

// Runs a tool to its end with both output channels merged; a tool that
// cannot start or crashes reports -1.
Run run(const QString &program, const QStringList &args,
        const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    // The arguments go to the program as a list with no shell between, so paths with blanks need
    // no quoting.
    process.start(program, args);
    Run result;
    // A tool gets 240000 ms, four minutes, to finish. After that it is killed and waited for, so
    // that no process is still running when the QProcess is destroyed, and the output carries Qt's
    // error text instead of what the tool printed.
    if (!process.waitForStarted() || !process.waitForFinished(240000)) {
        process.kill();
        process.waitForFinished();
        result.output = program + QStringLiteral(": ") + process.errorString();
        return result;
    }
    result.output = QString::fromLocal8Bit(process.readAll());
    // exitCode() means something only after a normal exit. A crashed tool keeps -1, but what it
    // printed until then is still returned for the failure message.
    if (process.exitStatus() == QProcess::NormalExit)
        result.exitCode = process.exitCode();
    return result;
}

// Key=value lines of a desktop entry's main group.
QHash<QString, QString> desktopEntry(const QString &path)
{
    QHash<QString, QString> keys;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return keys;
    // Lines before the first group header belong to no group and are ignored.
    bool inMainGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        // Each header switches collecting on or off, so the Name or Exec of a later group, such as
        // a desktop action, cannot replace the main group's.
        if (line.startsWith(QLatin1Char('[')))
            inMainGroup = line == QLatin1String("[Desktop Entry]");
        // The first equals sign splits the line, so a value may hold more of them: "A=b=c" gives
        // key A with value "b=c". Testing for more than 0 drops lines without a sign and lines
        // with an empty key.
        const int eq = line.indexOf(QLatin1Char('='));
        if (inMainGroup && eq > 0)
            keys.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    return keys;
}

// Element texts of a metainfo file by element name (several for repeats).
QMultiHash<QString, QString> metainfoTexts(const QString &path)
{
    QMultiHash<QString, QString> texts;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return texts;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QString name = xml.name().toString();
        // These two are skipped whole, so elements nested in them do not land among the texts.
        if (name == QLatin1String("description") || name == QLatin1String("releases"))
            xml.skipCurrentElement();
        else if (name != QLatin1String("component") && name != QLatin1String("provides"))
            texts.insert(name, xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed());
    }
    // A parse error discards what was gathered before it, so a broken file looks like an
    // unreadable one and the caller needs just one isEmpty check.
    return xml.hasError() ? QMultiHash<QString, QString>() : texts;
}

// Desktop entry lists usually end in a semicolon: "A;B;" gives A and B, with no empty third part.
QStringList splitList(const QString &value) { return value.split(QLatin1Char(';'), Qt::SkipEmptyParts); }
} // namespace

// QtTest runs initTestCase first and then the other slots in their declared order. That first slot
// installs and packages once; the later ones just read the members it filled, so they do not
// depend on each other. If it fails, they are not run.
class TestPackaging : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void installsEveryFile_data();
    void installsEveryFile();
    void iconsHaveTheirSizes();
    void compilerLinkIsNotInstalled();
    void validatorsAcceptDesktopData();
    void desktopEntryLaunchesTheProgramForSources();
    void metainfoPointsAtTheInstalledFiles();
    void packageHoldsTheInstalledFiles();
    void packageFields_data();
    void packageFields();
    void lintianFindsNoErrors();

private:
    QString installed(const QString &relative) const;
    QString packageField(const QString &field) const;

    QString m_buildDir;
    // Both folders are deleted with their contents when the test object goes.
    QTemporaryDir m_installRoot;
    QTemporaryDir m_packageDir;
    QString m_prefix = QStringLiteral("/usr/local");
    QString m_deb;
    // Absolute paths as the package would unpack them, without the leading dot of the listing.
    // Folders are among them and end in a slash.
    QStringList m_debFiles;
};

QString TestPackaging::installed(const QString &relative) const
{
    // With a staging root of /tmp/r, "bin/korvane" becomes /tmp/r/usr/local/bin/korvane. The
    // argument must not start with a slash.
    return m_installRoot.path() + m_prefix + QLatin1Char('/') + relative;
}

QString TestPackaging::packageField(const QString &field) const
{
    // A failed call gives an empty string, which none of the patterns in packageFields_data
    // accepts, so it shows up as a failed row.
    const Run r = run(QStringLiteral("dpkg-deb"), {QStringLiteral("--field"), m_deb, field});
    return r.exitCode == 0 ? r.output.trimmed() : QString();
}

void TestPackaging::initTestCase()
{
    m_buildDir = qEnvironmentVariable("KORVANE_BUILD_DIR");
    QVERIFY2(QFileInfo::exists(m_buildDir + QStringLiteral("/CPackConfig.cmake")),
             "KORVANE_BUILD_DIR names no configured build folder");
    QVERIFY(m_installRoot.isValid());
    QVERIFY(m_packageDir.isValid());

    // As `make install DESTDIR=...` does it.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // CMake puts DESTDIR in front of the prefix, so the files land in the temporary folder while
    // the install still works with /usr/local. The variable is set for this one run; cpack below
    // gets the plain environment.
    env.insert(QStringLiteral("DESTDIR"), m_installRoot.path());
    const Run install = run(QStringLiteral("cmake"),
                            {QStringLiteral("--install"), m_buildDir, QStringLiteral("--prefix"), m_prefix}, env);
    QVERIFY2(install.exitCode == 0, qPrintable(install.output));

    // As `make deb` does it, into a folder of the test's own.
    const Run cpack =
        run(QStringLiteral("cpack"),
            {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
             m_buildDir + QStringLiteral("/CPackConfig.cmake"), QStringLiteral("-B"), m_packageDir.path()});
    QVERIFY2(cpack.exitCode == 0, qPrintable(cpack.output));
    // The underscore must follow the name directly, so a file like korvane-extra_1.0.deb would not
    // count. Exactly one match is required before first() is used.
    const QStringList debs = QDir(m_packageDir.path()).entryList({QStringLiteral("korvane_*.deb")}, QDir::Files);
    QVERIFY2(debs.size() == 1, qPrintable(debs.join(QLatin1Char(' ')) + cpack.output));
    m_deb = m_packageDir.filePath(debs.first());

    const Run contents = run(QStringLiteral("dpkg-deb"), {QStringLiteral("--contents"), m_deb});
    QVERIFY2(contents.exitCode == 0, qPrintable(contents.output));
    // "-rwxr-xr-x root/root 12345 2026-12-15 09:30 ./usr/bin/korvane"
    const QRegularExpression entry(QStringLiteral("^(\\S+)\\s+(\\S+)\\s+\\d+\\s+\\S+\\s+\\S+\\s+\\.(/\\S*)"));
    for (const QString &line : contents.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = entry.match(line);
        // Both output channels are merged, so a warning from dpkg-deb also fails here instead of
        // passing as a file.
        QVERIFY2(m.hasMatch(), qPrintable(line));
        // For the sample line above this is "/usr/bin/korvane". The capture stops at a blank, so a
        // link listed as "path -> target" gives its own path.
        m_debFiles << m.captured(3);
    }
}

void TestPackaging::installsEveryFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("executable");

    // Paths are relative to the prefix, because the test passes them through installed().
    QTest::newRow("program") << QStringLiteral("bin/korvane") << true;
    QTest::newRow("checker") << QStringLiteral("bin/korvane-check") << true;
    QTest::newRow("run helper") << QStringLiteral("libexec/korvane/korvane-run") << true;
    QTest::newRow("debug terminal helper") << QStringLiteral("libexec/korvane/korvane-tty") << true;
    QTest::newRow("process guard") << QStringLiteral("libexec/korvane/korvane-guard") << true;
    QTest::newRow("explanations for learners") << QStringLiteral("share/korvane/explanations.txt") << false;
    // Those in other languages, as many as the source has.
    const QDir data(qEnvironmentVariable("KORVANE_SOURCE_DIR") + QStringLiteral("/data"));
    // The pattern needs a part between two dots: explanations.de.txt matches, while
    // explanations.txt does not and has its own row above.
    for (const QString &name : data.entryList({QStringLiteral("explanations.*.txt")}, QDir::Files))
        QTest::newRow(qPrintable(name)) << QStringLiteral("share/korvane/") + name << false;
    QTest::newRow("help summaries") << QStringLiteral("share/korvane/help.txt") << false;
    QTest::newRow("code templates") << QStringLiteral("share/korvane/templates.txt") << false;
    QTest::newRow("desktop entry") << QStringLiteral("share/applications/%1.desktop").arg(kAppId) << false;
    QTest::newRow("metainfo") << QStringLiteral("share/metainfo/%1.metainfo.xml").arg(kAppId) << false;
    QTest::newRow("scalable icon") << QStringLiteral("share/icons/hicolor/scalable/apps/korvane.svg") << false;
    for (int size : kIconSizes) {
        QTest::newRow(qPrintable(QStringLiteral("icon %1").arg(size)))
            << QStringLiteral("share/icons/hicolor/%1x%1/apps/korvane.png").arg(size) << false;
    }
    QTest::newRow("manual page") << QStringLiteral("share/man/man1/korvane.1.gz") << false;
    QTest::newRow("copyright") << QStringLiteral("share/doc/korvane/copyright") << false;
    QTest::newRow("changelog") << QStringLiteral("share/doc/korvane/changelog.gz") << false;
}

void TestPackaging::installsEveryFile()
{
    QFETCH(QString, path);
    QFETCH(bool, executable);

    const QFileInfo info(installed(path));
    QVERIFY2(info.isFile() && info.size() > 0, qPrintable(info.filePath()));
    // Compared both ways: a data file with the execute bit fails just like a program without it.
    QCOMPARE(info.isExecutable(), executable);
    // Installed files belong to whoever ran the install, so other users need the read bit to use
    // them.
    QVERIFY(info.permissions() & QFileDevice::ReadOther);
}

void TestPackaging::iconsHaveTheirSizes()
{
    for (int size : kIconSizes) {
        const QString path = installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/korvane.png").arg(size));
        // The image is null when the file is missing or cannot be decoded. The size check after it
        // catches a picture put in the wrong folder, say 48 pixels under 64x64.
        const QImage image(path);
        QVERIFY2(!image.isNull(), qPrintable(path));
        QCOMPARE(image.size(), QSize(size, size));
        QVERIFY2(image.hasAlphaChannel(), qPrintable(path));
    }
}

// The build tree links lib/rtl/fpc to the compiler; an installed program
// finds fpc on PATH, so the link must stay behind.
void TestPackaging::compilerLinkIsNotInstalled()
{
    // The walk starts at the staging root, so files outside the prefix are seen too. System makes
    // Qt list links whose target does not exist; without it a dangling fpc link would go
    // unnoticed.
    QDirIterator it(m_installRoot.path(), QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QVERIFY2(it.fileName() != QLatin1String("fpc") && !path.contains(QLatin1String("/lib/rtl")), qPrintable(path));
    }
    for (const QString &path : std::as_const(m_debFiles))
        QVERIFY2(!path.contains(QLatin1String("/rtl")) && !path.endsWith(QLatin1String("/fpc")), qPrintable(path));
}

void TestPackaging::validatorsAcceptDesktopData()
{
    // Empty output is demanded as well as exit code 0, so a mere warning fails too.
    const Run desktop = run(QStringLiteral("desktop-file-validate"),
                            {installed(QStringLiteral("share/applications/%1.desktop").arg(kAppId))});
    QVERIFY2(desktop.exitCode == 0 && desktop.output.trimmed().isEmpty(), qPrintable(desktop.output));

    // With --no-net the addresses in the file are not contacted, so the result does not depend on
    // a connection. Here the exit code alone decides.
    const Run metainfo =
        run(QStringLiteral("appstreamcli"), {QStringLiteral("validate"), QStringLiteral("--no-net"),
                                             installed(QStringLiteral("share/metainfo/%1.metainfo.xml").arg(kAppId))});
    QVERIFY2(metainfo.exitCode == 0, qPrintable(metainfo.output));
}

void TestPackaging::desktopEntryLaunchesTheProgramForSources()
{
    const QHash<QString, QString> entry =
        desktopEntry(installed(QStringLiteral("share/applications/%1.desktop").arg(kAppId)));
    QCOMPARE(entry.value(QStringLiteral("Name")), QStringLiteral("Korvane"));
    // %F stands for a list of files, so several chosen sources go to one start of the program.
    QCOMPARE(entry.value(QStringLiteral("Exec")), QStringLiteral("korvane %F"));
    QCOMPARE(entry.value(QStringLiteral("Terminal")), QStringLiteral("false"));
    QVERIFY(!entry.value(QStringLiteral("Comment")).isEmpty());

    // The icon name must resolve to the installed icons.
    const QString icon = entry.value(QStringLiteral("Icon"));
    // Icon holds a theme name without folder or extension, so it is put into the path here.
    QVERIFY(QFileInfo::exists(installed(QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg").arg(icon))));

    const QStringList categories = splitList(entry.value(QStringLiteral("Categories")));
    QVERIFY(categories.contains(QStringLiteral("Development")));
    QVERIFY(categories.contains(QStringLiteral("IDE")));

    const QStringList types = splitList(entry.value(QStringLiteral("MimeType")));
    for (const char *type : {"text/x-pascal", "text/x-csrc", "text/x-chdr", "text/x-c++src", "text/x-c++hdr",
                             "application/sql", "text/x-sql"})
        QVERIFY2(types.contains(QLatin1String(type)), type);
}

void TestPackaging::metainfoPointsAtTheInstalledFiles()
{
    const QMultiHash<QString, QString> info =
        metainfoTexts(installed(QStringLiteral("share/metainfo/%1.metainfo.xml").arg(kAppId)));
    QVERIFY2(!info.isEmpty(), "metainfo does not parse");
    QCOMPARE(info.value(QStringLiteral("id")), kAppId);
    QCOMPARE(info.value(QStringLiteral("launchable")), kAppId + QStringLiteral(".desktop"));
    QVERIFY(
        QFileInfo::exists(installed(QStringLiteral("share/applications/") + info.value(QStringLiteral("launchable")))));
    // values() returns every binary element, so a second one would fail the comparison.
    QCOMPARE(info.values(QStringLiteral("binary")), QStringList{QStringLiteral("korvane")});
    QVERIFY(QFileInfo::exists(installed(QStringLiteral("bin/korvane"))));
    // Presence is tested, not text, because this element may be empty.
    QVERIFY(info.contains(QStringLiteral("content_rating")));
    QVERIFY(!info.value(QStringLiteral("project_license")).isEmpty());
    QVERIFY(!info.value(QStringLiteral("metadata_license")).isEmpty());
}

// The package is the same install under /usr.
void TestPackaging::packageHoldsTheInstalledFiles()
{
    QStringList expected;
    QDirIterator it(m_installRoot.path() + m_prefix, QDir::Files, QDirIterator::Subdirectories);
    // Swaps staging root and prefix for /usr: /tmp/r/usr/local/bin/korvane becomes
    // /usr/bin/korvane.
    while (it.hasNext())
        expected << QStringLiteral("/usr") + it.next().mid(m_installRoot.path().size() + m_prefix.size());
    // Keeps the loop below from passing on an empty list. The comparison goes one way: extra files
    // in the package are not reported.
    QVERIFY(expected.contains(QStringLiteral("/usr/bin/korvane")));
    for (const QString &path : std::as_const(expected))
        QVERIFY2(m_debFiles.contains(path), qPrintable(path));
}

void TestPackaging::packageFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("pattern");

    QTest::newRow("name") << QStringLiteral("Package") << QStringLiteral("^korvane$");
    QTest::newRow("section") << QStringLiteral("Section") << QStringLiteral("^devel$");
    QTest::newRow("maintainer") << QStringLiteral("Maintainer") << QStringLiteral("^[^<]+ <[^@>]+@[^>]+>$");
    // Asks for a summary line and at least two further lines, each indented by one blank as in a
    // control file.
    QTest::newRow("long description") << QStringLiteral("Description") << QStringLiteral("^\\S.*\\n \\S.*\\n \\S");
    // The compiler and the terminal are run as programs; the libraries
    // come from dpkg-shlibdeps.
    QTest::newRow("compiler") << QStringLiteral("Depends") << QStringLiteral("(^|, )fp-compiler(,|$)");
    QTest::newRow("terminal") << QStringLiteral("Depends")
                              << QStringLiteral("(^|, )xterm \\| x-terminal-emulator(,|$)");
    QTest::newRow("unit reader") << QStringLiteral("Recommends") << QStringLiteral("(^|, )fp-utils(,|$)");
    QTest::newRow("debugger") << QStringLiteral("Recommends") << QStringLiteral("(^|, )gdb(,|$)");
    QTest::newRow("documentation") << QStringLiteral("Recommends") << QStringLiteral("(^|, )fp-docs-3.2.2(,|$)");
    // The opening bracket demands a minimum version, as dpkg-shlibdeps writes it. The rows for
    // programs above want a comma or the end right after the name, so fp-compiler-3.2.2 would not
    // satisfy fp-compiler.
    QTest::newRow("Qt widgets") << QStringLiteral("Depends") << QStringLiteral("(^|, )libqt6widgets6 \\(>= ");
    QTest::newRow("Qt printing") << QStringLiteral("Depends") << QStringLiteral("(^|, )libqt6printsupport6 \\(>= ");
    QTest::newRow("QScintilla") << QStringLiteral("Depends") << QStringLiteral("(^|, )libqscintilla2-qt6-\\d+ \\(>= ");
}

void TestPackaging::packageFields()
{
    QFETCH(QString, field);
    QFETCH(QString, pattern);

    const QString value = packageField(field);
    // The match is a search, so the patterns carry their own anchors. Without the multiline option
    // ^ and $ refer to the whole value, not to each line of the description.
    QVERIFY2(QRegularExpression(pattern).match(value).hasMatch(), qPrintable(field + QStringLiteral(": ") + value));
}

void TestPackaging::lintianFindsNoErrors()
{
    // Only error tags make lintian itself fail; warnings are tolerated.
    const Run lintian = run(QStringLiteral("lintian"), {QStringLiteral("--fail-on"), QStringLiteral("error"), m_deb});
    const QStringList errors =
        lintian.output.split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("^E: ")));
    // The exit code also covers a lintian that could not start, which leaves no "E: " lines to
    // find.
    QVERIFY2(lintian.exitCode == 0 && errors.isEmpty(), qPrintable(lintian.output));
}

// No display is needed: QImage works without a GUI application object.
QTEST_GUILESS_MAIN(TestPackaging)
#include "test_packaging.moc"
