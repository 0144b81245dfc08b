#pragma once

// A text position of the editor control: character column and line, both
// counted from 1. (-1, -1) stands for no position.
struct BufferCoord {
    int Char = -1;
    int Line = -1;

    bool operator==(const BufferCoord &o) const { return Char == o.Char && Line == o.Line; }
    bool operator!=(const BufferCoord &o) const { return !(*this == o); }
};
