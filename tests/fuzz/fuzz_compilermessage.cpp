// The compiler's output lines.
#include "FuzzInput.h"

#include "build/CompilerMessage.h"

#include <QList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const FuzzInput input(data, size);
    // Kept in a variable because the lines split from it below are views into its characters, not
    // copies of them.
    const QString text = input.text();
    for (const QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        CompilerMessage message;
        parseCompilerMessage(line, message);
    }
    return 0;
}
