#pragma once

// The editor's bytes are UTF-8 where they can be, and raw bytes where the
// file held bytes that are not: both the files' decoding and the search's
// read them one piece at a time, the same way.
enum class Utf8Piece {
    Character, // an ASCII byte or a valid UTF-8 sequence
    Surrogate, // the three-byte form of a lone UTF-16 surrogate (U+D800..U+DFFF)
    RawByte,   // one byte that starts no valid sequence
};

// Reads the piece at p (p < end): answers its length in bytes, with its
// kind and its code point (for a raw byte: the byte's value). Overlong
// forms, values past U+10FFFF and sequences cut short are raw bytes.
int utf8PieceAt(const unsigned char *p, const unsigned char *end, char32_t &cp, Utf8Piece &kind);
