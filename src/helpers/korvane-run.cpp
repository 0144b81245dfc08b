// korvane-run [--report FILE] [--stdin FILE] [--language LANG] PROGRAM [ARGUMENT...]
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
// at once, never seen half written), one key=value a line (the keys are
// RunReportKeys'):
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
// With --language de or ru its own words (not the program's) are German or
// Russian (RunWords), the runtime error's name too; English otherwise.
//
// Plain C++ and POSIX, no Qt: it starts in no time and needs no display.
#include "build/RunReportKeys.h"
#include "helpers/ProgramSession.h"
#include "helpers/RunWords.h"
#include "helpers/WaitForEnter.h"
#include "pascal/RuntimeErrorNames.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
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

// The language the helper speaks, from --language.
struct Language {
    std::string_view code;
    const RunWords &words;
};

// "Runtime error 200: Division by zero, at line 9 of rt.pas"
std::string runtimeErrorText(const RuntimeErrorScanner &report, const Language &language)
{
    const std::string code = std::to_string(report.code());
    const char *name = runtimeErrorName(report.code(), language.code);
    std::string text = name ? fillIn(language.words.runtimeErrorNamed, {code, name})
                            : fillIn(language.words.runtimeError, {code});
    if (!report.exception().empty())
        text += fillIn(language.words.exception, {report.exception()});
    if (report.line() > 0)
        text += fillIn(language.words.atLine, {std::to_string(report.line()), report.file()});
    return text;
}

// The running time as the language writes it ("1.25", "1,25").
std::string shownSeconds(const std::string &took, const RunWords &words)
{
    std::string shown = took;
    for (char &c : shown)
        if (c == '.')
            c = words.decimalPoint;
    return shown;
}

// How the run ended: the helper's exit code, the words under the program's
// output, and the report's lines.
struct Outcome {
    int code = 0;
    std::string message;
    std::string report;
};

std::string reportLine(const char *key, const std::string &value) { return std::string(key) + "=" + value + "\n"; }

Outcome notStarted(const char *program, int error, const Language &language)
{
    return {127, "\n" + fillIn(language.words.notStarted, {program, std::strerror(error)}) + "\n",
            reportLine(RunReportKeys::kFailed, std::strerror(error))};
}

Outcome signalled(int signal, const std::string &took, const Language &language)
{
    const RunWords &words = language.words;
    return {128 + signal,
            "\n"
                + fillIn(words.signalled, {std::to_string(signal), signalName(words, signal), shownSeconds(took, words)})
                + "\n",
            reportLine(RunReportKeys::kSignal, std::to_string(signal)) + reportLine(RunReportKeys::kSeconds, took)};
}

Outcome exited(int code, const std::string &took, const RuntimeErrorScanner &error, const Language &language)
{
    const RunWords &words = language.words;
    Outcome outcome{code, "\n" + fillIn(words.exited, {std::to_string(code), shownSeconds(took, words)}) + "\n",
                    reportLine(RunReportKeys::kExit, std::to_string(code)) + reportLine(RunReportKeys::kSeconds, took)};
    // Text that only looks like a report (a program may print anything)
    // does not count: the runtime ends with the error's code.
    if (!error.found() || error.code() != code)
        return outcome;
    outcome.message = "\n" + runtimeErrorText(error, language) + outcome.message;
    outcome.report += reportLine(RunReportKeys::kError, std::to_string(error.code()));
    if (error.line() > 0) {
        outcome.report += reportLine(RunReportKeys::kLine, std::to_string(error.line()));
        outcome.report += reportLine(RunReportKeys::kFile, oneLine(error.file()));
    }
    if (!error.exception().empty())
        outcome.report += reportLine(RunReportKeys::kException, oneLine(error.exception()));
    return outcome;
}

// Runs the program to its end, its output passed on as it comes.
Outcome runProgram(char **program, const Language &language)
{
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    ProgramSession session(language.words);
    const int spawnError = session.start(program);
    if (spawnError != 0)
        return notStarted(program[0], spawnError, language);
    const int status = session.wait();
    char took[32];
    std::snprintf(took, sizeof took, "%.2f", secondsSince(start));
    if (WIFSIGNALED(status))
        return signalled(WTERMSIG(status), took, language);
    return exited(WEXITSTATUS(status), took, session.report(), language);
}

// Ctrl+C ends the program and not the line that reports its end, as in a
// shell; a reader that went away does not end us before the report. The
// terminal's state is kept too: the program may leave it in a raw mode, and
// Enter must work after it.
class HelperSignals {
public:
    HelperSignals()
    {
        m_terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &m_saved) == 0;
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGINT, &ignore, &m_oldInt);
        sigaction(SIGQUIT, &ignore, &m_oldQuit);
        sigaction(SIGPIPE, &ignore, nullptr);
        // The terminal's end (its window closed, or the terminal ended with
        // the IDE) is a hang-up for us: the program then goes too.
        prctl(PR_SET_PDEATHSIG, SIGHUP);
    }
    // Once the program has ended, Ctrl+C closes the window as Enter does.
    void programEnded()
    {
        sigaction(SIGINT, &m_oldInt, nullptr);
        sigaction(SIGQUIT, &m_oldQuit, nullptr);
        if (m_terminal)
            tcsetattr(STDIN_FILENO, TCSANOW, &m_saved);
    }
    bool onTerminal() const { return m_terminal; }

private:
    termios m_saved{};
    bool m_terminal = false;
    struct sigaction m_oldInt {};
    struct sigaction m_oldQuit {};
};

// Puts the file in the keyboard's place (standard input) and answers the
// keyboard's descriptor, to be put back once the program has ended; -1
// (errno set) when the file cannot be read.
int readInputFrom(const char *path)
{
    const int file = open(path, O_RDONLY | O_CLOEXEC);
    const int keyboard = file >= 0 ? dup(STDIN_FILENO) : -1;
    if (file < 0 || keyboard < 0 || dup2(file, STDIN_FILENO) < 0) {
        const int error = errno;
        if (file >= 0)
            close(file);
        if (keyboard >= 0)
            close(keyboard);
        errno = error;
        return -1;
    }
    close(file);
    return keyboard;
}

} // namespace

int main(int argc, char **argv)
{
    int first = 1;
    const char *reportPath = nullptr;
    const char *inputPath = nullptr;
    std::string_view languageCode;
    for (; argc > first + 1; first += 2) {
        if (std::strcmp(argv[first], "--report") == 0)
            reportPath = argv[first + 1];
        else if (std::strcmp(argv[first], "--stdin") == 0)
            inputPath = argv[first + 1];
        else if (std::strcmp(argv[first], "--language") == 0)
            languageCode = argv[first + 1];
        else
            break;
    }
    if (argc <= first) {
        std::fprintf(stderr, "usage: korvane-run [--report FILE] [--stdin FILE] [--language LANG] PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    const Language language{languageCode, runWords(languageCode)};
    HelperSignals helperSignals;
    // The input file stands in for the keyboard while the program runs.
    const int keyboard = inputPath ? readInputFrom(inputPath) : -1;
    if (inputPath && keyboard < 0) {
        const std::string why = std::strerror(errno);
        std::fprintf(stderr, "%s\n", fillIn(language.words.inputUnreadable, {inputPath, why}).c_str());
        waitForEnter();
        return 127;
    }
    const Outcome outcome = runProgram(argv + first, language);
    if (keyboard >= 0) {
        dup2(keyboard, STDIN_FILENO);
        close(keyboard);
    }
    helperSignals.programEnded();
    if (reportPath)
        writeReport(reportPath, outcome.report);
    std::fputs(outcome.message.c_str(), stdout);
    std::fflush(stdout);
    // Keys pressed while the program ran and that it did not read must not
    // close the window at once.
    if (helperSignals.onTerminal())
        tcflush(STDIN_FILENO, TCIFLUSH);
    waitForEnter();
    return outcome.code;
}
