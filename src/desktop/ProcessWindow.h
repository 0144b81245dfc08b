#pragma once

#include <QtGlobal>

// Looks, for at most waitMs, for a top-level X11 window whose _NET_WM_PID is
// `pid` and brings it to the front (stacking order, and the window
// manager's active window where one runs). Answers whether a window was
// found. Without DISPLAY, or when the X server cannot be reached, answers
// false at once.
bool raiseWindowOfProcess(qint64 pid, int waitMs);

// One look (no wait) for the top-level window of `pid`: when it lies partly
// off the work area (the screen less the panels, _NET_WORKAREA), it is
// moved, with its frame, fully onto it, and made smaller where it is
// larger. Answers whether the window lies on the work area (false while
// it is not there, or not yet managed and framed by the window manager,
// or just asked to move: look again).
bool fitWindowOfProcess(qint64 pid);
