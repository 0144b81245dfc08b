#pragma once

#include "pascal/CompletionCatalog.h"

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>

// Reading the interface of compiled Free Pascal units from what
// `ppudump -Fj` writes: a JSON array with one object a unit. Type
// references name a unit by its index in the unit's "Units" list (none for
// the unit itself) and a definition by its id there.

struct PpuUnit {
    QString name;         // lower case
    QStringList uses;     // lower case, the order references count in
    QJsonArray interface; // the declarations of the unit's interface
};

// Display names of a unit's type definitions by id ("LongInt",
// "array of Byte"); definitions without a name are spelt out as far as the
// unit itself and the system unit tell.
using PpuTypeNames = QHash<int, QString>;

// The units of ppudump's output. Its JSON is not always valid (math.ppu
// holds the bare words Nan, +Inf and -Inf, and 3.4E-4932, which no double
// holds): those values are mended first. False, with the reason, when it
// cannot be read.
bool parsePpuDump(const QByteArray &json, QList<PpuUnit> &units, QString &error);

// The type names of a unit; `system` is the system unit's own (empty for the
// system unit itself).
PpuTypeNames ppuTypeNames(const PpuUnit &unit, const PpuTypeNames &system);

// The names a unit offers, with call tips for its routines
// ("IntToStr(Value: LongInt): AnsiString"). `typeNames` holds the type names
// of the unit itself and of the units it uses, by lower-case unit name;
// a type of a unit missing there is left out of the tip.
CompletionEntries ppuEntries(const PpuUnit &unit, const QHash<QString, PpuTypeNames> &typeNames);
