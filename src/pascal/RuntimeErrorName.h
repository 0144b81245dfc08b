#pragma once

// One row of a runtime error names table (RuntimeErrorNames.h and its
// translations): plain C++ without Qt, as korvane-run includes them.
struct RuntimeErrorName {
    int code;
    const char *name;
};
