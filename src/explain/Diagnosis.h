#pragma once

#include <QHash>
#include <QString>

// The learner mistake found behind a compiler message or a runtime error:
// which one (its name in the explanations file), where it is (which may be
// another line, column or file than the compiler named), the words its
// explanation fills in ({name}, {fix}, ...) and the explanation itself.
struct Diagnosis {
    QString mistake; // empty when no mistake was recognised
    QString file;    // the cause's file (a path); empty: the message's own
    int line = 0;    // from 1; 0 when the place is not known
    int column = 0;  // in bytes of the line, from 1; 0 for the whole line
    int endColumn = 0;
    QHash<QString, QString> fields;
    QString text; // the explanation with its fields filled in

    bool found() const { return !mistake.isEmpty(); }
};
