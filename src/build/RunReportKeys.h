#pragma once

// The keys of the run report korvane-run writes (--report FILE) and
// RunReport reads: one key=value a line. A plain header, shared by the
// helper (no Qt) and the IDE.
namespace RunReportKeys {
// How the program ended: exactly one of these three.
inline constexpr char kExit[] = "exit";     // its exit code
inline constexpr char kSignal[] = "signal"; // the signal that ended it
inline constexpr char kFailed[] = "failed"; // why it could not be started
// How long it ran, in seconds ("0.25").
inline constexpr char kSeconds[] = "seconds";
// A runtime error's code, and where it happened as the report named it
// (the file relative to the folder the program was built in).
inline constexpr char kError[] = "error";
inline constexpr char kLine[] = "line";
inline constexpr char kFile[] = "file";
// An unhandled exception's class and text.
inline constexpr char kException[] = "exception";
} // namespace RunReportKeys
