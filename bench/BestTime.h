#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <functional>
#include <vector>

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

// The times of a run taken in rounds, in turns with another's, so that a
// busy moment of a shared machine weighs on both alike; the best of them.
struct Best {
    double ms = 1e300;
    bool ok = true;
    std::vector<double> rounds; // each round's time, in order
    void take(const std::function<bool()> &run)
    {
        QElapsedTimer timer;
        timer.start();
        ok = run() && ok;
        rounds.push_back(timer.nsecsElapsed() / 1.0e6);
        ms = std::min(ms, rounds.back());
    }
};

// The median of one run's time over the other's in the same round: a round's
// two runs meet the same load, where the best of each may come from moments
// the machine was busy in different ways.
inline double medianRatio(const Best &run, const Best &floor)
{
    std::vector<double> ratios;
    for (std::size_t i = 0; i < std::min(run.rounds.size(), floor.rounds.size()); ++i)
        ratios.push_back(run.rounds[i] / floor.rounds[i]);
    if (ratios.empty())
        return 0;
    std::sort(ratios.begin(), ratios.end());
    const std::size_t mid = ratios.size() / 2;
    return ratios.size() % 2 ? ratios[mid] : (ratios[mid - 1] + ratios[mid]) / 2;
}
