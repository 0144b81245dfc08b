#pragma once

#include "build/CompilerMessage.h"
#include "build/CompilerSettings.h"
#include "process/CopyStopper.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>

class ConsoleProcess;
class OutputLines;

// One compile of a source file: stops running copies of the program it
// builds, runs the compiler in the source's folder with its output going to
// the message lines, and reports the outcome. start() returns at once; the
// job reports through its signals, writing the message lines into a store
// the caller owns (setOutput()). The steps and texts:
// - no compiler file: CompilerMissing, nothing else changes;
// - a target that would overwrite the source or the running IDE: refused
//   (refusedTarget()), StepFailed, nothing else changes;
// - the source's folder is made the current folder (a failure: StepFailed,
//   nothing else changes);
// - the lines are cleared, the notes are added (setNotes()), then
//   "Executing <compiler> <options> <source>", and the compiler's lines
//   follow (see ConsoleProcess); the compiler runs with -vq (each message
//   carries its number) and -gl (the program tells a runtime error's line),
//   then the compiler settings' options and the extra ones, which the
//   "Executing" line shows; running copies of the target are stopped
//   while it runs, and the job ends only once none is left;
// - then "Compilation completed successfully: 0" and the status text
//   "Compilation completed successfully", or "Compilation failed: <code>",
//   or, after a stop, "Compilation stopped by user" as line and status
//   text (StepFailed). Where the errors are the caller reads from the
//   lines (see parseCompilerMessage).
// A compiler that cannot be started gives StepFailed and adds "Cannot start
// <compiler>: <reason>" after the "Executing" line.
class CompileJob : public QObject {
    Q_OBJECT
public:
    // Result codes; any other value is the compiler's exit code.
    static constexpr int Succeeded = 0;
    static constexpr int StepFailed = 2;
    static constexpr int CompilerMissing = 3;

    CompileJob(const QString &sourceFile, const QString &compiler, QObject *parent = nullptr);
    ~CompileJob() override;

    // The mode, checks and options of the IDE's (or a project's) settings.
    void setCompilerSettings(const CompilerSettings &settings) { m_settingsOptions = settings.arguments(); }
    // Options the compiler gets after the settings' (a debug build's, a
    // project's search paths), before the source.
    void setExtraOptions(const QStringList &options) { m_extraOptions = options; }
    // The program the compiler writes, when the options name another one
    // than the source's own (a project's target); empty: the source's.
    void setTargetProgram(const QString &path) { m_target = path; }
    // The program this compile writes.
    QString targetProgram() const;
    // What the compiler is given, the source last.
    QStringList compilerArguments() const;

    // The message lines start() writes: a store the caller owns (the
    // message model). Only the job changes it while it runs. Taken at
    // start(): a change during a run counts from the next one.
    void setOutput(OutputLines *lines) { m_output = lines; }
    // Lines put before the "Executing" line ("Saved unit1.pas").
    void setNotes(const QStringList &notes) { m_notes = notes; }
    // Starts the compile and returns at once; finished() follows
    // exactly once, never from within start() (the lines and the status
    // may change within it). Ignored while a compile runs.
    void start();
    // Kills the compiler and everything it started; finished() follows
    // with StepFailed within about half a second. Nothing happens when no
    // compiler runs.
    void stop();
    // From start() until finished() is emitted.
    bool isRunning() const { return m_running; }

    // True once the compiler ran to its end and its result line was written.
    bool compilerRan() const { return m_compilerRan; }
    // True when the user stopped the compiler (the answer is StepFailed).
    bool stopped() const { return m_stopped; }
    // When the compile was refused because the program it would write is
    // the source itself or the running IDE: that program's path (the answer
    // is StepFailed); else empty.
    const QString &refusedTarget() const { return m_refusedTarget; }
    // The source's folder, made the current folder (empty when that failed).
    const QString &folder() const { return m_folder; }
    // The message line and status text of a compile the user stopped.
    static QString stoppedText();
    // The options every compile of a learner's program starts with (see
    // compilerArguments()); an exercise check builds with them too.
    static QStringList baseOptions();

signals:
    // The store was emptied (the rows it held are gone).
    void linesCleared();
    // Rows from firstNewRow to the store's end are new; when
    // lastOldRowRewritten, row firstNewRow - 1 holds new text. About every
    // 50 ms at most while the compiler prints.
    void linesChanged(int firstNewRow, bool lastOldRowRewritten);
    void statusTextChanged(const QString &text);
    // The compile is over: the result (see above).
    void finished(int result);

private:
    // The steps before the compiler runs; -1 to go on, else the result.
    int prepare();
    QString executingLine() const;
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
    // False when the compiler could not be started (the job then ends).
    bool startCompiler();
    void finishLater(int result);
    void finish(int result);
    // What a stopped compile leaves in the source's folder: the object,
    // unit and assembler files, the linker's scripts and a half-built
    // program that were not there before it started.
    void removeLeftovers();

    QString m_source;
    QString m_compiler;
    QStringList m_settingsOptions;
    QStringList m_extraOptions;
    QString m_target;
    QString m_folder;
    QSet<QString> m_folderBefore; // the folder's entries when the compiler started
    bool m_targetExisted = false;  // the program was there when the compiler started
    bool m_compilerRan = false;
    bool m_stopped = false;
    bool m_running = false;
    QStringList m_notes;
    QString m_refusedTarget;
    OutputLines *m_output = nullptr;
    OutputLines *m_lines = nullptr; // the running one's: m_output at its start
    std::unique_ptr<ConsoleProcess> m_process;
    CopyStopper m_copies;
    bool m_waitingForCopies = false;
    bool m_compilerEnded = false; // its result line is written; m_outcome is the result
    int m_outcome = StepFailed;
};
