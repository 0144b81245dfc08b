#pragma once

#include "process/CompilerMessage.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>

class BuildSink;
class ConsoleProcess;
class OutputLines;

// The line number of the first entry holding the marker, from a compiler
// message of the form name(line,column) marker; -1 when there is none.
int findErrorLine(const QStringList &lines, const QString &marker);
int findErrorLine(const OutputLines &lines, const QString &marker);

// One compile of a source file: stops running copies of the program it
// builds, runs the compiler in the source's folder with its output going to
// the message lines, and reports the outcome.
//
// Two ways to run it: run() blocks until the compiler has ended, reporting
// to a BuildSink; start() returns at once and the job reports through its
// signals, writing the message lines into a store the caller owns
// (setOutput()). Both take the same steps and write the same texts:
// - no compiler file: CompilerMissing, nothing else changes;
// - a target that would overwrite the source or the running IDE: refused
//   (refusedTarget()), StepFailed, nothing else changes;
// - the source's folder is made the current folder (a failure: StepFailed,
//   nothing else changes), running copies of the target are stopped;
// - the lines are cleared, "Executing <compiler> <source>" is added, and
//   the compiler's lines follow (see ConsoleProcess);
// - then "Compilation completed successfully: 0" and the status text
//   "Compilation completed successfully", or "Compilation failed: <code>"
//   and the first error line, or, after a stop, "Compilation stopped by
//   user" as line and status text (StepFailed, no error line).
// A compiler that cannot be started gives StepFailed; start() then adds
// "Cannot start <compiler>: <reason>" after the "Executing" line.
class CompileJob : public QObject {
    Q_OBJECT
public:
    // Result codes; any other value is the compiler's exit code.
    static constexpr int Succeeded = 0;
    static constexpr int StepFailed = 2;
    static constexpr int CompilerMissing = 3;

    CompileJob(const QString &sourceFile, const QString &compiler, QObject *parent = nullptr);
    ~CompileJob() override;

    // Runs the whole compile before it returns; the answer is the result.
    int run(BuildSink &sink);

    // The message lines start() writes: a store the caller owns (the
    // message model). Only the job changes it while it runs. Taken at
    // start(): a change during a run counts from the next one.
    void setOutput(OutputLines *lines) { m_output = lines; }
    // Starts the compile and returns at once; compileFinished() follows
    // exactly once, never from within start() (the lines and the status
    // may change within it). Ignored while a compile runs.
    void start();
    // Kills the compiler and everything it started; compileFinished() follows
    // with StepFailed within about half a second. Nothing happens when no
    // compiler runs.
    void stop();
    // From start() until compileFinished() is emitted.
    bool isRunning() const { return m_running; }

    // True once the compiler ran to its end and its result line was written.
    bool finished() const { return m_finished; }
    // True when the user stopped the compiler (the answer is StepFailed).
    bool stopped() const { return m_stopped; }
    // When the compile was refused because the program it would write is
    // the source itself or the running IDE: that program's path (the answer
    // is StepFailed); else empty.
    const QString &refusedTarget() const { return m_refusedTarget; }
    // The source's folder, made the current folder (empty when that failed).
    const QString &folder() const { return m_folder; }
    // After a failed compile: the line of the first "Error:" or "Fatal:"
    // message, 0 when there is none.
    int errorLine() const { return m_errorLine; }

    // The first error line of compiler output: the earlier of the first
    // "Error:" and the first "Fatal:" message, 0 when neither names a line.
    static int firstErrorLine(const OutputLines &lines);

    // The message line and status text of a compile the user stopped.
    static QString stoppedText();

signals:
    // The store was emptied (the rows it held are gone).
    void linesCleared();
    // Rows from firstNewRow to the store's end are new; when
    // lastOldRowRewritten, row firstNewRow - 1 holds new text. About every
    // 50 ms at most while the compiler prints.
    void linesChanged(int firstNewRow, bool lastOldRowRewritten);
    void statusTextChanged(const QString &text);
    // The compile is over: the result (see above) and, after a failed
    // compile, the line of the first error (0 when none is named).
    void compileFinished(int result, int errorLine);

private:
    // The steps before the compiler runs; -1 to go on, else the result.
    int prepare();
    QString executingLine() const;
    QStringList compilerArguments() const;
    // The result, result line and status text (empty: unchanged) of a
    // compiler run that ended with `code`.
    struct Outcome {
        int result;
        QString line;
        QString status;
    };
    Outcome outcomeOf(quint32 code) const;
    void addLine(const QString &line);
    void compilerFinished(quint32 code);
    void finishLater(int result);
    void finish(int result);

    QString m_source;
    QString m_compiler;
    QString m_folder;
    bool m_finished = false;
    bool m_stopped = false;
    bool m_running = false;
    int m_errorLine = 0;
    QString m_refusedTarget;
    OutputLines *m_output = nullptr;
    OutputLines *m_lines = nullptr; // the running one's: m_output at its start
    std::unique_ptr<ConsoleProcess> m_process;
};
