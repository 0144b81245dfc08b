#pragma once

#include <QString>

// Stopping running copies of a built program. A copy is a process of the
// calling user whose executable is the given file (resolved path equality,
// also when the file was rebuilt since).

// How long a copy asked to end (SIGTERM) gets before it is killed
// (SIGKILL): enough for a program to end on the signal, short enough not to
// be waited for.
constexpr int kStopGraceMs = 300;
// The pause between two looks at the copies, and the bound on the SIGKILL
// passes (a copy stuck in the kernel survives them all).
constexpr int kStopPauseMs = 10;
constexpr int kStopPasses = 100;

// Kills every copy of exePath (SIGKILL); answers the number of copies found
// in one pass.
int killProcessByName(const QString &exePath);
// Asks every copy of exePath to end (SIGTERM); answers the number found.
int terminateProcessByName(const QString &exePath);
// The number of copies of exePath running now; nothing is sent.
int countProcessesByName(const QString &exePath);

// The callers' stop, blocking: SIGTERM to every copy, up to graceMs for them
// to end (looked at every 10 ms), then SIGKILL repeated 10 ms apart while a
// pass finds one, for a bounded number of passes. A copy that ends on
// SIGTERM costs no wait; only one that ignores it holds the caller for the
// grace. CopyStopper does the same without blocking.
void stopRunningCopies(const QString &exePath, int graceMs = kStopGraceMs);

// Whether the copies of `target`, built from `source`, may be stopped: only
// for a program built from a source on disk, and never for this program
// itself, so a page named after some other program cannot end its processes.
bool mayStopCopiesOf(const QString &source, const QString &target);
