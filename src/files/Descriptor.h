#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <utility>

// A file descriptor, closed when it goes out of scope, with the whole-buffer
// reads and writes and the sync the safe writers need. A call that fails
// answers false with errno set.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor();
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    Descriptor(Descriptor &&other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Descriptor &operator=(Descriptor &&other) noexcept;

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    // Closes now (close() reports errors where they matter).
    bool close();

    // Writes all of data at offset, a megabyte at a time; a short write goes
    // on until the system says why it cannot. afterPiece, when set, runs
    // after each piece.
    bool writeAllAt(const char *data, qint64 size, qint64 offset, const std::function<void()> &afterPiece = {}) const;
    // Reads size bytes from offset; a file that ends before is an error (EIO).
    bool readAllAt(char *data, qint64 size, qint64 offset) const;
    bool sync() const;

private:
    int m_fd;
};

// The system's reason for an error code: a phrase without a final full stop.
QString systemReason(int code);
