// korvane-run PROGRAM [ARGUMENT...]
//
// What the Run command starts in a terminal: runs PROGRAM with the given
// arguments (an argument vector, no shell), then prints how it ended and how
// long it ran and waits for Enter, so that the terminal stays open and the
// program's output can be read. Answers the program's exit code (128 plus
// the signal when a signal ended it).
//
// Plain C++ and POSIX, no Qt: it starts in no time and needs no display.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "WaitForEnter.h"

extern char **environ;

namespace {

double secondsSince(const timespec &start)
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec - start.tv_sec) + double(now.tv_nsec - start.tv_nsec) / 1e9;
}

// Starts the program with SIGINT and SIGQUIT at their defaults: the caller
// ignores them while it waits, as a shell does, so Ctrl+C ends the program
// and not the line that reports its end.
int spawnProgram(char **argv, pid_t *pid)
{
    posix_spawnattr_t attr;
    int rc = posix_spawnattr_init(&attr);
    if (rc != 0)
        return rc;
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
    rc = posix_spawnattr_setsigdefault(&attr, &defaults);
    if (rc == 0)
        rc = posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
    if (rc == 0)
        rc = posix_spawn(pid, argv[0], nullptr, &attr, argv, environ);
    posix_spawnattr_destroy(&attr);
    return rc;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: korvane-run PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    // The program may leave the terminal in a raw mode; Enter must work after it.
    termios saved{};
    const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;

    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction oldInt {};
    struct sigaction oldQuit {};
    sigaction(SIGINT, &ignore, &oldInt);
    sigaction(SIGQUIT, &ignore, &oldQuit);

    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    pid_t pid = -1;
    const int spawnError = spawnProgram(argv + 1, &pid);
    int status = 0;
    if (spawnError == 0) {
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    }
    const double seconds = secondsSince(start);

    sigaction(SIGINT, &oldInt, nullptr);
    sigaction(SIGQUIT, &oldQuit, nullptr);
    if (terminal)
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);

    int code;
    std::fflush(stdout);
    if (spawnError != 0) {
        code = 127;
        std::printf("\nCannot start %s: %s. Press Enter to close.\n", argv[1], std::strerror(spawnError));
    } else if (WIFSIGNALED(status)) {
        code = 128 + WTERMSIG(status);
        std::printf("\nProgram ended by signal %d (%s) after %.2f s. Press Enter to close.\n", WTERMSIG(status),
                    strsignal(WTERMSIG(status)), seconds);
    } else {
        code = WEXITSTATUS(status);
        std::printf("\nProgram ended with exit code %d after %.2f s. Press Enter to close.\n", code, seconds);
    }
    std::fflush(stdout);
    // Keys pressed while the program ran and that it did not read must not
    // close the window at once.
    if (terminal)
        tcflush(STDIN_FILENO, TCIFLUSH);
    waitForEnter();
    return code;
}
