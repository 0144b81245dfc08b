// korvane-guard
//
// Ends what the IDE started when the IDE ends, however it ends (quit,
// crash, SIGKILL). The IDE starts it once, with the read end of a pipe as
// standard input, and writes one line for each process group it starts
// and one when the group is done:
//   +G    the process group G (its leader's pid) runs a program of the IDE's
//   -G    the group has ended, or the IDE has ended it itself
// The pipe ends when the IDE's process ends, since nobody else holds its
// write end (close-on-exec). Then every group still named gets SIGKILL,
// unless its leader's pid has been taken by a later process (the group's
// id would then be another's), and the guard ends.
//
// It runs in a session of its own, so a Ctrl+C or a hang-up meant for the
// IDE's terminal does not end it first. Plain C++ and POSIX, no Qt.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

// A process's start time (field 22 of /proc/<pid>/stat); 0 when none runs.
unsigned long long startTimeOf(long pid)
{
    const std::string path = "/proc/" + std::to_string(pid) + "/stat";
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    char stat[1024];
    const ssize_t n = read(fd, stat, sizeof stat - 1);
    close(fd);
    if (n <= 0)
        return 0;
    stat[n] = '\0';
    // After "pid (name)": the name may hold anything, so from its last ')'.
    const std::string text(stat);
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos)
        return 0;
    std::size_t at = close + 2;
    for (int field = 3; field < 22 && at < text.size(); ++field) {
        at = text.find(' ', at);
        if (at == std::string::npos)
            return 0;
        ++at;
    }
    return std::strtoull(text.c_str() + at, nullptr, 10);
}

void handleLine(const std::string &line, std::map<long, unsigned long long> &groups)
{
    if (line.size() < 2)
        return;
    char *end = nullptr;
    const long group = std::strtol(line.c_str() + 1, &end, 10);
    if (group <= 1 || *end != '\0')
        return;
    if (line[0] == '+')
        groups[group] = startTimeOf(group);
    else if (line[0] == '-')
        groups.erase(group);
}

} // namespace

int main()
{
    setsid();
    for (const int sig : {SIGINT, SIGQUIT, SIGHUP, SIGTERM, SIGPIPE, SIGTSTP, SIGTTIN, SIGTTOU})
        signal(sig, SIG_IGN);
    std::map<long, unsigned long long> groups; // group -> its leader's start time
    std::string pending;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break; // the IDE has ended
        pending.append(buffer, std::size_t(n));
        for (std::size_t eol; (eol = pending.find('\n')) != std::string::npos;) {
            handleLine(pending.substr(0, eol), groups);
            pending.erase(0, eol + 1);
        }
    }
    for (const auto &[group, start] : groups) {
        const unsigned long long now = startTimeOf(group);
        // The leader runs with another start time: its pid is another
        // process's now, and so may the group id be.
        if (now != 0 && start != 0 && now != start)
            continue;
        kill(-pid_t(group), SIGKILL);
    }
    return 0;
}
