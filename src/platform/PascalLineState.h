#pragma once

#include "platform/PascalTokenizer.h"

#include <QByteArray>

class EditorView;

// Whether a position of a Pascal page lies in code or inside a comment left
// open above it, as the colouring sees it (the text before it is coloured
// first when it is not yet).
PascalTokenizer::State pascalStateAt(EditorView *view, long position);

// One line of a Pascal page with its tokens (offsets within the line).
struct PascalLine {
    QByteArray text; // without the line break
    long start = 0;  // position of the line's first byte
    std::vector<PascalToken> tokens;
};
PascalLine pascalLine(EditorView *view, int line);
