#pragma once

#include <QByteArray>
#include <QString>

// Folders of the build and source trees, handed to the tests by ctest.
QString BuildDir();
QString SourceDir();

// A file's bytes (empty when it cannot be read), and writing bytes to one
// (its folder made first).
QByteArray ReadFileBytes(const QString &path);
bool WriteFileBytes(const QString &path, const QByteArray &bytes);
