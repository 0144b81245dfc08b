#pragma once

#include "explain/Diagnosis.h"

#include <QString>

struct RunReport;
class SourceFiles;

// Finds the learner mistake behind the end of a program that failed: a
// runtime error at the line its report names, or, where the report names
// none (an error raised inside the runtime library, such as Dispose of a
// pointer disposed before) or the program ended without a report (a
// signal, an exit code the library did not explain), the line of the
// program's source that most likely caused it: an endless recursion, a
// pointer or procedure variable set to nil and used.
class RunMistakeFinder {
public:
    explicit RunMistakeFinder(const SourceFiles &files) : m_files(files) {}

    // `sourceFile` is the program's source as the compiler was given it.
    Diagnosis find(const RunReport &report, const QString &sourceFile) const;

private:
    const SourceFiles &m_files;
};
