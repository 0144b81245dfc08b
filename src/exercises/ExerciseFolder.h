#pragma once

#include "exercises/Exercise.h"

#include <QCoreApplication>
#include <QString>

// Reads an exercise folder: exercise.txt (the statement, its first line the
// title), the cases NAME.in / NAME.out in the folder itself or in tests/
// (an .out without its .in has empty input), in natural order of their
// names, and the optional exercise.ini's [Check] section (keys in any letter
// case: TimeLimit, Compare, Tolerance). A value that cannot be used, an
// unknown key or section is named in a warning and its default used.
class ExerciseFolder {
    Q_DECLARE_TR_FUNCTIONS(ExerciseFolder)

public:
    // What the folder is read for: checking needs each case's expected
    // output; making the expected outputs needs the inputs, and every case
    // with an .in is one to make (its .out may be missing).
    enum class Purpose { Check, MakeExpected };

    // The largest statement read, and the largest expected output: one
    // larger than what a program may print could never be matched.
    static constexpr qint64 kMaxStatementSize = 256 * 1024;

    // False with the reason, in a sentence naming the folder or file, when
    // the folder cannot be used: it does not exist, has no exercise.txt
    // (or one that cannot be read or is not text), no case, a case both in
    // the folder and in tests/, a NAME.in without its .out (when checking),
    // a case file that cannot be read.
    static bool read(const QString &folder, Purpose purpose, Exercise &exercise, QString &error);

    // Whether a folder holds an exercise.txt.
    static bool isExercise(const QString &folder);
    // The exercise a source file belongs to: its own folder when that holds
    // an exercise, else that folder's parent when it does; else empty.
    static QString exerciseOf(const QString &sourceFile);
};
