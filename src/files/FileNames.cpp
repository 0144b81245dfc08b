/*
 * Compares two names unit by unit with a to z raised to capitals, so "é" and "É" stay different.
 */
#include "files/FileNames.h"

bool sameFileName(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return false;
    auto up = [](ushort c) { return (c >= 'a' && c <= 'z') ? ushort(c - 32) : c; };
    for (int i = 0; i < a.size(); ++i)
        if (up(a.at(i).unicode()) != up(b.at(i).unicode()))
            return false;
    return true;
}
