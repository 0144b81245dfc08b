#include "platform/Beep.h"

#include <QApplication>

namespace {
int gCounts[2] = {0, 0};
}

void MessageBeep(TBeepKind kind)
{
    ++gCounts[int(kind)];
    QApplication::beep();
}

int BeepCount(TBeepKind kind) { return gCounts[int(kind)]; }
