#pragma once

// The names of the Free Pascal runtime's error codes, as a program reports
// them ("Runtime error 200 at $..."), in English and in the languages the
// window speaks. Plain C++ without Qt: korvane-run includes it too.
#include "pascal/RuntimeErrorName.h"
#include "pascal/RuntimeErrorNamesDe.h"
#include "pascal/RuntimeErrorNamesRu.h"

#include <cstddef>
#include <string_view>

inline constexpr RuntimeErrorName kRuntimeErrorNames[] = {
    {1, "Invalid function number"},
    {2, "File not found"},
    {3, "Path not found"},
    {4, "Too many open files"},
    {5, "File access denied"},
    {6, "Invalid file handle"},
    {12, "Invalid file access code"},
    {15, "Invalid drive number"},
    {16, "Cannot remove current directory"},
    {17, "Cannot rename across drives"},
    {100, "Disk read error"},
    {101, "Disk write error"},
    {102, "File not assigned"},
    {103, "File not open"},
    {104, "File not open for input"},
    {105, "File not open for output"},
    {106, "Invalid numeric format"},
    {107, "Invalid enumeration"},
    {200, "Division by zero"},
    {201, "Range check error"},
    {202, "Stack overflow error"},
    {203, "Heap overflow error"},
    {204, "Invalid pointer operation"},
    {205, "Floating point overflow"},
    {206, "Floating point underflow"},
    {207, "Invalid floating point operation"},
    {210, "Object not initialized"},
    {211, "Call to abstract method"},
    {212, "Stream registration error"},
    {213, "Collection index out of range"},
    {214, "Collection overflow error"},
    {215, "Arithmetic overflow error"},
    {216, "General protection fault"},
    {217, "Unhandled exception"},
    {218, "Invalid value specified"},
    {219, "Invalid typecast"},
    {222, "Variant dispatch error"},
    {223, "Variant array create"},
    {224, "Variant is not an array"},
    {225, "Variant array bounds check error"},
    {227, "Assertion failed"},
    {229, "Safecall error check"},
    {231, "Exception stack corrupted"},
    {232, "Threads not supported"},
};

template <std::size_t N>
inline const char *runtimeErrorNameIn(const RuntimeErrorName (&table)[N], int code)
{
    for (const RuntimeErrorName &n : table)
        if (n.code == code)
            return n.name;
    return nullptr;
}

// The English name of a runtime error code, or nullptr for a code without one.
inline const char *runtimeErrorName(int code) { return runtimeErrorNameIn(kRuntimeErrorNames, code); }

// The name in `language` ("de", "ru"; anything else is English), the
// English one where that language has none; nullptr for a code without one.
inline const char *runtimeErrorName(int code, std::string_view language)
{
    const char *name = nullptr;
    if (language == "de")
        name = runtimeErrorNameIn(kRuntimeErrorNamesDe, code);
    else if (language == "ru")
        name = runtimeErrorNameIn(kRuntimeErrorNamesRu, code);
    return name ? name : runtimeErrorName(code);
}
