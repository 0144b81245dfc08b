// The small files Korvane reads: the run report, settings, the learners'
// explanations.
#include "FuzzInput.h"

#include "build/RunReport.h"
#include "explain/LearnerExplanations.h"
#include "files/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput input(data, size);
    // One path serves all three readers: each opening of it starts at offset 0, although the write
    // left the descriptor's own offset at the end. `input` has to outlive them, since its
    // destructor closes the descriptor.
    const QString path = input.file();
    if (const std::optional<RunReport> report = RunReport::read(path))
        report->errorText();
    const IniFile ini(path);
    ini.readString(QStringLiteral("Editor"), QStringLiteral("Font"), QString());
    ini.readInteger(QStringLiteral("Editor"), QStringLiteral("Size"), 0);
    LearnerExplanations learners;
    if (learners.load(path))
        learners.find(LearnerExplanations::Topic::Compiler, 5000, u"Identifier not found \"x\"");
    return 0;
}
