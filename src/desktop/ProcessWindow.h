#pragma once

#include <QtGlobal>

// Looks, for at most waitMs, for a top-level X11 window whose _NET_WM_PID is
// `pid` and brings it to the front (stacking order, and the window
// manager's active window where one runs). Answers whether a window was
// found. Without DISPLAY, or when the X server cannot be reached, answers
// false at once.
bool raiseWindowOfProcess(qint64 pid, int waitMs);
