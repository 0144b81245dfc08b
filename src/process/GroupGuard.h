#pragma once

#include <QString>

#include <sys/types.h>

// Makes sure no process group the IDE starts outlives it, also when the IDE
// is killed: the IDE's helper korvane-guard, started once, is told of every
// group and ends those still running once the IDE has ended (see
// korvane-guard.cpp). One guard serves the whole IDE process, like the
// kernel's parent-death signal it stands in for: its pipe is this process's
// to write, from the GUI thread, from a reaper thread and from a child
// between fork and exec alike.
namespace GroupGuard {

// Starts the guard (korvane-guard beside the program); false, and groups go
// unguarded, when it cannot be started. Once per process; later calls
// answer whether it runs.
bool start(const QString &helperPath);
// Whether a guard was started by this process.
bool isRunning();

// The group `group` (its leader's pid) runs a program of the IDE's; the
// guard ends it should the IDE end first.
void watch(pid_t group);
// The group has ended, or the IDE has ended it: the guard forgets it.
void release(pid_t group);

// For a child between fork and exec, as the first step after it made its
// process group: tells the guard of the group, so it is guarded before the
// program runs. Async-signal-safe (one write, no allocation); `guardFd` is
// writeEnd() read before the fork.
void watchFromChild(int guardFd);
// The pipe's write end (-1 without a guard); close-on-exec, non-blocking.
int writeEnd();

} // namespace GroupGuard
