#pragma once

#include "debugger/PascalText.h"

#include <QString>

#include <functional>

// A Pascal expression of the learner's (a watch) in the form gdb reads
// rightly for a program compiled with -gw:
//   M[2, 3] -> M[2][3]   (gdb reads the comma form silently wrong)
//   S[1]    -> S[(1)-1]  for an AnsiString (gdb counts its characters from 0)
//   D[1]    -> D^[1]     for a dynamic array (gdb sees only a pointer)
// Types come from `typeOfName` (a variable's C type by its upper-case name)
// and `fieldType`; parts of unknown type are left as they are.
QString gdbExpression(const QString &pascal, const std::function<QString(const QString &)> &typeOfName,
                      const FieldTypeLookup &fieldType);
