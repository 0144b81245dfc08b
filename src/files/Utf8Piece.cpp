/*
 * Decodes one piece: the lead byte gives the length, each following byte adds six bits, and a
 * failed check returns 1 with the raw-byte answer set at the start.
 */
#include "files/Utf8Piece.h"

int utf8PieceAt(const unsigned char *p, const unsigned char *end, char32_t &cp, Utf8Piece &kind)
{
    const unsigned char c = *p;
    kind = Utf8Piece::RawByte;
    cp = c;
    if (c < 0x80) {
        kind = Utf8Piece::Character;
        return 1;
    }
    int n;
    char32_t value;
    if ((c & 0xE0) == 0xC0) {
        n = 1;
        value = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        n = 2;
        value = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        n = 3;
        value = c & 0x07;
    } else
        return 1;
    if (end - p <= n)
        return 1;
    for (int i = 1; i <= n; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 1;
        value = (value << 6) | (p[i] & 0x3F);
    }
    // Overlong example: C0 80 decodes to 0, below 0x80, so C0 stays a raw byte.
    if ((n == 1 && value < 0x80) || (n == 2 && value < 0x800) || (n == 3 && value < 0x10000) || value > 0x10FFFF)
        return 1;
    cp = value;
    kind = (value >= 0xD800 && value <= 0xDFFF) ? Utf8Piece::Surrogate : Utf8Piece::Character;
    return n + 1;
}
