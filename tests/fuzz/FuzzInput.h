#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// The fuzzer's bytes as the readers meet them: raw, as UTF-8 text, or as a
// file (a memory file reached by its /proc path: no disk, and a regular file
// as the readers require).
class FuzzInput {
public:
    FuzzInput(const uint8_t *data, size_t size) : m_bytes(reinterpret_cast<const char *>(data), qsizetype(size)) {}
    ~FuzzInput();

    const QByteArray &bytes() const { return m_bytes; }
    QString text() const { return QString::fromUtf8(m_bytes); }
    // The bytes as a file's path; empty if no memory file could be made.
    QString file();

private:
    QByteArray m_bytes;
    int m_fd = -1;
};
