#pragma once

#include "exercises/CheckSettings.h"

#include <QList>
#include <QString>
#include <QStringList>

// One test case: the input a program reads and the output it should write.
struct ExerciseCase {
    QString name;         // the file name without extension or folder: "03"
    QString inputFile;    // NAME.in; empty when the case has none (empty input)
    QString expectedFile; // NAME.out (for Make Expected Output: where it goes)
};

// An exercise as its folder describes it (see ExerciseFolder).
struct Exercise {
    QString folder;
    QString title;     // the statement's first line
    QString statement; // the whole of exercise.txt
    QList<ExerciseCase> cases; // in natural order of their names
    CheckSettings settings;
    // What exercise.ini held that could not be used, each with the default
    // used instead; and files that are odd but usable.
    QStringList warnings;
};
