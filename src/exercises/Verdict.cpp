#include "exercises/Verdict.h"

QString verdictName(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Passed: return QStringLiteral("passed");
    case Verdict::Wrong: return QStringLiteral("wrong");
    case Verdict::RuntimeError: return QStringLiteral("runtime-error");
    case Verdict::Timeout: return QStringLiteral("timeout");
    case Verdict::CompileError: return QStringLiteral("compile-error");
    }
    return QString();
}

QString verdictWords(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Passed: return QStringLiteral("passed");
    case Verdict::Wrong: return QStringLiteral("wrong");
    case Verdict::RuntimeError: return QStringLiteral("runtime error");
    case Verdict::Timeout: return QStringLiteral("time limit");
    case Verdict::CompileError: return QStringLiteral("compile error");
    }
    return QString();
}
