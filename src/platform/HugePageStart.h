#pragma once

// Opening a file of many megabytes is mostly page faults on fresh memory:
// the editor keeps the text and a style byte per character, and every 4 KB
// page of them faults once. glibc's malloc can back its large blocks with
// transparent huge pages (one fault per 2 MB), but takes that setting only
// from the environment when a process starts. So a start with a big file
// named on the command line restarts itself once, at once, with the setting.
//
// Call first thing in main(), before any other work. Returns only when no
// restart is done (also when it fails); after a restart it removes the
// setting again, so the compiler and the user's programs do not inherit it.
// A GLIBC_TUNABLES the user set is left alone.
void restartWithHugePagesForBigFiles(int argc, char *argv[]);
