/*
 * Sounds the application beep and counts the calls per kind.
 */
#include "desktop/Beep.h"

#include <QApplication>

namespace {
int gCounts[2] = {0, 0};
}

void messageBeep(BeepKind kind)
{
    ++gCounts[int(kind)];
    QApplication::beep();
}

int beepCount(BeepKind kind) { return gCounts[int(kind)]; }
