#pragma once

#include "pascal/PascalTokenizer.h"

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

// The part of a Pascal page an analysis around some text reads: whole lines
// from at most kPascalSpanReach bytes before it to as far after it (all of
// a page of ordinary size). Learners' pages are far smaller; in a huge one
// the cost of each analysis stays bounded, and what lies farther away is
// not seen.
constexpr long kPascalSpanReach = 256 * 1024;
struct PascalSpan {
    const char *data = nullptr; // valid until the text changes
    long start = 0;             // position of data[0]
    long length = 0;
    int firstLine = 0;
    PascalTokenizer::State state = PascalTokenizer::State::Code;
    bool fromTextStart = true; // the span starts where the text does
    bool toTextEnd = true;     // and ends where it does
};
PascalSpan pascalSpan(EditorView *view, long from, long to);
