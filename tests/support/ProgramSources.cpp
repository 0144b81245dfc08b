/*
 * Supplies Pascal sources with known results and runs built programs to compare against them. One
 * source is a constant that a test writes out itself; the other is spread over three files put
 * into one folder. runToEnd() takes the path of the finished program and starts it without
 * arguments, blocking until it ends or its time is up.
 */
#include "ProgramSources.h"

#include "TestSupport.h"

#include <QDir>
#include <QProcess>

// The sum passes 32767 at i = 256, where it would be 32896. The full sum is 500500; cut to 16 bits
// that is 41748, which read as signed is 41748 - 65536 = -23788.
const QByteArray kSumOverflowsSmallInt = "program sum;\n"
                                         "var total: SmallInt; i: Integer;\n"
                                         "begin\n"
                                         "  total := 0;\n"
                                         "  for i := 1 to 1000 do\n"
                                         "    total := total + i;\n"
                                         "  WriteLn(total);\n"
                                         "end.\n";

bool writeProgramWithUnitAndInclude(const QString &folder)
{
    const QDir dir(folder);
    // The writes are joined by &&, so the first that fails keeps the later files from being
    // written.
    return writeFileBytes(dir.filePath("prog.pas"), "program prog;\n"
                                                    "uses mathu;\n"
                                                    "begin\n"
                                                    "  {$I part.inc}\n"
                                                    "  WriteLn(Twice(21));\n"
                                                    "end.\n")
           && writeFileBytes(dir.filePath("mathu.pas"), "unit mathu;\n"
                                                        "interface\n"
                                                        "function Twice(n: Integer): Integer;\n"
                                                        "implementation\n"
                                                        "function Twice(n: Integer): Integer;\n"
                                                        "begin\n"
                                                        "  Twice := 2 * n;\n"
                                                        "end;\n"
                                                        "end.\n")
           && writeFileBytes(dir.filePath("part.inc"), "WriteLn('from the include');\n");
}

int runToEnd(const QString &program, QByteArray *output)
{
    QProcess process;
    process.start(program, {});
    if (!process.waitForFinished(30000)) {
        process.kill();
        // Waits for the killed process to be gone before `process` is destroyed. `output` is left
        // as it was on this way out.
        process.waitForFinished();
        return -1;
    }
    if (output)
        *output = process.readAllStandardOutput().trimmed();
    return process.exitCode();
}
