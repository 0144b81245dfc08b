#pragma once

#include <QString>

// Stopping running copies of a built program.

// Upper-cases ASCII a..z, then trims characters of code 32 or less at both ends.
QString normalizeExeName(const QString &text);

// Stops every process of the calling user whose executable is the file at
// exePath (resolved path equality, also when the file was rebuilt since).
// Answers the number of matching processes found in one pass.
int killProcessByName(const QString &exePath);

// The callers' stop loop: killProcessByName, sleep 10 ms, repeated while a
// pass finds a match, for a bounded number of passes.
void stopRunningCopies(const QString &exePath);

// Whether the copies of `target`, built from `source`, may be stopped: only
// for a program built from a source on disk, and never for this program
// itself, so a page named after some other program cannot end its processes.
bool mayStopCopiesOf(const QString &source, const QString &target);
