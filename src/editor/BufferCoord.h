#pragma once

// A text position of the editor control: character column and line, both
// counted from 1. (-1, -1) stands for no position.
struct BufferCoord {
    int column = -1;
    int line = -1;

    bool operator==(const BufferCoord &o) const { return column == o.column && line == o.line; }
    bool operator!=(const BufferCoord &o) const { return !(*this == o); }
};
