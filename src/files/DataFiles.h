#pragma once

#include <QString>

// A data file Korvane ships for teachers to add to (explanations.txt,
// help.txt, templates.txt): the one beside the program (a build folder or a
// portable copy), else the one in <prefix>/share/korvane for a program in
// <prefix>/bin; empty when there is none.
QString installedDataFile(const QString &name);
