// Prints argv[1] lines (default 1,000,000) of 49 characters and LF: 50 bytes
// each.
#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    const long count = argc > 1 ? std::atol(argv[1]) : 1000000;
    static char buffer[1 << 16];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    for (long i = 0; i < count; ++i)
        std::printf("line %08ld of the console runner benchmark ...\n", i);
    return 0;
}
