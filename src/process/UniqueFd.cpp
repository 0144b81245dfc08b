/*
 * Closes, moves, reads, writes and syncs one owned descriptor. The transfers give pread and pwrite
 * explicit offsets, so the file position plays no part, and they go on after partial results and
 * EINTR.
 */
#include "process/UniqueFd.h"

#include "desktop/Errors.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace {
constexpr qint64 kPiece = qint64(1) << 20;
}

void UniqueFd::reset(int fd)
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = fd;
}

bool UniqueFd::close()
{
    // The member is emptied before the system call, so the destructor does not close the same
    // number again, even when this close fails.
    const int fd = std::exchange(m_fd, -1);
    return ::close(fd) == 0;
}

void UniqueFd::moveAboveStdio()
{
    if (m_fd < 0 || m_fd > 2)
        return;
    // Takes the lowest free number from 3 up; reset() then closes the old descriptor.
    const int moved = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 3);
    if (moved < 0)
        throw OsError(errno);
    reset(moved);
}

bool UniqueFd::writeAllAt(const char *data, qint64 size, qint64 offset, const std::function<void()> &afterPiece) const
{
    while (size > 0) {
        const ssize_t n = ::pwrite(m_fd, data, size_t(std::min(size, kPiece)), off_t(offset));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            // A zero return sets no errno, so one is supplied for the caller.
            errno = ENOSPC;
            return false;
        }
        data += n;
        size -= n;
        offset += n;
        if (afterPiece)
            afterPiece();
    }
    return true;
}

bool UniqueFd::readAllAt(char *data, qint64 size, qint64 offset) const
{
    qint64 done = 0;
    while (done < size) {
        const ssize_t n =
            ::pread(m_fd, data + done, size_t(std::min<qint64>(size - done, qint64(1) << 30)), off_t(offset + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            errno = EIO; // the file shrank under us
            return false;
        }
        done += n;
    }
    return true;
}

bool UniqueFd::sync() const
{
    while (::fsync(m_fd) != 0)
        if (errno != EINTR)
            return false;
    return true;
}
