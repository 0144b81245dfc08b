// Writes its pid into the file argv[1] (default "sleeper.pid" in the current
// folder), then sleeps argv[2] seconds (default 30).
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

int main(int argc, char **argv)
{
    const std::string file = argc > 1 ? argv[1] : "sleeper.pid";
    const std::string partial = file + ".part";
    if (FILE *out = std::fopen(partial.c_str(), "w")) {
        std::fprintf(out, "%d", int(getpid()));
        std::fclose(out);
        std::rename(partial.c_str(), file.c_str()); // readers never see half a number
    }
    sleep(unsigned(argc > 2 ? std::atoi(argv[2]) : 30));
    return 0;
}
