#pragma once

#include <cstddef>

// A compiler message number and its kind as the message file marks it:
// 'E' error, 'F' fatal, 'W' warning, 'N' note, 'H' hint. Sorted by number.
struct MessageKindEntry {
    int number;
    char kind;
};
extern const MessageKindEntry kMessageKinds[];
extern const std::size_t kMessageKindCount;
