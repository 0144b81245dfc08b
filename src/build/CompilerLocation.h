#pragma once

#include <QString>

// Where Compile finds the Free Pascal compiler. A compiler shipped below the
// program's own folder wins, so a build folder or a portable copy keeps the
// one it came with; an installed program uses the system's fpc on PATH.

// <programFolder>/lib/rtl/fpc, whether or not it exists.
QString bundledCompilerPath(const QString &programFolder);

// The bundled compiler when a file lies there, else the first executable
// fpc on PATH; empty when neither exists.
QString findCompiler(const QString &programFolder);
