#pragma once

#include <QString>
#include <QtGlobal>

// How an exercise's outputs are compared.
enum class CompareMode {
    Lines,   // line by line, blanks at line ends and empty lines at the end ignored
    Exact,   // byte for byte
    Numbers, // tokens; numbers equal within the tolerance
};

// The [Check] section of an exercise.ini, with its defaults, and the limits
// every case runs under.
struct CheckSettings {
    static constexpr double kDefaultTimeLimit = 2.0; // seconds of wall-clock time per case
    static constexpr double kMaxTimeLimit = 300.0;
    static constexpr double kDefaultTolerance = 1e-6;
    // The most a program may print on standard output: more is wrong.
    static constexpr qint64 kOutputLimit = 1024 * 1024;

    double timeLimit = kDefaultTimeLimit;
    CompareMode compare = CompareMode::Lines;
    double tolerance = kDefaultTolerance;

    int timeLimitMs() const { return int(timeLimit * 1000.0 + 0.5); }
};

// "lines", "exact", "numbers".
QString compareModeName(CompareMode mode);
// The mode a name stands for, letter case ignored; false for another name.
bool compareModeFromName(const QString &name, CompareMode &mode);
// "2 s", "0.5 s": a time limit as a learner reads it.
QString secondsText(double seconds);
