// Prints its pid, closes its output and stays alive for argv[1] seconds
// (default 6): the reader sees the end of the output long before the exit.
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

int main(int argc, char **argv)
{
    std::printf("pid %d\n", int(getpid()));
    std::fflush(stdout);
    close(1);
    close(2);
    sleep(unsigned(argc > 1 ? std::atoi(argv[1]) : 6));
    return 0;
}
