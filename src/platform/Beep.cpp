/*
 * Counts each beep by its kind, then has QApplication sound it.
 */
#include "platform/Beep.h"

#include <QApplication>

namespace {
int gCounts[2] = {0, 0};
}

void MessageBeep(BeepKind kind)
{
    ++gCounts[int(kind)];
    QApplication::beep();
}

int BeepCount(BeepKind kind) { return gCounts[int(kind)]; }
