#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The program the compiler builds from a source file: the source's folder
// and its file name without the last extension (my.prog.pas gives my.prog).
// A name without a dot, or whose only dot leads it, stays as it is: the
// answer is then the source file itself, which the caller should refuse.
QString targetProgramPath(const QString &sourceFile);

// How a started program was shown.
enum class ProgramWindow {
    Terminal,   // in a terminal, through the helper that waits for Enter
    NoTerminal, // alone: PATH holds no terminal emulator
    NoHelper,   // alone: the helper program is missing
};

// The terminal emulator programs are shown in: x-terminal-emulator, else
// xterm, on PATH; empty when there is neither.
QString terminalEmulatorPath();

// One of Korvane's helper programs: beside this program, else in
// <prefix>/libexec/korvane when this program lies in <prefix>/bin; empty
// when there is none.
QString helperProgramPath(const QString &name);

// The helper that runs a program in a terminal and, once it ends, tells its
// exit code and running time and waits for Enter: korvane-run beside this
// program, else in <prefix>/libexec/korvane when this program lies in
// <prefix>/bin; empty when there is none.
QString runHelperPath();

// Starts a built program in `workingDir` (empty: the current folder), in a
// terminal window of its own: "x-terminal-emulator -T <name> -e <helper>
// [--report <file>] <program>" when PATH has one, else the same with xterm,
// else the program alone. Argument vectors only: no shell reads any path,
// and with two words or more after -e no terminal falls back to one either
// (terminals take what follows -e as the program and its arguments). The
// program gets no arguments. It runs in a session of its own, is not
// waited for and is reaped in the background when it ends.
//
// Answers 0 when the process was created: the program file exists and is
// executable, and the exec succeeded (a failure in the child is reported
// back). Otherwise the errno value that tells why: ENOENT for a missing
// program or folder, EACCES for a file that is not executable or not a
// file, ENOEXEC for one the system cannot load, ... `pid` (optional)
// receives the started process id: the terminal's when one is used, else
// the program's; `shown` (optional) how it was started. Both are left
// alone on failure. Does not wait for anything. With a `reportFile`, the
// helper (when one is used) writes there how the program ended, a runtime
// error's code and place included (see RunReport). The program gets
// `arguments` as they are, and reads `inputFile` instead of the keyboard
// when one is named (through the helper only: alone it reads the IDE's input).
// The helper speaks the language of the default locale (--language).
int launchProgram(const QString &program, const QString &workingDir, qint64 *pid = nullptr,
                  ProgramWindow *shown = nullptr, const QString &reportFile = QString(),
                  const QStringList &arguments = {}, const QString &inputFile = QString());
