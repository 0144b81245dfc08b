/*
 * Closes the held descriptor before taking another; moving one off 0..2 duplicates it first, so a
 * failure keeps the original.
 */
#include "process/UniqueFd.h"

#include "process/OsError.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

void UniqueFd::reset(int fd)
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = fd;
}

void UniqueFd::moveAboveStdio()
{
    if (m_fd < 0 || m_fd > 2)
        return;
    const int moved = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 3);
    if (moved < 0)
        throw OsError(errno);
    reset(moved);
}
