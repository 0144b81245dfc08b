#pragma once

#include "pascal/CompletionCatalog.h"

// The routines the compiler itself knows (WriteLn, Length, Inc ...), which
// no unit declares, each with its call tip.
const CompletionEntries &pascalIntrinsics();
