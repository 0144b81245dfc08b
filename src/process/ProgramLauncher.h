#pragma once

#include <QString>
#include <QtGlobal>

// The program the compiler builds from a source file: the source's folder
// and its file name without the last extension (my.prog.pas gives my.prog).
// A name without a dot, or whose only dot leads it, stays as it is: the
// answer is then the source file itself, which the caller should refuse.
QString targetProgramPath(const QString &sourceFile);

// Starts a built program in `workingDir` (empty: the current folder), in a terminal window of its own:
// "x-terminal-emulator -e <program>" when PATH has one, else
// "xterm -e <program>", else the program alone. Argument vectors only (no
// shell); the program gets no arguments. Some terminals read what follows
// -e as a command string, so a terminal only gets a path free of characters
// a shell acts on (spaces, quotes, $, ;, ...); when the folder is the
// working folder it gets "./<name>" instead. A program whose path cannot be
// put so is started alone, without a terminal. It runs in a session of its own,
// is not waited for and is reaped in the background when it ends.
//
// Answers true when the process was created: the program file exists and
// is executable, and the exec succeeded (a failure in the child is reported
// back, so a missing program or folder answers false). `pid` (optional)
// receives the started process id: the terminal's when one is used, else
// the program's; it is left alone on failure.
//
// Then waits at most 100 ms for a top-level X11 window of that process
// (_NET_WM_PID) and raises it; without an X display this step is skipped.
bool executeAndFindWindow(const QString &program, const QString &workingDir, qint64 *pid = nullptr);
