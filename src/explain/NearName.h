#pragma once

#include <QString>
#include <QStringList>

// The name a misspelt one was most likely meant to be: the candidate that
// takes the fewest letter edits (insert, delete, change, swap two), at
// most one for short names and two for longer ones; letter case does not
// count. Empty when none is near enough.
QString nearestName(const QString &name, const QStringList &candidates);

// Letter edits between two words, capped: the cap + 1 when farther.
int editDistance(const QString &a, const QString &b, int cap);
