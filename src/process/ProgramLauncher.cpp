/*
 * Finds and starts a built program, detached from the IDE. launchProgram checks the file first,
 * then looks for a terminal and the helper, and from these picks one of two argument vectors:
 * terminal, helper and program, or the program alone. spawnDetached turns that vector into a
 * process, and an error from the check or the spawn goes back to the caller as an errno value.
 * Only after a successful spawn is the new process handed to the guard and the reaper, and are the
 * caller's optional results written.
 */
#include "process/ProgramLauncher.h"

#include "process/ArgVector.h"
#include "process/ChildReaper.h"
#include "process/GroupGuard.h"
#include "process/TerminalLocale.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QLocale>
#include <QStandardPaths>
#include <QStringList>

#include <cerrno>
#include <csignal>
#include <vector>

#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// 0 for an executable file, else the errno an exec of it would give.
int executableFileError(const QString &path)
{
    const QByteArray bytes = QFile::encodeName(path);
    struct stat st {};
    if (::stat(bytes.constData(), &st) != 0)
        return errno;
    // A folder usually has its execute bit set and would pass the access check below, so anything
    // but a regular file is refused first. stat follows links, so a link to a program counts as
    // the program.
    if (!S_ISREG(st.st_mode))
        return EACCES;
    return ::access(bytes.constData(), X_OK) == 0 ? 0 : errno;
}

bool isExecutableFile(const QString &path) { return executableFileError(path) == 0; }

// 0 or the error of the failed step.
int spawnDetached(const ArgVector &args, const QByteArray &workingDir, const QProcessEnvironment &env, pid_t *pid)
{
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    int rc = posix_spawn_file_actions_init(&actions);
    if (rc != 0)
        return rc;
    rc = posix_spawnattr_init(&attr);
    // From here two objects need destroying: a failure at this point frees only the first, and
    // every later path runs down to the common cleanup at the end.
    if (rc != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return rc;
    }
    // Blocked and ignored signals survive an exec, so the child gets an empty mask and default
    // handling instead of what the IDE has set.
    sigset_t noSignals;
    sigset_t allSignals;
    sigemptyset(&noSignals);
    sigfillset(&allSignals);
    // A session of its own: the workbench's terminal and its signals do not
    // reach it (the guard ends it with the IDE).
    rc = posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    if (rc == 0)
        rc = posix_spawnattr_setsigmask(&attr, &noSignals);
    if (rc == 0)
        rc = posix_spawnattr_setsigdefault(&attr, &allSignals);
    if (rc == 0 && !workingDir.isEmpty())
        rc = posix_spawn_file_actions_addchdir_np(&actions, workingDir.constData());
    std::vector<QByteArray> variables;
    std::vector<char *> environment;
    for (const QString &variable : env.toStringList())
        variables.push_back(QFile::encodeName(variable));
    // The pointers are taken in a second pass, when the list of strings no longer grows; they
    // point into `variables`, which must live until the spawn returns.
    for (QByteArray &variable : variables)
        environment.push_back(variable.data());
    environment.push_back(nullptr);
    // A failed chdir or exec in the child comes back as the result.
    if (rc == 0)
        rc = posix_spawn(pid, args.program(), &actions, &attr, args.argv(), environment.data());
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    return rc;
}

} // namespace

QString targetProgramPath(const QString &sourceFile)
{
    const QFileInfo info(sourceFile);
    QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // In "a.pas" the dot is at 1 and the name becomes "a"; in ".pas" it is at 0, and cutting there
    // would leave no name at all.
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

int launchProgram(const QString &program, const QString &workingDir, qint64 *pid, ProgramWindow *shown,
                  const QString &reportFile, const QStringList &arguments, const QString &inputFile)
{
    // The child changes to workingDir before the exec, so a relative path would be looked up from
    // the wrong folder.
    const QString absolute = QFileInfo(program).absoluteFilePath();
    // With a terminal, the spawn reports only whether the terminal itself could be started; a
    // missing program has to be noticed here.
    if (const int error = executableFileError(absolute))
        return error;
    const QString terminal = terminalEmulatorPath();
    const QString helper = terminal.isEmpty() ? QString() : runHelperPath();
    const ProgramWindow how = terminal.isEmpty() ? ProgramWindow::NoTerminal
                              : helper.isEmpty() ? ProgramWindow::NoHelper
                                                 : ProgramWindow::Terminal;
    const QString title = QFileInfo(absolute).fileName();
    // Order matters: the terminal's own options end at -e, the helper's options follow its path,
    // and the program with its arguments comes last. Without a helper this list is built but not
    // used.
    QStringList helperArgs{QStringLiteral("-T"), title, QStringLiteral("-e"), helper};
    if (!reportFile.isEmpty())
        helperArgs << QStringLiteral("--report") << reportFile;
    if (!inputFile.isEmpty())
        helperArgs << QStringLiteral("--stdin") << QFileInfo(inputFile).absoluteFilePath();
    // The helper's words follow the window's language (its default locale).
    if (const QString language = QLocale().name().section(QLatin1Char('_'), 0, 0); language != QLatin1String("en")
                                                                                    && language != QLatin1String("C"))
        helperArgs << QStringLiteral("--language") << language;
    helperArgs << absolute << arguments;
    const ArgVector args =
        how == ProgramWindow::Terminal ? ArgVector(terminal, helperArgs) : ArgVector(absolute, arguments);
    pid_t started = -1;
    // The terminal shows UTF-8 whatever the locale (see TerminalLocale).
    const QProcessEnvironment env =
        how == ProgramWindow::Terminal ? terminalEnvironment() : QProcessEnvironment::systemEnvironment();
    if (const int error = spawnDetached(args, QFile::encodeName(workingDir), env, &started))
        return error;
    // Its session is a process group of its own (the terminal's): the
    // guard ends it with the IDE, and with it korvane-run and the program.
    GroupGuard::watch(started);
    // Comes after the guard has the group: once the process is reaped, its id may be given to
    // another one.
    reapInBackground(started, ReapDone::ReleaseGroup);
    if (pid)
        *pid = started;
    if (shown)
        *shown = how;
    return 0;
}
