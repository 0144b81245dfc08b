#pragma once

#include "explain/Diagnosis.h"

#include <QString>
#include <QStringList>

struct CompilerMessage;
class SourceFiles;
class SourceText;

// Finds the learner mistake behind a compiler message: reads the message
// (its number and words) and the source around its place (the tokens
// before and after, the statement, the routine, the unit's sections, the
// units it uses) and names the mistake, the place where it is and the
// words its explanation needs. The explanations themselves are data (see
// LearnerExplanations); this holds the recognisers.
class MistakeFinder {
public:
    explicit MistakeFinder(const SourceFiles &files) : m_files(files) {}

    // The mistake behind a message; not found() when none is recognised.
    Diagnosis find(const CompilerMessage &message) const;

    // Whether a warning predicts a wrong result of a program that was built
    // (an overflow, a value never set, a comparison that is always false):
    // shown like an error after a build that worked.
    static bool warningMatters(int number);

    // Names a learner may have meant (the ones the program declares and
    // the standard ones), for "did you mean".
    static QStringList standardNames();

private:
    struct Context;
    Diagnosis syntax(const Context &c) const;
    Diagnosis notFound(const Context &c) const;
    Diagnosis types(const Context &c) const;
    Diagnosis routines(const Context &c) const;
    Diagnosis units(const Context &c) const;
    Diagnosis warnings(const Context &c) const;

    const SourceFiles &m_files;
};
