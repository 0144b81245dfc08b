#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// The table of first-year mistakes in tests/fixtures/mistakes.txt (its
// head comment tells the format): each row a small program as a learner
// writes it, where its mistake is, and a word the explanation must hold.
struct MistakeRow {
    enum class Kind { Compile, Warning, Run };
    QString name;
    Kind kind = Kind::Compile;
    QString file; // where the mistake is
    int line = 0;
    int firstColumn = 0; // 0: any column of the line
    int lastColumn = 0;
    QString word;
    QByteArray input; // typed into a run
    bool window = false;
    QList<QPair<QString, QByteArray>> files;

    // Writes the row's files into a folder.
    bool writeTo(const QString &folder) const;
    // Whether a place lies where the mistake is (the column: its first byte).
    bool placeRight(const QString &file, int line, int column) const;
};

// The rows, or none (with the reason on standard error) when the file
// cannot be read or a row is malformed.
QList<MistakeRow> readMistakeTable(const QString &path);
