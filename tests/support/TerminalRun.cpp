/*
 * Opens a pseudo terminal, spawns the program on its slave side and keeps the master side for the
 * test. The constructor reports failure only through started(); screen() and type() then use the
 * master, and ended() reaps the child without blocking. Whether it was reaped decides what the
 * destructor still has to do.
 */
#include "TerminalRun.h"

#include "process/ArgVector.h"

#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

extern char **environ;

TerminalRun::TerminalRun(const QString &program, const QStringList &arguments, unsigned short rows,
                         unsigned short columns)
{
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0)
        return;
    winsize size{rows, columns, 0, 0};
    ::ioctl(m_master, TIOCSWINSZ, &size);
    // Copied at once, since ptsname() returns a static buffer.
    const QByteArray slave = ::ptsname(m_master);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child is in its new session before this open runs, so without O_NOCTTY the terminal
    // becomes its controlling one.
    posix_spawn_file_actions_addopen(&actions, 0, slave.constData(), O_RDWR, 0);
    posix_spawn_file_actions_adddup2(&actions, 0, 1);
    posix_spawn_file_actions_adddup2(&actions, 0, 2);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
    const ArgVector args(program, arguments);
    if (::posix_spawn(&m_pid, args.program(), &actions, &attr, args.argv(), environ) != 0)
        m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
}

TerminalRun::~TerminalRun()
{
    // After reaping, the pid may belong to another process and must not be killed.
    if (m_pid > 0 && !m_reaped) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
    if (m_master >= 0)
        ::close(m_master);
}

const QByteArray &TerminalRun::screen()
{
    pollfd p{m_master, POLLIN, 0};
    char buffer[4096];
    // The zero timeout takes only what is already there.
    while (::poll(&p, 1, 0) > 0 && (p.revents & POLLIN)) {
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n <= 0)
            break;
        m_screen.append(buffer, n);
    }
    return m_screen;
}

bool TerminalRun::type(const QByteArray &keys)
{
    return ::write(m_master, keys.constData(), keys.size()) == keys.size();
}

bool TerminalRun::ended()
{
    if (!m_reaped && m_pid > 0 && ::waitpid(m_pid, &m_status, WNOHANG) == m_pid)
        m_reaped = true;
    return m_reaped;
}
