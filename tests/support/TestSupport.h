#pragma once

#include <QByteArray>
#include <QString>

// Folders of the build and source trees, handed to the tests by ctest.
QString buildDir();
QString sourceDir();

// A file's bytes (empty when it cannot be read), and writing bytes to one
// (its folder made first).
QByteArray readFileBytes(const QString &path);
bool writeFileBytes(const QString &path, const QByteArray &bytes);
