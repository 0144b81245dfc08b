// The LaTeX of the compiler's message file, read into plain text.
#include "FuzzInput.h"

#include "explain/LatexText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const FuzzInput input(data, size);
    plainTextFromLatex(input.text().split(QLatin1Char('\n')));
    return 0;
}
