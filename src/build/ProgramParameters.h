#pragma once

#include <QString>
#include <QStringList>

// What a page's program is started with, by Run and by Debug alike: its
// command line, split into arguments as a shell would split it (no shell
// runs, nothing is expanded), and a file it reads as its standard input
// instead of the keyboard (empty: the keyboard).
struct ProgramParameters {
    QString commandLine;
    QString inputFile;

    // The arguments; false, with the reason in *error, for an unclosed quote.
    bool arguments(QStringList *words, QString *error = nullptr) const;
    // An empty list for a command line that does not split.
    QStringList arguments() const;
};
