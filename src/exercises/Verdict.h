#pragma once

#include <QString>

// What a case's run came to, in the order the rules decide it: a source
// that does not compile; else a run past the time limit; else one that a
// signal or a non-zero exit code ended; else the comparison's answer.
enum class Verdict { Passed, Wrong, RuntimeError, Timeout, CompileError };

// The names the checker prints: "passed", "wrong", "runtime-error",
// "timeout", "compile-error".
QString verdictName(Verdict verdict);
// The words a learner reads in the Check panel: "passed", "wrong",
// "runtime error", "time limit", "compile error".
QString verdictWords(Verdict verdict);
