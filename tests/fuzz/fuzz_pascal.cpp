// Pascal source: tokens, block pairs and the routine list.
#include "FuzzInput.h"

#include "pascal/PascalBlocks.h"
#include "pascal/RoutineScanner.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const FuzzInput input(data, size);
    const QByteArray &source = input.bytes();
    PascalTokenizer tokenizer(source.constData(), int(source.size()));
    std::vector<PascalToken> tokens;
    PascalToken token;
    // The tokens are all collected first, because the block pairing below works on the finished
    // list.
    while (tokenizer.next(token))
        tokens.push_back(token);
    const PascalBlocks blocks(source.constData(), tokens);
    // Asks for the partner of every token, not just of those that open or close a block.
    for (size_t i = 0; i < tokens.size(); ++i)
        blocks.partner(int(i));
    scanRoutines(source);
    return 0;
}
