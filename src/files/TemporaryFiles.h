#pragma once

#include <QByteArray>

// The program's temporary files: a file is written to one beside it, which
// is then renamed over it. Their names,
// ".<file name>.korvane-tmp-<pid>-<start>-<six letters>", carry a fixed
// mark and the stamp of the writing process (see ProcessStamp), so that one
// left by a program that was killed can be told from anything else and
// removed: never a file of a program that still runs, one of another user,
// or one that merely looks alike without the mark.
class TemporaryFiles {
public:
    // Creates a temporary file for the file named base (a name, no folder)
    // in a folder, given as a descriptor, or as AT_FDCWD and a path (empty:
    // the current folder). Mode 0600, created anew (never through a link).
    // Answers the descriptor, or -1 with errno set; name is the path (the
    // folder path and the name).
    static int create(int folderFd, const QByteArray &folderPath, const QByteArray &base, QByteArray &name);

    // Removes the temporary files in a folder whose writer no longer runs.
    // Answers how many went; a folder that cannot be read is left alone.
    static int removeStale(int folderFd);
    static int removeStale(const QByteArray &folderPath);

    // Whether a name (no folder) has the form of a temporary file's; gives
    // the writer's stamp.
    static bool parseName(const QByteArray &name, qint64 &pid, quint64 &start);
};
