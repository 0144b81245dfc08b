// Starts a second process (same process group), prints both pids as
// "pids <parent> <child>" and lets both sleep for a minute.
#include <cstdio>

#include <unistd.h>

int main()
{
    const pid_t child = fork();
    if (child == 0) {
        sleep(60);
        _exit(0);
    }
    std::printf("pids %d %d\n", int(getpid()), int(child));
    std::fflush(stdout);
    sleep(60);
    return 0;
}
