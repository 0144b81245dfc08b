/*
 * Wraps the system's file calls so that one object owns each descriptor and short or interrupted
 * calls are carried on. Reads and writes take explicit offsets and leave the descriptor's own
 * position alone. On failure errno holds the reason, which systemReason puts into words.
 */
#include "files/Descriptor.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {
constexpr qint64 kPiece = qint64(1) << 20;
}

Descriptor::~Descriptor()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

Descriptor &Descriptor::operator=(Descriptor &&other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        // Emptying the other object keeps its destructor from closing the same descriptor.
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

bool Descriptor::close()
{
    // Given up before closing, even if that fails: the destructor must not close a number the
    // system may have handed out again.
    const int fd = std::exchange(m_fd, -1);
    return ::close(fd) == 0;
}

bool Descriptor::writeAllAt(const char *data, qint64 size, qint64 offset, const std::function<void()> &afterPiece) const
{
    while (size > 0) {
        const ssize_t n = ::pwrite(m_fd, data, size_t(std::min(size, kPiece)), off_t(offset));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            // A write of 0 bytes sets no errno, so a reason is supplied for the caller.
            errno = ENOSPC;
            return false;
        }
        // Moves on by what was written, which may be less than the piece asked for.
        data += n;
        size -= n;
        offset += n;
        if (afterPiece)
            afterPiece();
    }
    return true;
}

bool Descriptor::readAllAt(char *data, qint64 size, qint64 offset) const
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

bool Descriptor::sync() const
{
    while (::fsync(m_fd) != 0)
        if (errno != EINTR)
            return false;
    return true;
}

QString systemReason(int code) { return QString::fromLocal8Bit(std::strerror(code)); }
