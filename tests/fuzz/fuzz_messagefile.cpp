// The compiler's message file: read, then every message's explanation.
#include "FuzzInput.h"

#include "explain/CompilerMessageFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput input(data, size);
    CompilerMessageFile messages;
    if (!messages.load(input.file()))
        return 0;
    // The numbers are not listed: those a file can name, with a bound.
    int left = messages.count();
    for (int number = 0; number < 100000 && left > 0; ++number) {
        if (!messages.name(number).isEmpty()) {
            --left;
            messages.explanation(number);
        }
    }
    return 0;
}
