#pragma once

#include "debugger/GdbType.h"

#include <QString>

#include <functional>

class PrintedValue;
class SourceNames;

// Values as Pascal writes them, from gdb's printing of them.

// The C type of a field of a record or object type, as far as it is known
// (empty when not).
using FieldTypeLookup = std::function<QString(const QString &ownerType, const QString &field)>;

// One scalar: "0x428028 'Hello'" -> 'Hello', "81 'Q'" -> 'Q', "10 #10" -> #10,
// "0x0" -> nil (or '' for a string type), "0x7ffff7fe" -> $7FFFF7FE,
// "true" -> True, "[RED, BLUE]" -> [Red, Blue].
QString pascalScalar(const QString &printed, GdbType::Shape shape, const SourceNames &names);

// A whole value: arrays as (1, 2, 3), records and objects as (X: 3; Name: 'pt').
QString pascalValue(const PrintedValue &value, const QString &cType, const SourceNames &names,
                    const FieldTypeLookup &fieldType = {});
