#pragma once

#include <QStringList>

// The units a text uses, lower case: the system unit, the objpas unit in the
// modes that bring it, and those of its uses clauses (dotted names joined),
// in the order they are named.
QStringList pascalUsedUnits(const char *data, int length);
