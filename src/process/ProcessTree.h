#pragma once

#include <chrono>
#include <vector>

#include <sys/types.h>

// Stopping a started console program with everything it started.

// How long a stop waits at most for the killed processes to be gone.
constexpr std::chrono::milliseconds kTreeKillWait{500};

// Sends SIGKILL at once to the program's process group (its id is the
// program's pid, which stays ours until the program is reaped), to the
// program itself should it have left the group, and to every process below
// it found in /proc (also one that left the group). SIGKILL, not SIGTERM:
// a compiler's helpers may ignore the polite signal, and the user asked for
// the stop now. Answers the processes below it that were signalled: a kill
// takes effect a moment later.
std::vector<pid_t> killProcessTree(pid_t pid);

// True once the process has ended or is a zombie waiting to be reaped.
bool endedOrZombie(pid_t pid);

// Removes the processes that have ended (or are zombies) from the list.
void dropEnded(std::vector<pid_t> &pids);

// A handle on the process that stays with it even when its id is reused
// (readable once the process has ended), where the kernel offers one; -1
// with errno set otherwise.
int openPidFd(pid_t pid);
