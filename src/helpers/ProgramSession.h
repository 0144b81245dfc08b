#pragma once

#include "helpers/RunWords.h"
#include "pascal/RuntimeErrorScanner.h"

#include <cstddef>
#include <string>

#include <sys/types.h>
#include <termios.h>

// One run of the program korvane-run was asked to start, with its output
// passed on at once, as it comes, and read on the way for a runtime error
// report.
//
// On a terminal the program gets a pseudo terminal of its own: it sees a
// terminal on its standard input, output and error as it would without us
// (the runtime then writes each line at once, and units such as Crt keep
// working), our terminal is put in raw mode and keys and output are passed
// through unchanged both ways, and its window size follows ours. Without a
// terminal (pipes, a file) the program's output and error come through
// pipes of their own and its input is ours.
//
// A program that stops (SIGSTOP) is reported as stopped; Enter then lets
// it go on.
class ProgramSession {
public:
    // Its words (that the program is stopped) in one of RunWords' languages.
    explicit ProgramSession(const RunWords &words = kRunWordsEn);
    ~ProgramSession();
    ProgramSession(const ProgramSession &) = delete;
    ProgramSession &operator=(const ProgramSession &) = delete;

    // Starts argv[0] with the arguments after it (no shell); answers 0, or
    // the error that kept it from starting.
    int start(char **argv);
    // Passes output and input on until the program has ended; answers its
    // wait status.
    int wait();

    // What the output showed of a runtime error.
    const RuntimeErrorScanner &report() const;

private:
    // A new pseudo terminal like ours: its other side (kept in m_master) and
    // this one's name; -1 when none can be had.
    int openTerminal(char *name, std::size_t size);
    int startOnTerminal(char **argv, const char *name, int slave);
    int startOnPipes(char **argv);
    // Passes on one read's worth; false when there was nothing to read.
    bool relayOutput(int fd, int to, RuntimeErrorScanner &scanner, bool &open);
    void relayInput();
    void reap();
    void drainAfterEnd();
    void say(const std::string &text);
    void restoreTerminal();

    const RunWords &m_words;
    bool m_onTerminal = false;
    bool m_raw = false;
    termios m_saved{};
    pid_t m_pid = -1;
    int m_status = 0;
    bool m_ended = false;
    bool m_stopped = false;

    int m_wake[2] = {-1, -1}; // written to by the signal handlers
    int m_master = -1;        // the program's pseudo terminal
    int m_out = -1;           // or its output and error pipes
    int m_err = -1;
    bool m_outputOpen = true; // master or output pipe
    bool m_errorOpen = true;
    bool m_inputOpen = true;     // our standard input
    bool m_ourOutputOpen = true; // a terminal that went away takes no more
    std::string m_pendingInput;  // keys read, not yet taken by the program
    RuntimeErrorScanner m_outScanner;
    RuntimeErrorScanner m_errScanner;
};
