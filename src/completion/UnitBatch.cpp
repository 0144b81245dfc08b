#include "completion/UnitBatch.h"

#include "files/UserFolders.h"
#include "process/GuardedProcess.h"
#include "completion/PpuDump.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <csignal>

namespace {
// A program that takes longer is taken to hang.
constexpr int kProgramTimeoutMs = 60000;
// Grows when the layout of the cache files changes.
constexpr int kCacheFormat = 1;

struct CachedUnit {
    PpuTypeNames types;
    CompletionEntries entries;
    bool hasEntries = false;
};

bool readCache(const QString &file, const UnitFileStamp &stamp, CachedUnit &out)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
    if (o.value(QLatin1String("format")).toInt() != kCacheFormat
        || o.value(QLatin1String("path")).toString() != stamp.path
        || o.value(QLatin1String("size")).toInteger() != stamp.size
        || o.value(QLatin1String("modified")).toInteger() != stamp.modified)
        return false;
    const QJsonObject types = o.value(QLatin1String("types")).toObject();
    for (auto it = types.begin(); it != types.end(); ++it)
        out.types.insert(it.key().toInt(), it.value().toString());
    out.hasEntries = o.contains(QLatin1String("entries"));
    for (const QJsonValue &e : o.value(QLatin1String("entries")).toArray()) {
        const QJsonArray pair = e.toArray();
        out.entries.append(CompletionEntry{pair.at(0).toString(), pair.at(1).toString()});
    }
    return true;
}

void writeCache(const QString &file, const UnitFileStamp &stamp, const PpuTypeNames &types,
                const CompletionEntries *entries)
{
    QJsonObject o;
    o.insert(QLatin1String("format"), kCacheFormat);
    o.insert(QLatin1String("path"), stamp.path);
    o.insert(QLatin1String("size"), stamp.size);
    o.insert(QLatin1String("modified"), stamp.modified);
    QJsonObject t;
    for (auto it = types.constBegin(); it != types.constEnd(); ++it)
        t.insert(QString::number(it.key()), it.value());
    o.insert(QLatin1String("types"), t);
    if (entries) {
        QJsonArray list;
        for (const CompletionEntry &e : *entries)
            list.append(e.callTip.isEmpty() ? QJsonArray{e.name} : QJsonArray{e.name, e.callTip});
        o.insert(QLatin1String("entries"), list);
    }
    // A cache is no loss when its write fails: the unit is read again.
    QSaveFile out(file);
    if (out.open(QIODevice::WriteOnly)) {
        out.write(QJsonDocument(o).toJson(QJsonDocument::Compact));
        out.commit();
    }
}

// A folder name from the compiler's answer: letters, digits, dots, dashes.
QString folderSafe(QString s)
{
    for (QChar &c : s)
        if (!c.isLetterOrNumber() && c != QLatin1Char('.') && c != QLatin1Char('-') && c != QLatin1Char('_'))
            c = QLatin1Char('_');
    return s;
}
} // namespace

UnitBatch::UnitBatch(const QString &compiler, const QString &cacheFolder, const CompilerFacts &facts,
                     const QStringList &units)
    : m_compiler(compiler), m_cacheFolder(cacheFolder), m_facts(facts), m_units(units)
{}

void UnitBatch::stop()
{
    m_stopped = true;
    if (const qint64 pid = m_running)
        ::kill(-pid_t(pid), SIGKILL);
}

bool UnitBatch::runProgram(const QString &program, const QStringList &args, QByteArray &output, const QString &folder)
{
    output.clear();
    if (m_stopped)
        return false;
    GuardedProcess p;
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
    if (!p.waitForFinished(kProgramTimeoutMs) && p.state() != QProcess::NotRunning)
        p.killGroup();
    m_running = 0;
    output = p.readAllStandardOutput();
    return !m_stopped && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

void UnitBatch::askCompiler()
{
    m_facts = CompilerFacts();
    m_facts.known = true;
    QByteArray out;
    // "3.2.2 x86_64 linux": version, processor and system of the target.
    if (m_compiler.isEmpty() || !runProgram(m_compiler, {QStringLiteral("-iVTPTO")}, out))
        return;
    const QStringList parts = QString::fromUtf8(out).simplified().split(QLatin1Char(' '));
    if (parts.size() < 3)
        return;
    // The folders the compiler searches for units: it lists them when asked
    // to be verbose about a source it cannot find (which ends the run).
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return;
    runProgram(m_compiler, {QStringLiteral("-vt"), scratch.filePath(QStringLiteral("korvane-unit-folders.pp"))}, out,
               scratch.path());
    const QString marker = QStringLiteral("Using unit path: ");
    for (const QString &line : QString::fromUtf8(out).split(QLatin1Char('\n'))) {
        if (line.startsWith(marker)) {
            const QString folder = QDir::cleanPath(line.mid(marker.size()).trimmed());
            if (!m_facts.unitFolders.contains(folder))
                m_facts.unitFolders.append(folder);
        }
    }
    // The lists' format has a number of its own: those of an older Korvane
    // (without the members of classes and records) are not read as these.
    m_facts.key = folderSafe(parts.join(QLatin1Char('-'))) + QStringLiteral("-v2");
}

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

QString UnitBatch::findUnitFile(const QStringList &folders, const QString &unit)
{
    for (const QString &folder : folders) {
        const QString path = folder + QLatin1Char('/') + unit + QStringLiteral(".ppu");
        if (QFileInfo(path).isFile())
            return path;
    }
    return QString();
}

QString UnitBatch::unitCacheFile(const QString &unit) const
{
    return m_cacheFolder + QLatin1Char('/') + m_facts.key + QLatin1Char('/') + folderSafe(unit)
           + QStringLiteral(".json");
}

void UnitBatch::run()
{
    for (const QString &u : std::as_const(m_units))
        m_entries.insert(u, CompletionEntries());
    if (!m_facts.known) {
        askCompiler();
        if (m_facts.key.isEmpty() && !m_compiler.isEmpty() && !m_stopped)
            m_problems.append(QStringLiteral("%1 did not tell its version and unit folders").arg(m_compiler));
    }
    if (m_facts.key.isEmpty())
        return;
    const bool cacheUsable = makePrivateFolder(m_cacheFolder + QLatin1Char('/') + m_facts.key);

    // Units whose cached lists still fit their files need no reading.
    QStringList toRead;
    for (const QString &u : std::as_const(m_units)) {
        const UnitFileStamp stamp = stampOf(findUnitFile(m_facts.unitFolders, u));
        m_stamps.insert(u, stamp);
        CachedUnit cached;
        if (stamp.path.isEmpty())
            continue;
        if (readCache(unitCacheFile(u), stamp, cached) && cached.hasEntries)
            m_entries[u] = cached.entries;
        else
            toRead.append(u);
    }
    if (toRead.isEmpty())
        return;
    const QString ppudump = QStandardPaths::findExecutable(QStringLiteral("ppudump"));
    if (ppudump.isEmpty()) {
        m_problems.append(QStringLiteral("ppudump is not installed (Debian package fp-utils)"));
        return;
    }

    QHash<QString, PpuTypeNames> types;
    QHash<QString, UnitFileStamp> stamps = m_stamps;
    auto stampFor = [&](const QString &u) {
        if (!stamps.contains(u))
            stamps.insert(u, stampOf(findUnitFile(m_facts.unitFolders, u)));
        return stamps.value(u);
    };
    // Reads units with one ppudump run, or one a unit when that fails (a
    // unit ppudump cannot read spoils the whole run).
    auto dump = [&](const QStringList &units) {
        QList<PpuUnit> read;
        QStringList files;
        for (const QString &u : units)
            files.append(stampFor(u).path);
        QByteArray out;
        QString error;
        if (runProgram(ppudump, QStringList{QStringLiteral("-Fj")} + files, out) && parsePpuDump(out, read, error))
            return read;
        read.clear();
        for (const QString &u : units) {
            QList<PpuUnit> one;
            if (runProgram(ppudump, {QStringLiteral("-Fj"), stampFor(u).path}, out) && parsePpuDump(out, one, error))
                read += one;
            else if (!m_stopped)
                m_problems.append(QStringLiteral("%1: ppudump could not read it").arg(stampFor(u).path));
        }
        return read;
    };

    // Every unit's types refer to the system unit's.
    if (!toRead.contains(QStringLiteral("system"))) {
        CachedUnit cached;
        if (readCache(unitCacheFile(QStringLiteral("system")), stampFor(QStringLiteral("system")), cached))
            types.insert(QStringLiteral("system"), cached.types);
        else if (!stampFor(QStringLiteral("system")).path.isEmpty())
            toRead.prepend(QStringLiteral("system"));
    } else {
        toRead.removeAll(QStringLiteral("system"));
        toRead.prepend(QStringLiteral("system"));
    }
    const QList<PpuUnit> read = dump(toRead);
    for (const PpuUnit &u : read)
        if (u.name == QLatin1String("system"))
            types.insert(u.name, ppuTypeNames(u, PpuTypeNames()));
    const PpuTypeNames system = types.value(QStringLiteral("system"));
    for (const PpuUnit &u : read)
        if (u.name != QLatin1String("system"))
            types.insert(u.name, ppuTypeNames(u, system));

    // The types of the units these use, from the cache or read once more.
    QStringList used;
    for (const PpuUnit &u : read) {
        for (const QString &dep : u.uses) {
            if (types.contains(dep) || used.contains(dep) || stampFor(dep).path.isEmpty())
                continue;
            CachedUnit cached;
            if (readCache(unitCacheFile(dep), stampFor(dep), cached))
                types.insert(dep, cached.types);
            else
                used.append(dep);
        }
    }
    if (!used.isEmpty()) {
        for (const PpuUnit &u : dump(used)) {
            types.insert(u.name, ppuTypeNames(u, system));
            if (cacheUsable)
                writeCache(unitCacheFile(u.name), stampFor(u.name), types.value(u.name), nullptr);
        }
    }

    for (const PpuUnit &u : read) {
        const CompletionEntries entries = ppuEntries(u, types);
        if (cacheUsable)
            writeCache(unitCacheFile(u.name), stampFor(u.name), types.value(u.name), &entries);
        if (m_entries.contains(u.name))
            m_entries[u.name] = entries;
    }
}
