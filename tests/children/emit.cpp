// Writes its arguments, in order, each with one write() call:
//   TEXT       to stdout, with escapes \r \n \0 \\ \xHH
//   err:TEXT   the same to stderr
//   pause:MS   sleeps MS milliseconds (lets the reader see separate reads)
//   exit:N     ends with exit code N once everything is written
//   wait       waits for SIGUSR1 (lets the reader see the output so far
//              while the program still runs)
//   nonblock   leaves its standard input non-blocking
//   stop       stops itself (SIGSTOP) until it is continued
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <unistd.h>

static std::string unescape(const char *text)
{
    std::string bytes;
    for (const char *p = text; *p; ++p) {
        if (*p != '\\' || !p[1]) {
            bytes += *p;
            continue;
        }
        ++p;
        switch (*p) {
        case 'r': bytes += '\r'; break;
        case 'n': bytes += '\n'; break;
        case '0': bytes += '\0'; break;
        case 'x':
            if (p[1] && p[2]) {
                bytes += char(std::strtol(std::string(p + 1, 2).c_str(), nullptr, 16));
                p += 2;
            }
            break;
        default: bytes += *p; break;
        }
    }
    return bytes;
}

static void writeAll(int fd, const std::string &bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            return;
        done += std::size_t(n);
    }
}

int main(int argc, char **argv)
{
    // Blocked before anything is written, so a SIGUSR1 sent once the
    // output shows is never lost.
    sigset_t usr1;
    sigemptyset(&usr1);
    sigaddset(&usr1, SIGUSR1);
    sigprocmask(SIG_BLOCK, &usr1, nullptr);
    int code = 0;
    for (int i = 1; i < argc; ++i) {
        const char *arg = argv[i];
        if (std::strncmp(arg, "err:", 4) == 0)
            writeAll(2, unescape(arg + 4));
        else if (std::strncmp(arg, "pause:", 6) == 0)
            usleep(useconds_t(std::atoi(arg + 6)) * 1000);
        else if (std::strcmp(arg, "wait") == 0) {
            int signal = 0;
            sigwait(&usr1, &signal);
        } else if (std::strncmp(arg, "exit:", 5) == 0)
            code = std::atoi(arg + 5);
        else if (std::strcmp(arg, "nonblock") == 0)
            fcntl(0, F_SETFL, fcntl(0, F_GETFL) | O_NONBLOCK);
        else if (std::strcmp(arg, "stop") == 0)
            raise(SIGSTOP);
        else
            writeAll(1, unescape(arg));
    }
    return code;
}
