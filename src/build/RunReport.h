#pragma once

#include <QString>

#include <optional>

// How a program started by korvane-run ended, as the helper writes it to
// the file named by its --report argument: one key=value a line,
//
//   exit=N | signal=N | failed=WHY   how it ended (exactly one of them)
//   seconds=S.SS                     how long it ran
//   error=N                          a runtime error's code, and where
//   line=N                           it happened, as the report named it
//   file=NAME                        (relative to the folder it was built in)
//   exception=TEXT                   an unhandled exception's class and text
//
// Unknown keys are passed over (a later helper may write more). The keys are
// RunReportKeys', shared with the helper that writes them.
struct RunReport {
    enum class End {
        Exited,     // exitCode holds its exit code
        Signalled,  // signal holds the signal that ended it
        NotStarted, // failure says why
    };
    End end = End::Exited;
    int exitCode = 0;
    int signal = 0;
    QString failure;
    double seconds = 0;

    int errorCode = 0; // the runtime error that ended it; 0 for none
    int errorLine = 0; // where, when the program was built with line information
    QString errorFile;
    QString exception; // "EDivByZero: Division by zero", for an unhandled exception

    // Reads a report file; nothing when it is missing, too large, or not a
    // complete report (each key at most once, numbers that are numbers).
    static std::optional<RunReport> read(const QString &path);

    // The runtime error as korvane-run puts it under the program's output:
    // "Runtime error 200: Division by zero, at line 9 of rt.pas"; empty
    // without one.
    QString errorText() const;

    static constexpr qint64 kMaxBytes = 64 * 1024;
};
