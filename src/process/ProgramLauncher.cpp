#include "process/ProgramLauncher.h"

#include "platform/ProcessWindow.h"
#include "process/ArgVector.h"
#include "process/ChildReaper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#include <csignal>

#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

extern char **environ;

namespace {

constexpr int kWindowWaitMs = 100;

bool isExecutableFile(const QString &path)
{
    const QByteArray bytes = QFile::encodeName(path);
    struct stat st {};
    return ::stat(bytes.constData(), &st) == 0 && S_ISREG(st.st_mode) && ::access(bytes.constData(), X_OK) == 0;
}

// The terminal to show the program in, or empty to start it alone.
QString findTerminal()
{
    for (const QString &name : {QStringLiteral("x-terminal-emulator"), QStringLiteral("xterm")}) {
        const QString found = QStandardPaths::findExecutable(name);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

// Some terminals take what follows -e as a vector (xterm), others as a
// command string they split or hand to a shell. A path of these characters
// reads the same either way; no other path is handed to a terminal.
bool readsTheSameToAShell(const QString &path)
{
    for (const QChar c : path) {
        if (c.unicode() > 127 || c.isLetterOrNumber())
            continue;
        if (!QStringLiteral("/._+,:@%=-").contains(c))
            return false;
    }
    return true;
}

// How the terminal is told to run the program: its absolute path, or
// "./name" when the folder is the working folder and only the folder's name
// is unsafe; empty when neither reads the same to a shell.
QString pathForTerminal(const QString &absolute, const QString &workingDir)
{
    if (readsTheSameToAShell(absolute))
        return absolute;
    const QFileInfo info(absolute);
    const QString relative = QStringLiteral("./") + info.fileName();
    if (!workingDir.isEmpty() && QDir(workingDir).absolutePath() == info.absolutePath()
        && readsTheSameToAShell(relative))
        return relative;
    return {};
}

bool spawnDetached(const ArgVector &args, const QByteArray &workingDir, pid_t *pid)
{
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return false;
    if (posix_spawnattr_init(&attr) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return false;
    }
    sigset_t noSignals;
    sigset_t allSignals;
    sigemptyset(&noSignals);
    sigfillset(&allSignals);
    // A session of its own: the program outlives the workbench's terminal
    // and its signals.
    int rc = posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    if (rc == 0)
        rc = posix_spawnattr_setsigmask(&attr, &noSignals);
    if (rc == 0)
        rc = posix_spawnattr_setsigdefault(&attr, &allSignals);
    if (rc == 0 && !workingDir.isEmpty())
        rc = posix_spawn_file_actions_addchdir_np(&actions, workingDir.constData());
    // A failed chdir or exec in the child comes back as the result.
    if (rc == 0)
        rc = posix_spawn(pid, args.program(), &actions, &attr, args.argv(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0;
}

} // namespace

QString targetProgramPath(const QString &sourceFile)
{
    const QFileInfo info(sourceFile);
    QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > 0)
        name.truncate(dot);
    return QDir(info.absolutePath()).filePath(name);
}

bool executeAndFindWindow(const QString &program, const QString &workingDir, qint64 *pid)
{
    const QString absolute = QFileInfo(program).absoluteFilePath();
    if (!isExecutableFile(absolute))
        return false;
    // A path with characters a shell would act on is started without a
    // terminal rather than risk it running as a command line.
    const QString terminal = findTerminal();
    const QString shown = terminal.isEmpty() ? QString() : pathForTerminal(absolute, workingDir);
    const ArgVector args =
        shown.isEmpty() ? ArgVector(absolute, {}) : ArgVector(terminal, {QStringLiteral("-e"), shown});
    pid_t started = -1;
    if (!spawnDetached(args, QFile::encodeName(workingDir), &started))
        return false;
    reapInBackground(started);
    if (pid)
        *pid = started;
    raiseWindowOfProcess(started, kWindowWaitMs);
    return true;
}
