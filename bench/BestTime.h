#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <functional>

// The shortest time of `rounds` runs, in milliseconds: the run least
// disturbed by the rest of the machine.
inline double bestMs(int rounds, const std::function<void()> &run)
{
    double best = 1e300;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        run();
        best = std::min(best, timer.nsecsElapsed() / 1.0e6);
    }
    return best;
}
