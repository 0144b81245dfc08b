/*
 * Gives each verdict two texts: verdictName returns fixed words that do not change with the
 * language, while verdictWords looks its words up in the loaded translations at each call. A new
 * verdict needs a case in both switches.
 */
#include "exercises/Verdict.h"

#include <QCoreApplication>

QString verdictName(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Passed: return QStringLiteral("passed");
    case Verdict::Wrong: return QStringLiteral("wrong");
    case Verdict::RuntimeError: return QStringLiteral("runtime-error");
    case Verdict::Timeout: return QStringLiteral("timeout");
    case Verdict::CompileError: return QStringLiteral("compile-error");
    }
    // Reached only by a value outside the enumeration.
    return QString();
}

QString verdictWords(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Passed: return QCoreApplication::translate("Verdict", "passed");
    case Verdict::Wrong: return QCoreApplication::translate("Verdict", "wrong");
    case Verdict::RuntimeError: return QCoreApplication::translate("Verdict", "runtime error");
    case Verdict::Timeout: return QCoreApplication::translate("Verdict", "time limit");
    case Verdict::CompileError: return QCoreApplication::translate("Verdict", "compile error");
    }
    return QString();
}
