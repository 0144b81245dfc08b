/*
 * Fetches completion entries for a batch of compiled units, from the cache where it still fits and
 * through ppudump otherwise. run() first learns the compiler's version and unit folders if they
 * are not known, then sorts out the units the cache cannot serve, and has the rest dumped, named
 * and written back. Programs are started through runProgram, which works together with stop() by
 * way of m_stopped and m_running. Problems are collected as messages, and the batch goes on with
 * what it has.
 */
#include "completion/UnitBatch.h"

#include "process/GuardedProcess.h"
#include "completion/PpuDump.h"
#include "completion/UnitCache.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <csignal>

namespace {
// A program that takes longer is taken to hang.
constexpr int kProgramTimeoutMs = 60000;

const QString kSystem = QStringLiteral("system");
} // namespace

UnitBatch::UnitBatch(const QString &compiler, const QString &cacheFolder, const CompilerFacts &facts,
                     const QStringList &units)
    : m_compiler(compiler), m_cacheFolder(cacheFolder), m_facts(facts), m_units(units)
{}

void UnitBatch::stop()
{
    // The flag is set before the pid is read, while runProgram stores the pid before it checks the
    // flag. Whichever comes first, one side sees the other and the program is killed.
    m_stopped = true;
    // A negative pid addresses the process group of that number, so children of the program are
    // reached as well.
    if (const qint64 pid = m_running)
        ::kill(-pid_t(pid), SIGKILL);
}

// True just for a normal end with exit code 0 and no stop. The output is handed over after a
// failed run too, which askCompiler relies on.
bool UnitBatch::runProgram(const QString &program, const QStringList &args, QByteArray &output, const QString &folder)
{
    output.clear();
    if (m_stopped)
        return false;
    GuardedProcess p;
    // A program that reads its input gets end of file at once instead of waiting until the
    // timeout.
    p.setStandardInputFile(QProcess::nullDevice());
    if (!folder.isEmpty())
        p.setWorkingDirectory(folder);
    p.start(program, args);
    if (!p.waitForStarted())
        return false;
    m_running = p.processId();
    // stop() may have come before the pid was known.
    if (m_stopped)
        p.killGroup();
    // waitForFinished also returns false when the process has already ended, so the state decides
    // whether there is something to kill.
    if (!p.waitForFinished(kProgramTimeoutMs) && p.state() != QProcess::NotRunning)
        p.killGroup();
    // Cleared once the program is done, as the system may give its number to another process that
    // stop() would then hit.
    m_running = 0;
    output = p.readAllStandardOutput();
    return !m_stopped && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

void UnitBatch::askCompiler()
{
    // Known is set before anything is asked, so a failed attempt still counts as asked. The empty
    // key is what tells that it did not work out.
    m_facts = CompilerFacts();
    m_facts.known = true;
    QByteArray out;
    // "3.2.2 x86_64 linux": version, processor and system of the target.
    if (m_compiler.isEmpty() || !runProgram(m_compiler, {QStringLiteral("-iVTPTO")}, out))
        return;
    // Simplifying drops the line end and double spaces, so the example gives the parts 3.2.2,
    // x86_64 and linux.
    const QStringList parts = QString::fromUtf8(out).simplified().split(QLatin1Char(' '));
    if (parts.size() < 3)
        return;
    // The folders the compiler searches for units: it lists them when asked
    // to be verbose about a source it cannot find (which ends the run).
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return;
    // The result is ignored because this run is meant to fail; what counts is the output.
    runProgram(m_compiler, {QStringLiteral("-vt"), scratch.filePath(QStringLiteral("korvane-unit-folders.pp"))}, out,
               scratch.path());
    const QString marker = QStringLiteral("Using unit path: ");
    for (const QString &line : QString::fromUtf8(out).split(QLatin1Char('\n'))) {
        if (line.startsWith(marker)) {
            // Cleaning removes a trailing slash, so the same folder written in two ways is listed
            // once and findUnitFile can add its own slash.
            const QString folder = QDir::cleanPath(line.mid(marker.size()).trimmed());
            if (!m_facts.unitFolders.contains(folder))
                m_facts.unitFolders.append(folder);
        }
    }
    // The lists' format has a number of its own: those of an older Korvane
    // (without the members of classes and records) are not read as these.
    m_facts.key = UnitCache::safeName(parts.join(QLatin1Char('-'))) + QStringLiteral("-v2");
}

// A stamp with an empty path means that there is no such file; callers test for that.
UnitFileStamp UnitBatch::stampOf(const QString &ppuPath)
{
    UnitFileStamp s;
    const QFileInfo info(ppuPath);
    if (ppuPath.isEmpty() || !info.isFile())
        return s;
    s.path = info.absoluteFilePath();
    s.size = info.size();
    s.modified = info.lastModified().toMSecsSinceEpoch();
    return s;
}

// The first folder that holds the unit wins, so the order in which the compiler named them
// matters.
QString UnitBatch::findUnitFile(const QStringList &folders, const QString &unit)
{
    for (const QString &folder : folders) {
        const QString path = folder + QLatin1Char('/') + unit + QStringLiteral(".ppu");
        if (QFileInfo(path).isFile())
            return path;
    }
    return QString();
}

void UnitBatch::run()
{
    // An empty list for each requested unit, so one that cannot be read still has its place.
    // readUnits also tells by these keys which units were asked for.
    for (const QString &u : std::as_const(m_units))
        m_entries.insert(u, CompletionEntries());
    if (!m_facts.known) {
        askCompiler();
        if (m_facts.key.isEmpty() && !m_compiler.isEmpty() && !m_stopped)
            m_problems.append(QStringLiteral("%1 did not tell its version and unit folders").arg(m_compiler));
    }
    if (m_facts.key.isEmpty())
        return;
    const UnitCache cache(m_cacheFolder, m_facts.key);
    const QStringList toRead = unitsNotCached(cache);
    if (toRead.isEmpty() || m_stopped)
        return;
    // Looked for just when something has to be read, so a batch served by the cache works without
    // ppudump.
    m_ppudump = QStandardPaths::findExecutable(QStringLiteral("ppudump"));
    if (m_ppudump.isEmpty()) {
        m_problems.append(QStringLiteral("ppudump is not installed (Debian package fp-utils)"));
        return;
    }
    readUnits(cache, toRead);
}

QStringList UnitBatch::unitsNotCached(const UnitCache &cache)
{
    // Units whose cached lists still fit their files need no reading.
    QStringList toRead;
    for (const QString &u : std::as_const(m_units)) {
        const UnitFileStamp stamp = stampFor(u);
        m_stamps.insert(u, stamp);
        CachedUnit cached;
        if (stamp.path.isEmpty())
            continue;
        // A cached unit may hold type names alone, written when another unit used it; it must then
        // be read for its entries.
        if (cache.read(u, stamp, cached) && cached.hasEntries)
            m_entries[u] = cached.entries;
        else
            toRead.append(u);
    }
    return toRead;
}

// Looks at the disk once for a unit and keeps the answer for the batch. The stamp is taken before
// the unit is read, so a file replaced meanwhile does not match the cached stamp later.
UnitFileStamp UnitBatch::stampFor(const QString &unit)
{
    const auto it = m_allStamps.constFind(unit);
    if (it != m_allStamps.constEnd())
        return *it;
    return *m_allStamps.insert(unit, stampOf(findUnitFile(m_facts.unitFolders, unit)));
}

QList<PpuUnit> UnitBatch::dump(const QStringList &units)
{
    // One ppudump run for all, or one a unit when that fails (a unit
    // ppudump cannot read spoils the whole run).
    QList<PpuUnit> read;
    QStringList files;
    for (const QString &u : units)
        files.append(stampFor(u).path);
    QByteArray out;
    QString error;
    if (runProgram(m_ppudump, QStringList{QStringLiteral("-Fj")} + files, out) && parsePpuDump(out, read, error))
        return read;
    read.clear();
    for (const QString &u : units) {
        QList<PpuUnit> one;
        // After a stop runProgram refuses at once, so the loop runs out quickly and reports no
        // problem for the units left.
        if (runProgram(m_ppudump, {QStringLiteral("-Fj"), stampFor(u).path}, out) && parsePpuDump(out, one, error))
            read += one;
        else if (!m_stopped)
            m_problems.append(QStringLiteral("%1: ppudump could not read it").arg(stampFor(u).path));
    }
    return read;
}

void UnitBatch::readUnits(const UnitCache &cache, QStringList toRead)
{
    // Every unit's types refer to the system unit's: from the cache, else
    // read first.
    QHash<QString, PpuTypeNames> types;
    // Taken out first so that prepending cannot list it twice: sysutils, system becomes sysutils
    // and then system, sysutils.
    const bool systemToRead = toRead.removeAll(kSystem) > 0;
    CachedUnit system;
    if (systemToRead || !cache.read(kSystem, stampFor(kSystem), system)) {
        if (!stampFor(kSystem).path.isEmpty())
            toRead.prepend(kSystem);
    } else {
        types.insert(kSystem, system.types);
    }
    const QList<PpuUnit> read = dump(toRead);
    addTypesOf(read, types);
    // Must come before the loop below, whose tips name types from the used units.
    addTypesOfUsedUnits(cache, read, types);
    for (const PpuUnit &u : read) {
        const CompletionEntries entries = ppuEntries(u, types);
        cache.write(u.name, stampFor(u.name), types.value(u.name), &entries);
        // The system unit may have been read for its types alone; it is cached but not added to
        // the results.
        if (m_entries.contains(u.name))
            m_entries[u.name] = entries;
    }
}

void UnitBatch::addTypesOf(const QList<PpuUnit> &read, QHash<QString, PpuTypeNames> &types)
{
    // Two passes, because the system unit need not come first in the list and the others need its
    // names. When it came from the cache, types already holds it.
    for (const PpuUnit &u : read)
        if (u.name == kSystem)
            types.insert(u.name, ppuTypeNames(u, PpuTypeNames()));
    const PpuTypeNames system = types.value(kSystem);
    for (const PpuUnit &u : read)
        if (u.name != kSystem)
            types.insert(u.name, ppuTypeNames(u, system));
}

void UnitBatch::addTypesOfUsedUnits(const UnitCache &cache, const QList<PpuUnit> &read,
                                    QHash<QString, PpuTypeNames> &types)
{
    // The types of the units these use, from the cache or read once more.
    QStringList used;
    for (const PpuUnit &u : read) {
        for (const QString &dep : u.uses) {
            // Skips units whose types are there, those already noted and those without a file.
            // Just the direct uses are followed, as a reference can point no further than the
            // unit's own list.
            if (types.contains(dep) || used.contains(dep) || stampFor(dep).path.isEmpty())
                continue;
            CachedUnit cached;
            if (cache.read(dep, stampFor(dep), cached))
                types.insert(dep, cached.types);
            else
                used.append(dep);
        }
    }
    if (used.isEmpty() || m_stopped)
        return;
    const PpuTypeNames system = types.value(kSystem);
    for (const PpuUnit &u : dump(used)) {
        types.insert(u.name, ppuTypeNames(u, system));
        // The null pointer stores types without entries, so a later batch that asks for this unit
        // still reads it.
        cache.write(u.name, stampFor(u.name), types.value(u.name), nullptr);
    }
}
