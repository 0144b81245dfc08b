#pragma once

#include "exercises/OutputComparison.h"
#include "exercises/Verdict.h"

#include <QByteArray>
#include <QString>

// One case's outcome for one source, as the Check panel and the checker
// show it.
struct CaseResult {
    QString name;
    Verdict verdict = Verdict::CompileError;
    qint64 timeMs = -1; // -1: the program did not run (a compile error)
    QByteArray output;  // what the program printed (at most the output limit)
    bool outputCut = false;
    bool crashed = false; // a signal ended it
    int exitCode = 0;     // or the signal's number
    // A runtime error the program reported (code 0: none).
    int runtimeCode = 0;
    int runtimeLine = 0;
    QString runtimeFile;
    QString exception;
    QByteArray errorOutput;
    OutputDifference difference;
    // A few words for the checker's line: "line 2", "Division by zero, line 8".
    QString brief;
    // A sentence in a learner's words for the Check panel.
    QString sentence;
};
