#pragma once

#include <cstdio>

// One benchmark row: the measure, its floor measured in the same run, and
// the ratio of the two.
inline void floorRow(const char *what, double ms, const char *floorWhat, double floorMs)
{
    std::printf("%s: %.2f ms | floor: %s %.2f ms | %.2fx\n", what, ms, floorWhat, floorMs,
                floorMs > 0 ? ms / floorMs : 0.0);
}
