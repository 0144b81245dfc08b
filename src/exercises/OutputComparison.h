#pragma once

#include "exercises/CheckSettings.h"

#include <QByteArray>
#include <QByteArrayView>

// Where an output first differs from the expected one.
struct OutputDifference {
    bool same = true;
    // The first line (1-based) of each output that differs: for lines and
    // exact, the same line; for numbers, the lines of the first tokens that
    // differ. 0 when that output ended before it.
    int expectedLine = 0;
    int actualLine = 0;
    // What stands there (a whole line, or a token for numbers), without the
    // line end; empty with *Ended when that output ended before.
    QByteArray expected;
    QByteArray actual;
    bool expectedEnded = false;
    bool actualEnded = false;
    // The lines differ only in blanks at their ends, or (exact) only in
    // line ends (CR LF against LF, a last line break).
    bool onlyBlanks = false;
    bool onlyLineEnds = false;
    // numbers: the two tokens are both numbers (that differ by more than
    // the tolerance).
    bool numbers = false;
};

// Compares a program's output with the expected one as the settings say:
// - lines: line by line; spaces, tabs and CR at a line's end are ignored,
//   and so are empty or blank-only lines at the end (an empty output equals
//   a single line break);
// - exact: the bytes;
// - numbers: the outputs split at whitespace; a token that is a number in
//   both (an optional sign, digits with an optional fraction or a fraction
//   alone, an optional exponent) equals when they differ by at most the
//   tolerance or by at most the tolerance times the expected value's size;
//   every other token must be equal exactly.
OutputDifference compareOutputs(QByteArrayView expected, QByteArrayView actual, const CheckSettings &settings);

// Whether a token is a number as the numbers comparison reads one; its value.
bool parseNumberToken(QByteArrayView token, double &value);
