/*
 * Helpers that let tests look at the system from outside: files, processes and X windows.
 * Questions about processes are answered from /proc, so they rest on Linux, while the window
 * helpers go through one xdotool call and pass its failure on as an empty or false answer.
 * startKorvaneOnDisplay() yields the window id that pressKeys() and typeText() take, and both
 * refuse an empty id. The build folder comes from the environment, so stageInstall(),
 * compilerFolder() and startKorvaneOnDisplay() depend on that variable being set.
 */
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QtGlobal>

QString buildDir() { return qEnvironmentVariable("KORVANE_BUILD_DIR"); }
QString sourceDir() { return qEnvironmentVariable("KORVANE_SOURCE_DIR"); }

QByteArray readFileBytes(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads like an empty one. The /proc readers below rely on this
    // when a process ends between being listed and being read.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFileBytes(const QString &path, const QByteArray &bytes)
{
    // Opening for writing creates a file but not its folder. If the folder cannot be made, the
    // open below fails and answers false.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

bool processAlive(qint64 pid)
{
    // QProcess reports 0 as the id of a process that is not running, so that counts as dead.
    if (pid <= 0)
        return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    // The state letter stands two places after the name's closing bracket. The name may itself
    // hold brackets and spaces, hence the last one: in "42 (a b) S 1" the bracket is at 7 and the
    // state at 9.
    const qsizetype close = line.lastIndexOf(')');
    return close > 0 && line.size() > close + 2 && line.at(close + 2) != 'Z';
}

int lineOfMarker(const QString &file, const QByteArray &marker)
{
    const QList<QByteArray> lines = readFileBytes(file).split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        if (lines.at(i).contains(marker))
            return i + 1;
    }
    return -1;
}

std::optional<QByteArray> xdotool(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    // A search with --sync waits for its window, so this limit is what ends one that finds none.
    // After the kill, the second wait collects the process before QProcess is destroyed. An
    // xdotool that cannot start ends here too.
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return std::nullopt;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    return p.readAllStandardOutput();
}

QString windowOf(qint64 pid, const QString &titlePattern)
{
    // --all asks for the process id and the title to match together; without it either would do.
    // The ids come one to a line, and the first is taken.
    const std::optional<QByteArray> out = xdotool(
        {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"), QStringLiteral("--all"),
         QStringLiteral("--pid"), QString::number(pid), QStringLiteral("--name"), titlePattern});
    return out ? QString::fromLatin1(out->trimmed().split('\n').value(0)) : QString();
}

bool pressKeys(const QString &window, const QString &keys)
{
    // The focus must have arrived before the keys go out, or they would land in another window. If
    // focusing fails, && keeps them from being sent.
    return !window.isEmpty() && xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window})
           && xdotool({QStringLiteral("key"), keys});
}

bool typeText(const QString &window, const QString &text)
{
    return !window.isEmpty() && xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window})
           && xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
}

QList<qint64> runHelpersOf(const QString &program)
{
    QList<qint64> pids;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (!isPid)
            continue;
        // Arguments are separated by zero bytes. A process that has gone gives a single empty
        // piece, which the size checks reject.
        const QList<QByteArray> args = readFileBytes(QStringLiteral("/proc/%1/cmdline").arg(pid)).split('\0');
        // A zombie's command line reads empty; a report, an input file and a language may come first.
        int first = 1;
        // Skips options in pairs with their values. For "korvane-run --report r --language de p",
        // first goes 1, 3, 5 and stops at p.
        while (args.size() > first + 2
               && (args.at(first) == "--report" || args.at(first) == "--stdin" || args.at(first) == "--language"))
            first += 2;
        // The command line holds raw bytes, so the program's name is compared in the file system's
        // encoding.
        if (args.size() > first && args.at(0).endsWith("/korvane-run") && args.at(first) == QFile::encodeName(program))
            pids << pid;
    }
    return pids;
}

bool waitsForInput(qint64 pid)
{
    // The system call a sleeping process is in, with its arguments: read (0)
    // from descriptor 0. A process that runs reads "running".
    const QByteArray syscall = readFileBytes(QStringLiteral("/proc/%1/syscall").arg(pid));
    if (syscall.isEmpty()) {
        // Where the system keeps that from processes that are not our
        // descendants (ptrace restrictions), that it sleeps must do.
        const QByteArray stat = readFileBytes(QStringLiteral("/proc/%1/stat").arg(pid));
        const qsizetype nameEnd = stat.lastIndexOf(')');
        return nameEnd > 0 && stat.mid(nameEnd + 2, 1) == "S";
    }
    // A read of standard input begins "0 0x0", while "running" is a single word and fails the size
    // check.
    const QList<QByteArray> call = syscall.simplified().split(' ');
    return call.size() > 1 && call.at(0) == "0" && call.at(1) == "0x0";
}

QString stageInstall(const QString &destDir)
{
    QProcess install;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // cmake puts DESTDIR in front of the prefix, so the program lands below destDir although the
    // prefix stays /usr/local.
    env.insert(QStringLiteral("DESTDIR"), destDir);
    install.setProcessEnvironment(env);
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(QStringLiteral("cmake"),
                  {QStringLiteral("--install"), buildDir(), QStringLiteral("--prefix"), QStringLiteral("/usr/local")});
    const bool done = install.waitForFinished(120000);
    const QString program = destDir + QStringLiteral("/usr/local/bin/korvane");
    if (!done || install.exitStatus() != QProcess::NormalExit || install.exitCode() != 0
        || !QFileInfo(program).isExecutable()) {
        qWarning("install failed: %s", install.readAll().constData());
        return QString();
    }
    return program;
}

// The old value is saved before the body changes it. m_wasSet keeps a variable that was set but
// empty apart from one that was not set, so each is restored as it was.
EnvironmentOverride::EnvironmentOverride(const char *name, const QByteArray &value)
    : m_name(name), m_saved(qgetenv(name)), m_wasSet(qEnvironmentVariableIsSet(name))
{
    // Null removes the variable; an empty value that is not null sets it to nothing.
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}

EnvironmentOverride::~EnvironmentOverride()
{
    if (m_wasSet)
        qputenv(m_name.constData(), m_saved);
    else
        qunsetenv(m_name.constData());
}

QString compilerFolder(const QString &spareFolder)
{
    // The build links the compiler below its own folder; a test target
    // built alone may not have it yet.
    const QString own = buildDir();
    if (QFileInfo(own + QStringLiteral("/lib/rtl/fpc")).isFile())
        return own;
    const QString fpc = QStandardPaths::findExecutable(QStringLiteral("fpc"));
    if (fpc.isEmpty() || !QDir().mkpath(spareFolder + QStringLiteral("/lib/rtl")))
        return QString();
    const QString link = spareFolder + QStringLiteral("/lib/rtl/fpc");
    // A link from an earlier call with the same folder is reused, as QFile::link() does not
    // replace an existing file.
    return QFileInfo::exists(link) || QFile::link(fpc, link) ? spareFolder : QString();
}

QByteArray utf16(const QString &text, bool bigEndian)
{
    QByteArray b = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    // Goes by UTF-16 units, so a surrogate pair comes out as two units in order. "A" gives FE FF
    // 00 41 big-endian and FF FE 41 00 little-endian.
    for (QChar c : text) {
        const char high = char(c.unicode() >> 8), low = char(c.unicode() & 0xFF);
        b += bigEndian ? high : low;
        b += bigEndian ? low : high;
    }
    return b;
}

QString startKorvaneOnDisplay(QProcess &process, const QString &folder, const QStringList &args, const QString &exe,
                              const QString &pathFirst)
{
    const QString home = folder + QStringLiteral("/home");
    QDir().mkpath(home);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_STATE_HOME"), folder + QStringLiteral("/state"));
    // Overrides a platform inherited from the test, which may itself run offscreen.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    if (!pathFirst.isEmpty())
        env.insert(QStringLiteral("PATH"), pathFirst + QLatin1Char(':') + env.value(QStringLiteral("PATH")));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(home);
    // The program's errors show among the test's own, while its standard output stays readable
    // through `process`.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(exe.isEmpty() ? buildDir() + QStringLiteral("/korvane") : exe, args);
    if (!process.waitForStarted(10000))
        return QString();
    // An empty answer here leaves the process running; ending it is up to the owner of `process`.
    return windowOf(process.processId(), QStringLiteral("^Korvane"));
}
