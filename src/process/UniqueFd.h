#pragma once

#include <QtGlobal>

#include <functional>

// Owns one file descriptor and closes it, with the whole-buffer reads and
// writes and the sync the safe writers need. A call that fails answers false
// with errno set.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : m_fd(fd) {}
    UniqueFd(const UniqueFd &) = delete;
    UniqueFd &operator=(const UniqueFd &) = delete;
    UniqueFd(UniqueFd &&other) noexcept : m_fd(other.release()) {}
    UniqueFd &operator=(UniqueFd &&other) noexcept
    {
        reset(other.release());
        return *this;
    }
    ~UniqueFd() { reset(); }

    int get() const { return m_fd; }
    bool isValid() const { return m_fd >= 0; }
    void reset(int fd = -1);
    // Gives the descriptor up without closing it.
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    // Closes now, telling whether the close succeeded (where it matters: a
    // written file's last error may only show here).
    bool close();

    // Keeps the descriptor off 0..2 (close-on-exec): a child's standard
    // streams are rewritten before it execs, and a pipe end sitting there
    // (the caller closed its own stdio) would be lost or leak into the
    // child. Throws OsError when no descriptor is free.
    void moveAboveStdio();

    // Writes all of data at offset, a megabyte at a time; a short write goes
    // on until the system says why it cannot. afterPiece, when set, runs
    // after each piece.
    bool writeAllAt(const char *data, qint64 size, qint64 offset, const std::function<void()> &afterPiece = {}) const;
    // Reads size bytes from offset; a file that ends before is an error (EIO).
    bool readAllAt(char *data, qint64 size, qint64 offset) const;
    bool sync() const;

private:
    int m_fd = -1;
};
