#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QProcess;

// The line of a file that holds a marker comment (from 1; -1: none).
int lineOfMarker(const QString &file, const QByteArray &marker);

// Folders of the build and source trees, handed to the tests by ctest.
QString buildDir();
QString sourceDir();

// A file's bytes (empty when it cannot be read), and writing bytes to one
// (its folder made first).
QByteArray readFileBytes(const QString &path);
bool writeFileBytes(const QString &path, const QByteArray &bytes);

// A program folder with the Free Pascal compiler at lib/rtl/fpc: the
// build's own, else one made in spareFolder with a link to fpc on PATH.
// Empty when there is no compiler.
QString compilerFolder(const QString &spareFolder);

// Text in UTF-16, little- or big-endian, with its byte-order mark.
QByteArray utf16(const QString &text, bool bigEndian);

// The live korvane-run processes (what Run starts in a terminal, waiting
// for Enter once the program ends) that run `program`; stopping one closes
// its terminal.
QList<qint64> runHelpersOf(const QString &program);

// Whether a process sleeps in a read of its standard input, as a program
// waiting for Enter does: a sure sign that it got that far.
bool waitsForInput(qint64 pid);

// True while a process runs (a zombie waiting to be collected does not).
bool processAlive(qint64 pid);

// Installs the build under /usr/local into destDir, as `make install
// DESTDIR=destDir` does, and answers the installed program's path (empty,
// with the installer's output on standard error, when that failed).
QString stageInstall(const QString &destDir);

// Runs xdotool to its end; answers its output, or nothing when it failed
// (a search that finds nothing within the time fails too).
std::optional<QByteArray> xdotool(const QStringList &args);
// The first shown window of a process whose title matches the pattern.
QString windowOf(qint64 pid, const QString &titlePattern);
// Starts the built program (or `exe`) on the X display as a user would,
// with its home, settings and state below `folder` (home, config, state)
// and `pathFirst` ahead of the PATH when given; answers its main window
// (empty when it never showed).
QString startKorvaneOnDisplay(QProcess &process, const QString &folder, const QStringList &args,
                              const QString &exe = QString(), const QString &pathFirst = QString());
// Gives a window the keyboard focus (there is no window manager to do it)
// and types a key combination into it.
bool pressKeys(const QString &window, const QString &keys);
// Gives a window the keyboard focus and types a text into it.
bool typeText(const QString &window, const QString &text);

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
