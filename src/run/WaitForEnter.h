#pragma once

// Shared by the terminal helpers (korvane-run, korvane-tty): plain POSIX.
#include <cerrno>

#include <unistd.h>

// Reads standard input up to the end of a line or of the input.
inline void waitForEnter()
{
    char c = 0;
    for (;;) {
        const ssize_t n = read(STDIN_FILENO, &c, 1);
        if (n == 1 && c != '\n' && c != '\r')
            continue;
        if (n < 0 && errno == EINTR)
            continue;
        return;
    }
}
