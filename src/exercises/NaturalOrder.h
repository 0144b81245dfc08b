#pragma once

#include <QStringView>

// Names in the order a person expects: runs of digits compare by their
// value ("2" before "10"), the rest character by character. A total order:
// names that differ only in leading zeros or letter case still come in one
// fixed order.
bool naturalLess(QStringView a, QStringView b);
