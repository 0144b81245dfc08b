#pragma once

#include "process/CompilerMessage.h"

#include <QString>
#include <QStringList>
#include <QStringView>

class BuildSink;
class OutputLines;

// The line number of the first entry holding the marker, from a compiler
// message of the form name(line,column) marker; -1 when there is none.
int findErrorLine(const QStringList &lines, const QString &marker);
int findErrorLine(const OutputLines &lines, const QString &marker);

// One compile of a source file: stops running copies of the program it
// builds, runs the compiler in the source's folder with its output going to
// the sink's lines, and reports the outcome.
class CompileJob {
public:
    // Result codes; any other value is the compiler's exit code.
    static constexpr int Succeeded = 0;
    static constexpr int StepFailed = 2;
    static constexpr int CompilerMissing = 3;

    CompileJob(const QString &sourceFile, const QString &compiler);

    int run(BuildSink &sink);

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

private:
    QString m_source;
    QString m_compiler;
    QString m_folder;
    bool m_finished = false;
    bool m_stopped = false;
    int m_errorLine = 0;
    QString m_refusedTarget;
};
