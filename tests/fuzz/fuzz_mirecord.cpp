// gdb's machine-interface lines.
#include "FuzzInput.h"

#include "debugger/mi/MiRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const FuzzInput input(data, size);
    for (const QByteArray &line : input.bytes().split('\n')) {
        // A line that gives no record is passed over; a parsed one has its two texts joined and
        // quoted in one call.
        if (const std::optional<MiRecord> record = MiRecord::parse(line))
            MiRecord::quote(record->streamText + record->resultClass);
    }
    return 0;
}
