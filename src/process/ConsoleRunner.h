#pragma once

#include "process/ConsoleSpawn.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

class OutputLines;

// Runs a console program without a window and captures what it prints,
// blocking the caller until it ends (ConsoleProcess does the same without
// blocking).
//
// The program is started from an argument vector (no shell: `arguments`
// reach it one by one, spaces and quotes included); a program name without
// '/' is looked up in PATH. It runs in the caller's current folder, in a
// process group of its own, with standard input from /dev/null and standard
// output and standard error on one pipe. It gets SIGKILL when the thread
// that started it ends (the GUI thread: when the IDE ends, also by a kill),
// so it never runs on as an orphan; processes it started in turn lose their
// output pipe with it and end at their next write.
//
// Its output is read in reads of at most 64 KiB (what a pipe holds, so a
// program that prints fast is read at the pipe's speed) and turned into
// entries appended to `output` (see ConsoleLines for the line rules). Reading goes on
// until every holder of the pipe has closed it, also programs that the child
// started and that inherited it. Then the runner waits at most 5000 ms for
// the program's end, makes the final flush (always: output ending in a line
// break leaves one empty entry, no output at all gives one) and appends
//   "Debug: (readcount = N), ExecTime = T ms"
// N counts the reads that delivered bytes (the one that reports the end of
// the output delivers none); T runs on the monotonic clock from before
// the pipe was made to after the final flush, three decimals, the user's
// decimal separator. Without a monotonic clock the line is
// "Debug: (readcount = N)". With a null `output` the bytes are read and
// dropped and nothing is written anywhere.
//
// Answers the exit code: the program's exit status when it exited, 128 plus
// the signal number when a signal ended it (a stopped run gives 137, i.e.
// 128 + SIGKILL), kStillActive (259) when it was still running after the
// 5000 ms wait (also, should anything else in the process have collected
// the child's exit status, as no status is known then). Such a program is
// not stopped; it is reaped in the
// background once it ends, so no zombie stays. A non-zero code raises
// nothing.
//
// Hooks, both called on the caller's thread (optional):
// - onLines: after entries were appended or the last one rewritten, about
//   every 50 ms while the run goes on (so new lines show within ~50 ms), and
//   once at the end after the diagnostic line; only when `output` is given.
//   The caller mirrors the list (its last entry may have been rewritten) and
//   may process pending events, user input excluded: the list must not
//   change under the runner.
// - shouldStop: polled about every 50 ms during the whole run, the final
//   wait included. When it answers true the program's whole process group
//   and every process below it (also one that left the group) are killed
//   with SIGKILL; the runner waits for them to be gone (at most 500 ms),
//   reading ends, and the run finishes as usual with the code the kill gave.
//
// Throws OsError (errno and its text) when the pipe cannot be made or the
// program cannot be started (not found, not executable, ...); the list is
// then unchanged.
quint32 runConsoleApp(const QString &program, const QStringList &arguments, OutputLines *output,
                      const std::function<void()> &onLines = {}, const std::function<bool()> &shouldStop = {});
