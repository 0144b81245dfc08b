#pragma once

#include "completion/PpuDump.h"
#include "files/PrivateFolder.h"

#include <QString>

struct UnitFileStamp;

// What the cache holds for one unit: its type names, and its names for
// completion when they were listed (a unit read only for the types of
// another has none).
struct CachedUnit {
    PpuTypeNames types;
    CompletionEntries entries;
    bool hasEntries = false;
};

// The lists of units kept between runs, one JSON file a unit in a folder a
// compiler version (root/key). Both folders are private, checked as the
// recovery folder is (the user's own, mode 0700, no link at their end); a
// cache that fails the check is neither read nor written, and its units
// are read anew each time. A list is read only from the user's own regular
// file, opened without following a link or waiting (a named pipe in its
// place), up to kMaxBytes; anything else counts as no list, and the unit's
// new list replaces it.
class UnitCache {
public:
    UnitCache(const QString &root, const QString &key);

    // The folders passed the check (and were made where missing).
    bool isUsable() const { return m_usable; }

    // The unit's list, when the cache has one for the unit file as it is now.
    bool read(const QString &unit, const UnitFileStamp &stamp, CachedUnit &out) const;
    // Keeps a unit's list; a failure is no loss (the unit is read again).
    void write(const QString &unit, const UnitFileStamp &stamp, const PpuTypeNames &types,
               const CompletionEntries *entries) const;

    // The system unit's list, the largest, is about 60 KB.
    static constexpr qint64 kMaxBytes = 16 * 1024 * 1024;
    // The file a unit's list is kept in, inside the version's folder.
    static QString fileName(const QString &unit);
    // A file or folder name from a compiler's or a unit's name: letters,
    // digits, dots, dashes and underscores kept, anything else made "_".
    static QString safeName(QString name);

private:
    PrivateFolder m_folder;
    bool m_usable = false;
};
