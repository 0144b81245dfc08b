#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// A program and its arguments as the null-terminated char* vector that
// exec and posix_spawn take, in the file-name encoding of the system.
// Every argument reaches the program as it is: no shell splits or expands it.
class ArgVector {
public:
    ArgVector(const QString &program, const QStringList &arguments);
    ArgVector(const ArgVector &) = delete;
    ArgVector &operator=(const ArgVector &) = delete;

    const char *program() const { return m_bytes.front().constData(); }
    char *const *argv() const { return const_cast<char *const *>(m_pointers.data()); }

private:
    std::vector<QByteArray> m_bytes;
    std::vector<const char *> m_pointers;
};
