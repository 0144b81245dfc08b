#pragma once

#include <QString>

// Stopping running copies of a built program.

// Upper-cases ASCII a..z, then trims characters of code 32 or less at both ends.
QString NormalizeExeName(const QString &text);

// Stops every process of the calling user whose executable is the file at
// exePath (resolved path equality, also when the file was rebuilt since).
// Answers the number of matching processes found in one pass.
int KillProcessByName(const QString &exePath);

// The callers' stop loop: KillProcessByName, sleep 10 ms, repeated while a
// pass finds a match, for a bounded number of passes.
void StopRunningCopies(const QString &exePath);
