/*
 * Turns a run into a case's result. judgeRun first copies what the run recorded, then tests the
 * outcomes in a fixed order and returns at the first that applies, so output is compared only when
 * the program started, kept to the time and output limits and ended with exit code 0. The two
 * describe helpers write the brief and the sentence from fields judgeRun has already filled, so
 * they must be called after that.
 */
#include "exercises/VerdictRules.h"

#include "exercises/CaseRun.h"
#include "pascal/LocalRuntimeErrorName.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstring>

QString shownText(const QByteArray &bytes, int maxChars)
{
    // Decoded before it is cut, so the limit counts QString characters and not bytes, and no UTF-8
    // sequence is split. The "…" comes on top of maxChars.
    QString text = QString::fromUtf8(bytes);
    if (text.size() > maxChars)
        text = text.left(maxChars) + QStringLiteral("…");
    return text;
}

namespace {
// The verdicts' words, for the translations.
struct VerdictRules {
    Q_DECLARE_TR_FUNCTIONS(VerdictRules)
};

QString quoted(const QByteArray &bytes) { return QLatin1Char('`') + shownText(bytes) + QLatin1Char('`'); }

// The order of the branches matters, as several flags can be set at once. Expected "a\n\n" against
// "a\n" in exact mode sets both onlyLineEnds and actualEnded, and the sentence about line ends is
// the one wanted.
void describeDifference(CaseResult &r, const CheckSettings &settings)
{
    const OutputDifference &d = r.difference;
    const int line = d.expectedEnded ? d.actualLine : d.expectedLine;
    r.brief = VerdictRules::tr("line %1").arg(line);
    if (d.onlyLineEnds) {
        r.brief = VerdictRules::tr("line ends");
        r.sentence = VerdictRules::tr("The lines are right, but their ends differ (CR LF against LF, or a line break "
                                      "at the very end), and this exercise compares the output exactly.");
    } else if (d.onlyBlanks) {
        // The line goes in first and both quoted texts in one arg call, so a "%3" printed by the
        // program is not taken for a place marker.
        r.sentence = VerdictRules::tr("line %1: expected %2, your program wrote %3: the spaces at the end differ, and "
                                      "this exercise compares the output exactly.")
                         .arg(line)
                         .arg(quoted(d.expected), quoted(d.actual));
    } else if (d.actualEnded) {
        r.sentence = VerdictRules::tr("line %1: expected %2, but your program's output ended before it.")
                         .arg(line)
                         .arg(quoted(d.expected));
    } else if (d.expectedEnded) {
        r.sentence = VerdictRules::tr("line %1: your program wrote %2 after all that was expected.")
                         .arg(line)
                         .arg(quoted(d.actual));
    } else if (d.numbers) {
        r.sentence =
            VerdictRules::tr("line %1: expected the number %2, your program wrote %3 (they may differ by %4 at most).")
                .arg(line)
                .arg(quoted(d.expected), quoted(d.actual), QString::number(settings.tolerance));
    } else {
        r.sentence = VerdictRules::tr("line %1: expected %2, your program wrote %3")
                         .arg(line)
                         .arg(quoted(d.expected), quoted(d.actual));
    }
}

void describeRuntimeError(CaseResult &r, const CaseRun &run)
{
    const RuntimeErrorScanner &scan = run.runtimeError();
    // A runtime error found by the scanner says more than a signal or an exit code, so it is
    // described first.
    if (scan.found()) {
        const QString name = localRuntimeErrorName(r.runtimeCode);
        // The exception's text is preferred, then the local name of the code, then the bare
        // number.
        const QString words = !r.exception.isEmpty() ? r.exception
                              : !name.isEmpty()      ? name
                                                     : VerdictRules::tr("runtime error %1").arg(r.runtimeCode);
        // A scan can find a code without a line; then neither line nor file is mentioned.
        if (r.runtimeLine > 0) {
            r.brief = VerdictRules::tr("%1, line %2").arg(words).arg(r.runtimeLine);
            r.sentence = VerdictRules::tr("Runtime error %1 (%2) at line %3 of %4.")
                             .arg(r.runtimeCode)
                             .arg(words)
                             .arg(r.runtimeLine)
                             .arg(QFileInfo(r.runtimeFile).fileName());
        } else {
            r.brief = words;
            r.sentence = VerdictRules::tr("Runtime error %1 (%2).").arg(r.runtimeCode).arg(words);
        }
    } else if (r.crashed) {
        // For a crashed run the exit code holds the signal's number. strsignal's text is in the
        // locale's encoding, and the null test covers a number without one.
        const char *name = ::strsignal(r.exitCode);
        r.brief = VerdictRules::tr("signal %1").arg(r.exitCode);
        r.sentence = VerdictRules::tr("Your program was ended by signal %1 (%2).")
                         .arg(r.exitCode)
                         .arg(QString::fromLocal8Bit(name ? name : ""));
    } else {
        r.brief = VerdictRules::tr("exit code %1").arg(r.exitCode);
        r.sentence = VerdictRules::tr("Your program ended with exit code %1; a program that ends normally gives 0 "
                                      "(does it call Halt?).")
                         .arg(r.exitCode);
    }
}
} // namespace

CaseResult judgeRun(const QString &name, const CaseRun &run, const QByteArray &expected, const CheckSettings &settings)
{
    CaseResult r;
    r.name = name;
    r.timeMs = run.elapsedMs();
    r.output = run.output();
    r.outputCut = run.outputCut();
    r.crashed = run.crashed();
    r.exitCode = run.exitCode();
    r.errorOutput = run.errorOutput();
    const RuntimeErrorScanner &scan = run.runtimeError();
    // Filled whatever the verdict turns out to be, so a run that timed out can carry these fields
    // too.
    if (scan.found()) {
        r.runtimeCode = scan.code();
        r.runtimeLine = scan.line();
        r.runtimeFile = QString::fromStdString(scan.file());
        r.exception = QString::fromStdString(scan.exception());
    }
    if (run.failedToStart()) {
        r.verdict = Verdict::RuntimeError;
        // There was no run to time.
        r.timeMs = 0;
        r.brief = VerdictRules::tr("cannot start: %1").arg(run.startError());
        r.sentence = VerdictRules::tr("Your program could not be started: %1.").arg(run.startError());
        return r;
    }
    if (run.timedOut()) {
        r.verdict = Verdict::Timeout;
        r.brief = secondsText(settings.timeLimit);
        r.sentence = VerdictRules::tr("took longer than %1: an endless loop?").arg(secondsText(settings.timeLimit));
        return r;
    }
    // Tested before the exit code: however the stopped program ended, the case counts as wrong and
    // not as a runtime error.
    if (run.outputCut()) {
        r.verdict = Verdict::Wrong;
        r.brief = VerdictRules::tr("printed more than 1 MB");
        r.sentence = VerdictRules::tr("Your program printed more than 1 MB and was stopped there: an endless loop "
                                      "that prints?");
        return r;
    }
    // The output is not looked at here: a program that printed the right answer and ended with
    // exit code 1 still gets a runtime error.
    if (run.crashed() || run.exitCode() != 0) {
        r.verdict = Verdict::RuntimeError;
        describeRuntimeError(r, run);
        return r;
    }
    r.difference = compareOutputs(expected, r.output, settings);
    if (r.difference.same) {
        r.verdict = Verdict::Passed;
        r.sentence = VerdictRules::tr("Your program wrote the expected output.");
        return r;
    }
    r.verdict = Verdict::Wrong;
    describeDifference(r, settings);
    return r;
}

// Nothing ran, so the time, output and difference keep their defaults.
CaseResult compileErrorResult(const QString &name, const QString &message)
{
    CaseResult r;
    r.name = name;
    r.verdict = Verdict::CompileError;
    r.brief = message;
    r.sentence = VerdictRules::tr("Your program does not compile: %1").arg(message);
    return r;
}
