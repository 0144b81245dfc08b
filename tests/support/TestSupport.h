#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Folders of the build and source trees, handed to the tests by ctest.
QString buildDir();
QString sourceDir();

// A file's bytes (empty when it cannot be read), and writing bytes to one
// (its folder made first).
QByteArray readFileBytes(const QString &path);
bool writeFileBytes(const QString &path, const QByteArray &bytes);

// The live korvane-run processes (what Run starts in a terminal, waiting
// for Enter once the program ends) that run `program`; stopping one closes
// its terminal.
QList<qint64> runHelpersOf(const QString &program);

// Installs the build under /usr/local into destDir, as `make install
// DESTDIR=destDir` does, and answers the installed program's path (empty,
// with the installer's output on standard error, when that failed).
QString stageInstall(const QString &destDir);

// Sets (or, with a null value, removes) an environment variable for the
// lifetime of the object, then puts back what was there.
class EnvironmentOverride {
public:
    EnvironmentOverride(const char *name, const QByteArray &value);
    ~EnvironmentOverride();
    EnvironmentOverride(const EnvironmentOverride &) = delete;
    EnvironmentOverride &operator=(const EnvironmentOverride &) = delete;

private:
    QByteArray m_name;
    QByteArray m_saved;
    bool m_wasSet;
};
