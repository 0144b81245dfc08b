#pragma once

#include <QtGlobal>

#include <cstddef>

#include <sys/types.h>

class ArgVector;
class UniqueFd;

// The exit code of a console program that closed its output but was still
// running when the wait for its end gave up (also: whose exit status
// nobody could collect).
constexpr quint32 kStillActive = 259;

// The most a read of the output asks for: a pipe's whole capacity, as small
// reads cost a system call per few lines.
constexpr std::size_t kConsoleReadSize = 65536;

// Starts a console program with its output on a pipe, and answers its pid.
//
// The program is started from an argument vector (no shell); a program
// name without '/' is looked up in PATH as execvp does. It runs in the
// caller's current folder, in a process group of its own (the group id is
// its pid), with standard input from /dev/null and standard output and
// standard error on one pipe, whose read end (non-blocking, close-on-exec)
// goes to `readEnd`. It gets SIGKILL when the thread that started it ends
// (the GUI thread: when the IDE ends, also by a kill), so it never runs on
// as an orphan. The caller's copy of the write end is closed: the output
// ends when the program and whatever inherited the pipe from it have
// closed it.
//
// The child shares the caller's memory until it execs, as posix_spawn
// does, so nothing of a large IDE is copied, and it blocks the caller only
// until then. Throws OsError (the errno of the failed step) when the pipe
// cannot be made or the program cannot be started (not found, not
// executable, ...); nothing is left running then.
pid_t startConsoleProgram(const ArgVector &args, UniqueFd &readEnd);

// The exit code of a wait status: the exit status, 128 plus the signal
// number for a program that a signal ended, else kStillActive.
quint32 consoleExitCode(int status);
