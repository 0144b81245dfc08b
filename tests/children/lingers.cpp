// Prints its pid, closes its output and stays alive until it gets SIGUSR1,
// or for argv[1] seconds (default 60): the reader sees the end of the
// output long before the exit.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <unistd.h>

int main(int argc, char **argv)
{
    sigset_t usr1;
    sigemptyset(&usr1);
    sigaddset(&usr1, SIGUSR1);
    sigprocmask(SIG_BLOCK, &usr1, nullptr);
    std::printf("pid %d\n", int(getpid()));
    std::fflush(stdout);
    close(1);
    close(2);
    const timespec limit{argc > 1 ? std::atoi(argv[1]) : 60, 0};
    sigtimedwait(&usr1, nullptr, &limit);
    return 0;
}
