#pragma once

#include <sys/types.h>

// Takes over a child process whose end nobody waits for any more, and
// collects its exit status once it ends, so it never stays a zombie.
// Installs no SIGCHLD handler: each adopted child gets a small detached
// thread blocked in waitpid() on that one pid.
// With ReleaseGroup, the guard forgets the child's process group once the
// child is reaped (see GroupGuard).
enum class ReapDone { Nothing, ReleaseGroup };
void reapInBackground(pid_t pid, ReapDone done = ReapDone::Nothing);
