#pragma once

#include <QString>
#include <QStringList>

// How a check builds a source: with the options Compile (F9) gives the
// compiler, then the compiler settings' options, its output (program,
// objects, units) all in a folder of the check's own, so nothing is written
// beside the source.
QStringList checkCompilerArguments(const QString &source, const QString &outputFolder, const QString &program,
                                   const QStringList &options);

// The first error a compile's output names, in a learner's words:
// "line 4: Identifier not found "x"" (with the file's name when it is not
// the source's: "line 2 of mylib.pas: ..."); the line and file, when one is
// named, go to `line` and `file`. Something always comes back: the last
// fatal message, else the compiler's exit code.
QString firstCompileError(const QStringList &output, const QString &source, int exitCode, int &line, QString &file);
