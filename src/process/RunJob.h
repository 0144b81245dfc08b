#pragma once

#include "process/ProgramLauncher.h"

#include <QString>

class BuildSink;

// Starting the program built from a source file, in a terminal of its own.
class RunJob {
public:
    explicit RunJob(const QString &sourceFile);

    // Stops running copies of the program and starts it anew; reports
    // progress and the outcome in the status text and clears the messages.
    // False when a step failed unexpectedly.
    bool run(BuildSink &sink);

    // Stops running copies and starts the program; true when it started.
    bool startProgram();
    // The program's file name, as the status text shows it.
    const QString &programName() const { return m_programName; }
    // How the last started program was shown (a terminal, or alone).
    ProgramWindow shown() const { return m_shown; }

private:
    QString m_source;
    QString m_programName;
    ProgramWindow m_shown = ProgramWindow::Terminal;
};
