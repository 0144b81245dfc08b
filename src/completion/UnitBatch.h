#pragma once

#include "completion/PpuDump.h"
#include "pascal/CompletionCatalog.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <atomic>

class UnitCache;

// What the compiler told of itself: its version and target, which name the
// cache's folder, and the folders it looks for units in.
struct CompilerFacts {
    bool known = false; // asked already (answered or not)
    QString key;        // "3.2.2-x86_64-linux"; empty when the compiler did not answer
    QStringList unitFolders;
};

// One unit file as last seen: a changed size or time means it was rebuilt.
struct UnitFileStamp {
    QString path; // empty: no such unit is installed
    qint64 size = -1;
    qint64 modified = -1; // ms since the epoch
    bool operator==(const UnitFileStamp &o) const { return path == o.path && size == o.size && modified == o.modified; }
};

// Gathers the names of some units for completion, in a thread of its own:
// asks the compiler for its version and unit folders (once), takes what the
// cache in cacheFolder/<version> holds for a unit file that has not changed
// (see UnitCache), and reads the rest with `ppudump -Fj`, whose lists it
// keeps there. Each
// program it starts is a GuardedProcess, waited for in that thread.
class UnitBatch {
public:
    UnitBatch(const QString &compiler, const QString &cacheFolder, const CompilerFacts &facts,
              const QStringList &units);

    // Does the work; meant for a thread other than the GUI's.
    void run();
    // Ends run() early: the program it waits for is killed (any thread).
    void stop();

    const CompilerFacts &facts() const { return m_facts; }
    // The entries of each unit asked for (empty for one not installed or
    // not readable) and the stamp of its file.
    const QHash<QString, CompletionEntries> &entries() const { return m_entries; }
    const QHash<QString, UnitFileStamp> &stamps() const { return m_stamps; }
    // What went wrong, one line a problem (a unit that could not be read).
    const QStringList &problems() const { return m_problems; }

    static UnitFileStamp stampOf(const QString &ppuPath);
    static QString findUnitFile(const QStringList &folders, const QString &unit);

private:
    // Runs a program to its end (or kills it after a minute): true when it
    // ended well, its standard output in `output` either way.
    bool runProgram(const QString &program, const QStringList &args, QByteArray &output,
                    const QString &folder = QString());
    void askCompiler();
    // The steps of run(): the units the cache cannot answer for, then
    // their reading with ppudump and the types their lists name.
    QStringList unitsNotCached(const UnitCache &cache);
    void readUnits(const UnitCache &cache, QStringList toRead);
    void addTypesOf(const QList<PpuUnit> &read, QHash<QString, PpuTypeNames> &types);
    void addTypesOfUsedUnits(const UnitCache &cache, const QList<PpuUnit> &read, QHash<QString, PpuTypeNames> &types);
    QList<PpuUnit> dump(const QStringList &units);
    UnitFileStamp stampFor(const QString &unit);

    QString m_compiler;
    QString m_cacheFolder;
    CompilerFacts m_facts;
    QStringList m_units;
    QHash<QString, CompletionEntries> m_entries;
    QHash<QString, UnitFileStamp> m_stamps;    // of the units asked for
    QHash<QString, UnitFileStamp> m_allStamps; // of every unit looked at
    QString m_ppudump;
    QStringList m_problems;
    std::atomic<bool> m_stopped{false};
    std::atomic<qint64> m_running{0}; // pid of the program run now
};
