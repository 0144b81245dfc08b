#pragma once

#include <QtGlobal>

// A process told apart from any later one that gets its id: the id and the
// start time (clock ticks after boot). Files a program leaves are marked
// with it, so that another program knows whether their writer still runs.
struct ProcessStamp {
    qint64 pid = 0;
    quint64 start = 0;

    // This process, as it is now (a forked child is a process of its own).
    static ProcessStamp current();
    // A process's start time (field 22 of /proc/<pid>/stat); 0 when none
    // runs, also when it has ended and waits to be reaped (a zombie).
    static quint64 startTimeOf(qint64 pid);
    // Whether the process runs now: its id taken by a later process does
    // not count.
    bool isRunning() const { return start != 0 && startTimeOf(pid) == start; }
};
