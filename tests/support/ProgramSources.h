#pragma once

#include <QByteArray>
#include <QString>

// Programs of the tests of several files and of the compiler settings.

// A sum that leaves SmallInt's range: with range checks it stops with
// runtime error 201; without, it prints -23788.
extern const QByteArray kSumOverflowsSmallInt;

// prog.pas, which uses the unit mathu.pas and includes part.inc, in a
// folder: built and run it prints "from the include" and 42.
bool writeProgramWithUnitAndInclude(const QString &folder);

// Runs a built program to its end (at most 30 s): its exit code (-1 when it
// did not end), its output (trimmed) in `output` when given.
int runToEnd(const QString &program, QByteArray *output = nullptr);
