#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The bytes of a file that is read whole (a data or report file), or
// nothing when it cannot be read or holds more than maxBytes: a file far
// larger than such a file can be is not read at all.
std::optional<QByteArray> readSmallFile(const QString &path, qint64 maxBytes);
