#include "platform/HugePageStart.h"

#include <cstdlib>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr const char *kTunables = "GLIBC_TUNABLES";
constexpr const char *kHugePages = "glibc.malloc.hugetlb=1";
// Marks the environment of the restarted program, which takes the setting
// out again.
constexpr const char *kRestarted = "KORVANE_HUGE_PAGES";
// Below this the restart would cost more than it saves.
constexpr off_t kBigFile = off_t(4) * 1024 * 1024;

bool namesBigFile(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        struct stat st;
        if (::stat(argv[i], &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= kBigFile)
            return true;
    }
    return false;
}
} // namespace

void restartWithHugePagesForBigFiles(int argc, char *argv[])
{
    if (const char *mark = std::getenv(kRestarted)) {
        const char *tunables = std::getenv(kTunables);
        if (std::strcmp(mark, "1") == 0 && tunables && std::strcmp(tunables, kHugePages) == 0)
            ::unsetenv(kTunables);
        ::unsetenv(kRestarted);
        return;
    }
    if (std::getenv(kTunables) || !namesBigFile(argc, argv))
        return;
    if (::setenv(kTunables, kHugePages, 1) != 0 || ::setenv(kRestarted, "1", 1) != 0)
        return;
    ::execv("/proc/self/exe", argv);
    // No restart: go on as we are.
    ::unsetenv(kTunables);
    ::unsetenv(kRestarted);
}
