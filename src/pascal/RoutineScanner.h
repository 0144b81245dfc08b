#pragma once

#include "pascal/PascalTokenizer.h"

#include <QByteArray>
#include <QList>
#include <QString>

// A procedure, function, constructor, destructor or operator that a page
// implements (one with a body).
struct PascalRoutine {
    QString kind;      // "procedure", "function", "constructor", "destructor" or "operator"
    QString name;      // as written: "Max", "TShape.Area", "+"
    QString signature; // what follows the name: "(A, B: Integer): Integer"
    int line;          // of the heading's name, from 1
    int depth;         // 0 for a routine of the unit or program, 1 for one inside it, ...

    // "function Max(A, B: Integer): Integer"
    QString heading() const;
    // "Max(A, B: Integer): Integer"
    QString callTip() const;
};

// Lists the routines of Pascal source in text order: the ones with a body,
// nested ones and methods included; forward and external declarations, the
// declarations of a unit's interface and those inside class, object and
// record types are left out, as are comments and strings.
QList<PascalRoutine> scanRoutines(const QByteArray &utf8);
// The same for a part of a text that starts in the state given, at a line
// (from 0) given.
QList<PascalRoutine> scanRoutines(const char *data, int length, PascalTokenizer::State start, int firstLine);
