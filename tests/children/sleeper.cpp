// Writes its pid into the file argv[1] (default "sleeper.pid" in the current
// folder), then sleeps argv[2] seconds (default 30). Given a third argument,
// it outlives SIGTERM: the signal only creates that file.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {
const char *gTermMark = nullptr;

void noteTerm(int)
{
    const int fd = ::open(gTermMark, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd >= 0)
        ::close(fd);
}
} // namespace

int main(int argc, char **argv)
{
    const std::string file = argc > 1 ? argv[1] : "sleeper.pid";
    if (argc > 3) {
        gTermMark = argv[3];
        struct sigaction sa {};
        sa.sa_handler = noteTerm;
        sigaction(SIGTERM, &sa, nullptr);
    }
    const std::string partial = file + ".part";
    if (FILE *out = std::fopen(partial.c_str(), "w")) {
        std::fprintf(out, "%d", int(getpid()));
        std::fclose(out);
        std::rename(partial.c_str(), file.c_str()); // readers never see half a number
    }
    // A caught signal cuts a sleep short: sleep on for the rest.
    unsigned left = unsigned(argc > 2 ? std::atoi(argv[2]) : 30);
    while (left > 0)
        left = sleep(left);
    return 0;
}
