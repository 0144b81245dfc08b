#pragma once

#include <QString>

// File names compare without regard to the case of the letters A to Z; every
// other character must match exactly.
bool sameFileName(const QString &a, const QString &b);
