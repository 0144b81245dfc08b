#include "process/ProgramLauncher.h"

#include "platform/ProcessWindow.h"
#include "process/ArgVector.h"
#include "process/ChildReaper.h"

#include <QCoreApplication>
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

QString terminalEmulatorPath()
{
    for (const QString &name : {QStringLiteral("x-terminal-emulator"), QStringLiteral("xterm")}) {
        const QString found = QStandardPaths::findExecutable(name);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

QString helperProgramPath(const QString &name)
{
    const QString folder = QCoreApplication::applicationDirPath();
    for (const QString &candidate :
         {folder + QLatin1Char('/') + name, folder + QStringLiteral("/../libexec/korvane/") + name}) {
        if (isExecutableFile(candidate))
            return QDir::cleanPath(candidate);
    }
    return {};
}

QString runHelperPath() { return helperProgramPath(QStringLiteral("korvane-run")); }

bool executeAndFindWindow(const QString &program, const QString &workingDir, qint64 *pid, ProgramWindow *shown)
{
    const QString absolute = QFileInfo(program).absoluteFilePath();
    if (!isExecutableFile(absolute))
        return false;
    const QString terminal = terminalEmulatorPath();
    const QString helper = terminal.isEmpty() ? QString() : runHelperPath();
    const ProgramWindow how = terminal.isEmpty() ? ProgramWindow::NoTerminal
                              : helper.isEmpty() ? ProgramWindow::NoHelper
                                                 : ProgramWindow::Terminal;
    const QString title = QFileInfo(absolute).fileName();
    const ArgVector args =
        how == ProgramWindow::Terminal
            ? ArgVector(terminal, {QStringLiteral("-T"), title, QStringLiteral("-e"), helper, absolute})
            : ArgVector(absolute, {});
    pid_t started = -1;
    if (!spawnDetached(args, QFile::encodeName(workingDir), &started))
        return false;
    reapInBackground(started);
    if (pid)
        *pid = started;
    if (shown)
        *shown = how;
    raiseWindowOfProcess(started, kWindowWaitMs);
    return true;
}
