// What ppudump writes about compiled units, read into completion entries.
#include "FuzzInput.h"

#include "completion/PpuDump.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const FuzzInput input(data, size);
    QList<PpuUnit> units;
    QString error;
    if (!parsePpuDump(input.bytes(), units, error))
        return 0;
    QHash<QString, PpuTypeNames> typeNames;
    PpuTypeNames system;
    for (const PpuUnit &unit : units) {
        // Until the unit named "system" has been met, `system` is still empty, so units listed
        // before it are read without its names.
        typeNames.insert(unit.name, ppuTypeNames(unit, system));
        if (unit.name == QLatin1String("system"))
            system = typeNames.value(unit.name);
    }
    // A second loop, so that each unit's entries are made with the names of all units, later ones
    // included.
    for (const PpuUnit &unit : units)
        ppuEntries(unit, typeNames);
    return 0;
}
