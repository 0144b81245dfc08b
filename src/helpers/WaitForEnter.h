#pragma once

// Shared by the terminal helpers (korvane-run, korvane-tty): plain POSIX.
#include <cerrno>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

// Reads standard input up to the end of a line or of the input. The program
// may have left the input non-blocking (it shares it when the helper is not
// on a terminal): that is undone, as no input yet is no end of input.
inline void waitForEnter()
{
    const int flags = fcntl(STDIN_FILENO, F_GETFL);
    if (flags >= 0 && (flags & O_NONBLOCK))
        fcntl(STDIN_FILENO, F_SETFL, flags & ~O_NONBLOCK);
    char c = 0;
    for (;;) {
        const ssize_t n = read(STDIN_FILENO, &c, 1);
        if (n == 1 && c != '\n' && c != '\r')
            continue;
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN) {
            pollfd p{STDIN_FILENO, POLLIN, 0};
            poll(&p, 1, -1);
            continue;
        }
        return;
    }
}
