#pragma once

#include <QString>
#include <QStringView>

// A compiler message that names a place: "file(line,column) Kind: text" or
// "file(line) Kind: text", with or without the message number the compiler
// adds when asked to (-vq): "file(line,column) Kind: (number) text".
struct CompilerMessage {
    enum class Kind { Error, Fatal, Warning, Hint, Note };
    Kind kind = Kind::Error;
    QString file; // as the compiler wrote it (relative to the folder it ran in, or absolute)
    int line = 0;
    int column = 0; // counted in bytes of the line as the compiler read it; 0 when none is named
    int number = 0; // the compiler's message number; 0 when the line carries none
    QString text;   // from the kind on, without the number: "Error: Identifier not found ..."

    // The words after the kind: "Identifier not found ...".
    QStringView words() const;
};

// Reads a message line; false when it names no place (or no kind above).
bool parseCompilerMessage(QStringView line, CompilerMessage &message);

// Where a line of compiler output holds its message number: "(5000) " at
// the start of the line, after a kind at the start ("Fatal: (1018) ..."),
// or after a place and a kind ("t.pas(4,3) Error: (5000) ...").
struct MessageNumber {
    int number = 0;      // 0 when the line holds none
    qsizetype start = 0; // where "(" stands
    qsizetype end = 0;   // just after the blank that follows ")"
};
MessageNumber findMessageNumber(QStringView line);

// The line as the user sees it: without "(5000) ". A line without a
// number comes back as it is.
QString withoutMessageNumber(QStringView line);
