/*
 * Finds a unit's source by name in a folder and parses its declarations. sourceUnit has sourceFile
 * pick the path, then takes the text of an open page before the file on disk. Listings are kept by
 * folder and parsed results by path, so repeated requests cost little while nothing changes.
 */
#include "completion/LearnerUnits.h"

#include "files/SmallFile.h"

#include <QDir>
#include <QFileInfo>

namespace {
// The order is the precedence: with both mylib.pas and mylib.pp in the folder, mylib.pas is taken.
const QString kSuffixes[] = {QStringLiteral(".pas"), QStringLiteral(".pp"), QStringLiteral(".p")};
} // namespace

QString LearnerUnits::sourceFile(const QString &unit, const QString &folder)
{
    if (folder.isEmpty() || unit.isEmpty() || unit.contains(QLatin1Char('/')))
        return {};
    // The folder's Pascal files, listed again when the folder changes (a
    // file added, removed or renamed).
    const QDateTime modified = QFileInfo(folder).lastModified();
    Folder &known = m_folders[folder];
    // The flag is needed beside the time: a missing folder has an invalid time, equal to that of a
    // fresh entry.
    if (!known.listed || known.modified != modified) {
        known.listed = true;
        known.modified = modified;
        known.files = QDir(folder).entryList({QStringLiteral("*.pas"), QStringLiteral("*.pp"), QStringLiteral("*.p")},
                                             QDir::Files | QDir::Readable, QDir::Name);
    }
    // Any letter case: MyLib.pas serves "uses mylib".
    for (const QString &suffix : kSuffixes)
        for (const QString &name : std::as_const(known.files))
            if (name.size() == unit.size() + suffix.size() && name.startsWith(unit, Qt::CaseInsensitive)
                && name.endsWith(suffix, Qt::CaseInsensitive))
                return QDir(folder).absoluteFilePath(name);
    return {};
}

std::shared_ptr<const PascalDeclarations> LearnerUnits::sourceUnit(const QString &unit, const QString &folder)
{
    const QString path = sourceFile(unit, folder);
    if (path.isEmpty())
        return nullptr;
    Read &read = m_read[path];
    std::optional<QByteArray> text = m_openText ? m_openText(path) : std::nullopt;
    if (text) {
        const size_t hash = qHash(*text);
        // Text from disk does not count for an open page, so opening one parses anew even when
        // nothing was typed yet.
        if (!read.declarations || !read.open || read.textHash != hash) {
            read = Read{};
            read.open = true;
            read.textHash = hash;
            read.declarations = std::make_shared<PascalDeclarations>(text->constData(), int(text->size()));
        }
    } else {
        // The file is read again when it changed on disk.
        const QFileInfo info(path);
        if (!read.declarations || read.open || read.modified != info.lastModified() || read.size != info.size()) {
            text = readSmallFile(path, kMaxBytes);
            // The old entry stays but is not returned; it still does not fit the file, so the next
            // request tries again.
            if (!text)
                return nullptr;
            read = Read{};
            read.modified = info.lastModified();
            read.size = info.size();
            read.declarations = std::make_shared<PascalDeclarations>(text->constData(), int(text->size()));
        }
    }
    // A program of that name beside the page is no unit of it.
    return read.declarations->isUnit() ? read.declarations : nullptr;
}
