#pragma once

#include <QProcessEnvironment>

// The environment of a terminal window Korvane opens (Run's, the
// debugger's): its own, but with LC_ALL=C.UTF-8 when Korvane's locale does
// not give UTF-8 (LANG=C, or a language whose locale is not installed).
// Korvane's words there (in German or Russian) and Pascal programs' output
// are UTF-8, and a terminal shows bytes as its locale's character set:
// C.UTF-8 is on every system.
QProcessEnvironment terminalEnvironment();

// Whether the locale this program runs in uses UTF-8.
bool localeIsUtf8();
