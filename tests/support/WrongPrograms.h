#pragma once

#include "explain/Explanation.h"

#include <QByteArray>
#include <vector>

// Real wrong programs a learner writes, each with the number of the first
// error the compiler reports for it (with message numbers switched on) and
// a phrase of the explanation a learner should see for that error, from
// the learners' file or from the compiler's own message file.
struct WrongProgram {
    const char *name;
    const char *body; // after "program p;\n"
    int number;
    Explanation::Source from;
    const char *phrase;

    QByteArray source() const { return QByteArray("program p;\n") + body; }
};

const std::vector<WrongProgram> &wrongPrograms();
