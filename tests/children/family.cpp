// Starts a second process (in the same process group, or with argv[1]
// "leave" in a session of its own), prints both pids as
// "pids <parent> <child>" once the second one is set up, and lets both
// sleep for a minute.
#include <cstdio>
#include <cstring>

#include <unistd.h>

int main(int argc, char **argv)
{
    const bool leave = argc > 1 && std::strcmp(argv[1], "leave") == 0;
    int ready[2];
    if (pipe(ready) != 0)
        return 1;
    const pid_t child = fork();
    if (child == 0) {
        if (leave)
            setsid();
        close(ready[1]);
        sleep(60);
        _exit(0);
    }
    close(ready[1]);
    char byte;
    [[maybe_unused]] const ssize_t n = read(ready[0], &byte, 1); // the end: the child is set up
    std::printf("pids %d %d\n", int(getpid()), int(child));
    std::fflush(stdout);
    sleep(60);
    return 0;
}
