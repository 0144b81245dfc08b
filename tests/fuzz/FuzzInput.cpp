/*
 * Writes the fuzzer's bytes to a memory file on the first file() call and answers its path, which
 * holds while the object lives.
 */
#include "FuzzInput.h"

#include <sys/mman.h>
#include <unistd.h>

FuzzInput::~FuzzInput()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QString FuzzInput::file()
{
    if (m_fd < 0) {
        m_fd = ::memfd_create("fuzz-input", MFD_CLOEXEC);
        if (m_fd < 0 || ::write(m_fd, m_bytes.constData(), size_t(m_bytes.size())) != m_bytes.size())
            return {};
    }
    return QStringLiteral("/proc/self/fd/%1").arg(m_fd);
}
