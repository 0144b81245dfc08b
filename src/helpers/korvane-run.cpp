// korvane-run [--report FILE] [--stdin FILE] PROGRAM [ARGUMENT...]
//
// What the Run command starts in a terminal: runs PROGRAM with the given
// arguments (an argument vector, no shell), passing its output on as it
// comes, then prints how it ended and how long it ran and waits for Enter,
// so that the terminal stays open and the program's output can be read.
// Answers the program's exit code (128 plus the signal when a signal ended
// it).
//
// When the program ends with a runtime error, its report is put in plain
// words after the program's output, at the line it names when the program
// was built with line information (-gl):
//
//   Runtime error 200: Division by zero, at line 9 of rt.pas
//
// With --report, how the program ended is also written to FILE (replaced
// at once, never seen half written), one key=value a line:
//
//   exit=N | signal=N | failed=WHY   how it ended (exactly one of them)
//   seconds=S.SS                     how long it ran
//   error=N                          a runtime error's code, and where
//   line=N                           it happened, as the report named it
//   file=NAME                        (relative to the folder it was built in)
//   exception=TEXT                   an unhandled exception's class and text
//
// With --stdin the program reads FILE instead of the keyboard (Enter at
// the end is still read from the terminal).
//
// Plain C++ and POSIX, no Qt: it starts in no time and needs no display.
#include "pascal/RuntimeErrorNames.h"
#include "helpers/ProgramSession.h"
#include "helpers/WaitForEnter.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

double secondsSince(const timespec &start)
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec - start.tv_sec) + double(now.tv_nsec - start.tv_nsec) / 1e9;
}

// One line of text for the report file: line ends would start a new key.
std::string oneLine(const std::string &text)
{
    std::string line = text;
    for (char &c : line)
        if (c == '\n' || c == '\r')
            c = ' ';
    return line;
}

// Writes the report to a new file beside `path` and puts it in its place.
bool writeReport(const std::string &path, const std::string &content)
{
    std::string name = path + ".XXXXXX";
    const int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += std::size_t(n);
    }
    const bool complete = done == content.size();
    const bool closed = close(fd) == 0;
    if (!complete || !closed || rename(name.c_str(), path.c_str()) != 0) {
        unlink(name.c_str());
        return false;
    }
    return true;
}

// "Runtime error 200: Division by zero, at line 9 of rt.pas"
std::string runtimeErrorText(const RuntimeErrorScanner &report)
{
    std::string text = "Runtime error " + std::to_string(report.code());
    if (const char *name = runtimeErrorName(report.code()))
        text += std::string(": ") + name;
    if (!report.exception().empty())
        text += " (" + report.exception() + ")";
    if (report.line() > 0)
        text += ", at line " + std::to_string(report.line()) + " of " + report.file();
    return text;
}

} // namespace

int main(int argc, char **argv)
{
    int first = 1;
    const char *reportPath = nullptr;
    const char *inputPath = nullptr;
    for (; argc > first + 1; first += 2) {
        if (std::strcmp(argv[first], "--report") == 0)
            reportPath = argv[first + 1];
        else if (std::strcmp(argv[first], "--stdin") == 0)
            inputPath = argv[first + 1];
        else
            break;
    }
    if (argc <= first) {
        std::fprintf(stderr, "usage: korvane-run [--report FILE] [--stdin FILE] PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    char **program = argv + first;
    // The program may leave the terminal in a raw mode; Enter must work after it.
    termios saved{};
    const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
    // The input file stands in for the keyboard while the program runs.
    int keyboard = -1;
    if (inputPath) {
        const int file = open(inputPath, O_RDONLY | O_CLOEXEC);
        keyboard = file >= 0 ? dup(STDIN_FILENO) : -1;
        if (file < 0 || keyboard < 0 || dup2(file, STDIN_FILENO) < 0) {
            std::fprintf(stderr, "The input file %s cannot be read: %s\n", inputPath, std::strerror(errno));
            waitForEnter();
            return 127;
        }
        close(file);
    }

    // Ctrl+C ends the program and not the line that reports its end, as in
    // a shell; a reader that went away does not end us before the report.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction oldInt {};
    struct sigaction oldQuit {};
    sigaction(SIGINT, &ignore, &oldInt);
    sigaction(SIGQUIT, &ignore, &oldQuit);
    sigaction(SIGPIPE, &ignore, nullptr);

    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    std::string message;
    std::string report;
    int code = 0;
    {
        ProgramSession session;
        const int spawnError = session.start(program);
        const int status = spawnError == 0 ? session.wait() : 0;
        const double seconds = secondsSince(start);
        char took[32];
        std::snprintf(took, sizeof took, "%.2f", seconds);

        if (spawnError != 0) {
            code = 127;
            message = std::string("\nCannot start ") + program[0] + ": " + std::strerror(spawnError)
                      + ". Press Enter to close.\n";
            report = std::string("failed=") + std::strerror(spawnError) + "\n";
        } else if (WIFSIGNALED(status)) {
            const int signal = WTERMSIG(status);
            code = 128 + signal;
            message = "\nProgram ended by signal " + std::to_string(signal) + " (" + strsignal(signal) + ") after "
                      + took + " s. Press Enter to close.\n";
            report = "signal=" + std::to_string(signal) + "\nseconds=" + took + "\n";
        } else {
            code = WEXITSTATUS(status);
            message = "\nProgram ended with exit code " + std::to_string(code) + " after " + took
                      + " s. Press Enter to close.\n";
            report = "exit=" + std::to_string(code) + "\nseconds=" + took + "\n";
            // Text that only looks like a report (a program may print
            // anything) does not count: the runtime ends with the error's code.
            const RuntimeErrorScanner &error = session.report();
            if (error.found() && error.code() == code) {
                message = "\n" + runtimeErrorText(error) + message;
                report += "error=" + std::to_string(error.code()) + "\n";
                if (error.line() > 0)
                    report += "line=" + std::to_string(error.line()) + "\nfile=" + oneLine(error.file()) + "\n";
                if (!error.exception().empty())
                    report += "exception=" + oneLine(error.exception()) + "\n";
            }
        }
    }
    if (keyboard >= 0) {
        dup2(keyboard, STDIN_FILENO);
        close(keyboard);
    }
    // Once the program has ended, Ctrl+C closes the window as Enter does.
    sigaction(SIGINT, &oldInt, nullptr);
    sigaction(SIGQUIT, &oldQuit, nullptr);
    if (terminal)
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    if (reportPath)
        writeReport(reportPath, report);
    std::fputs(message.c_str(), stdout);
    std::fflush(stdout);
    // Keys pressed while the program ran and that it did not read must not
    // close the window at once.
    if (terminal)
        tcflush(STDIN_FILENO, TCIFLUSH);
    waitForEnter();
    return code;
}
