// Ends at once with exit code 3, leaving behind a process that inherited
// the output and writes to it half a second later.
#include <cstdio>

#include <unistd.h>

int main()
{
    std::printf("child\n");
    std::fflush(stdout);
    if (fork() == 0) {
        usleep(500 * 1000);
        std::printf("grandchild\n");
        std::fflush(stdout);
        _exit(0);
    }
    return 3;
}
