/*
 * Turns a run's error code, signal or exit code into a diagnosis tied to a source line. find first
 * tries the known error codes, using the reported line where there is one and otherwise searching
 * the program's tokens for a likely cause. Runs that ended with no error code go to the recursion
 * and nil searches last. These searches follow the order of the text, not the order of execution,
 * so their result is a likely cause. An empty Diagnosis means nothing matched.
 */
#include "explain/RunMistakeFinder.h"

#include "build/RunReport.h"
#include "explain/SourceFiles.h"
#include "explain/SourceText.h"
#include "pascal/RoutineScanner.h"

#include <QHash>

#include <csignal>

namespace {

Diagnosis placed(const char *id, const QString &path, const SourceText *text, int line)
{
    Diagnosis d;
    d.mistake = QString::fromLatin1(id);
    d.file = path;
    d.line = line;
    d.fields.insert(QStringLiteral("line"), QString::number(line));
    if (text)
        d.fields.insert(QStringLiteral("code"), text->lineText(line).trimmed());
    return d;
}

// The routine whose body holds a line.
const PascalRoutine *routineAt(const QList<PascalRoutine> &routines, int line)
{
    // The last routine that starts at or before the line wins, which relies on the list being in
    // source order. The result points into the caller's list.
    const PascalRoutine *found = nullptr;
    for (const PascalRoutine &r : routines)
        if (r.line <= line)
            found = &r;
    return found;
}

// A routine that calls itself: its name and the line of the call.
bool recursiveCall(const SourceText &t, QString &routine, int &line)
{
    const QList<PascalRoutine> routines = scanRoutines(t.bytes());
    for (int i = 0; i < routines.size(); ++i) {
        const PascalRoutine &r = routines.at(i);
        const int end = i + 1 < routines.size() ? routines.at(i + 1).line : t.lineCount() + 1;
        for (int k = 0; k < t.count(); ++k) {
            const int l = t.line(k);
            if (l <= r.line || l >= end || t.text(k).compare(r.name, Qt::CaseInsensitive) != 0)
                continue;
            // "Fact := ..." sets the result; a call is followed by ( or ; or an operator.
            if (t.isSymbol(k + 1, ':') && t.isSymbol(k + 2, '='))
                continue;
            routine = r.name;
            line = l;
            return true;
        }
    }
    return false;
}

// A pointer or procedure variable set to nil and used after: its name and
// the line of the use.
bool nilUse(const SourceText &t, QString &name, int &line, bool &called)
{
    // Looks four tokens ahead: the name, ":", "=" and "nil".
    for (int k = 0; k + 3 < t.count(); ++k) {
        if (!(t.isName(k) && t.isSymbol(k + 1, ':') && t.isSymbol(k + 2, '=') && t.is(k + 3, "nil")))
            continue;
        const QString var = t.lower(k);
        for (int j = k + 4; j + 1 < t.count(); ++j) {
            if (t.lower(j) != var)
                continue;
            // Leaves only the inner loop; the outer one goes on to later nil assignments.
            if (t.isSymbol(j + 1, ':') && t.isSymbol(j + 2, '='))
                break; // set again
            // A bare "p;" counts as a call of a procedure variable, but not after "=" or "(", so
            // "q := p;" is taken as a mere copy.
            if (t.isSymbol(j + 1, '^') || t.isSymbol(j + 1, '(') || t.isSymbol(j + 1, '.')
                || (t.isSymbol(j + 1, ';') && !t.isSymbol(j - 1, '=') && !t.isSymbol(j - 1, '('))) {
                name = t.text(j);
                line = t.line(j);
                // True for "p(" and "p;", false for "p^" and "p."; find picks between
                // nil-procedure and nil-pointer by it.
                called = !t.isSymbol(j + 1, '^') && !t.isSymbol(j + 1, '.');
                return true;
            }
        }
    }
    return false;
}

// The second Dispose (or FreeMem) of a pointer with no New between.
bool disposedTwice(const SourceText &t, QString &name, int &line)
{
    // Keyed by the name in lower case, since Pascal ignores case: Dispose(P) and dispose(p) meet
    // in one entry.
    QHash<QString, int> disposed;
    for (int k = 0; k + 2 < t.count(); ++k) {
        const bool freeing = (t.is(k, "dispose") || t.is(k, "freemem")) && t.isSymbol(k + 1, '(') && t.isName(k + 2);
        const bool making = (t.is(k, "new") || t.is(k, "getmem")) && t.isSymbol(k + 1, '(') && t.isName(k + 2);
        // Takes the name off the list, so Dispose(p); New(p); Dispose(p) is not reported.
        if (making)
            disposed.remove(t.lower(k + 2));
        if (!freeing)
            continue;
        if (disposed.contains(t.lower(k + 2))) {
            name = t.text(k + 2);
            line = t.line(k);
            return true;
        }
        disposed.insert(t.lower(k + 2), t.line(k));
    }
    return false;
}

} // namespace

Diagnosis RunMistakeFinder::find(const RunReport &report, const QString &sourceFile) const
{
    const QString reported = report.errorFile.isEmpty() ? sourceFile : report.errorFile;
    const QString path = m_files.resolve(reported);
    const SourceText *text = m_files.text(reported);
    const QString programPath = m_files.resolve(sourceFile);
    const SourceText *program = m_files.text(sourceFile);
    QString name;
    int line = 0;
    bool called = false;
    const int code = report.errorCode;
    // No error code, yet the end looks like a crash: a memory signal, or an exit code from 200 to
    // 217.
    const bool silent = code == 0
        && ((report.end == RunReport::End::Signalled && (report.signal == SIGSEGV || report.signal == SIGBUS))
            || (report.end == RunReport::End::Exited && report.exitCode >= 200 && report.exitCode <= 217));

    if (code == 202 && text && report.errorLine > 0) {
        Diagnosis d = placed("stack-overflow", path, text, report.errorLine);
        // Kept in a local because routineAt returns a pointer into it.
        const QList<PascalRoutine> routines = scanRoutines(text->bytes());
        if (const PascalRoutine *r = routineAt(routines, report.errorLine))
            d.fields.insert("routine", r->name);
        return d.fields.contains("routine") ? d : Diagnosis();
    }
    // The search stands last, so it runs only for this code without a line, and name and line are
    // set only when it succeeds.
    if (code == 204 && report.errorLine == 0 && program && disposedTwice(*program, name, line)) {
        Diagnosis d = placed("dispose-twice", programPath, program, line);
        d.fields.insert("name", name);
        return d;
    }
    if (code == 203 && report.errorLine == 0 && program) {
        // Takes the first allocating call in the text; with none, control falls through to the
        // empty result. The field "name" holds the call's own word, such as GetMem.
        for (int k = 0; k + 1 < program->count(); ++k)
            if ((program->is(k, "getmem") || program->is(k, "new") || program->is(k, "setlength"))
                && program->isSymbol(k + 1, '(')) {
                Diagnosis d = placed("heap-overflow", programPath, program, program->line(k));
                d.fields.insert("name", program->text(k));
                return d;
            }
    }
    if (code == 216 && text && report.errorLine > 0) {
        const QByteArray bytes = text->lineBytes(report.errorLine);
        Diagnosis d = placed("nil-pointer", path, text, report.errorLine);
        // The diagnosis needs a name followed by ^ on the reported line; the first one is taken,
        // and without one the answer is empty.
        for (int k = 0; k < text->count(); ++k)
            if (text->line(k) == report.errorLine && text->isName(k) && text->isSymbol(k + 1, '^')) {
                d.fields.insert("name", text->text(k));
                return d;
            }
        return {};
    }
    if (silent && program) {
        QString routine;
        // After a signal, recursion is tried before nil; after an exit code the nil search goes
        // first and recursion is the fallback below.
        if (report.end == RunReport::End::Signalled && recursiveCall(*program, routine, line)) {
            Diagnosis d = placed("endless-recursion", programPath, program, line);
            d.fields.insert("routine", routine);
            return d;
        }
        if (nilUse(*program, name, line, called)) {
            Diagnosis d = placed(called ? "nil-procedure" : "nil-pointer", programPath, program, line);
            d.fields.insert("name", name);
            return d;
        }
        if (recursiveCall(*program, routine, line)) {
            Diagnosis d = placed("endless-recursion", programPath, program, line);
            d.fields.insert("routine", routine);
            return d;
        }
    }
    return {};
}
