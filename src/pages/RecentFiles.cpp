/*
 * Keeps a short list of file names, most recent first, and merges it with a stored copy that may
 * have changed meanwhile. Besides the list itself, the names added and removed since the last
 * markStored are noted, and mergedWith uses those notes to settle differences. The order is
 * therefore mergedWith, store its result, then markStored. Names are compared by sameFileName
 * throughout.
 */
#include "pages/RecentFiles.h"

#include "files/FileNames.h"

namespace {
bool listed(const QStringList &list, const QString &fileName)
{
    for (const QString &entry : list)
        if (sameFileName(entry, fileName))
            return true;
    return false;
}

// Takes out every match, not just the first. Walking from the end keeps the indexes still to be
// visited valid after a removal.
bool removeFrom(QStringList &list, const QString &fileName)
{
    bool removed = false;
    for (int i = int(list.size()) - 1; i >= 0; --i)
        if (sameFileName(list.at(i), fileName)) {
            list.removeAt(i);
            removed = true;
        }
    return removed;
}

// Puts a name at the front of a list without its duplicates.
void putFirst(QStringList &list, const QString &fileName)
{
    removeFrom(list, fileName);
    list.prepend(fileName);
}
} // namespace

void RecentFiles::add(const QString &fileName)
{
    if (fileName.isEmpty())
        return;
    QStringList files = m_files;
    putFirst(files, fileName);
    while (files.size() > kMaxCount)
        files.removeLast();
    // Noted even when the list stays the same: closing the front file again must still put it
    // ahead of the stored names.
    putFirst(m_added, fileName);
    removeFrom(m_removed, fileName);
    if (files == m_files)
        return;
    m_files = files;
    emit changed();
}

void RecentFiles::remove(const QString &fileName)
{
    removeFrom(m_added, fileName);
    if (!removeFrom(m_files, fileName))
        return;
    m_removed << fileName;
    emit changed();
}

QString RecentFiles::file(int index) const
{
    if (index < 0 || index >= m_files.size())
        return QString();
    return m_files.at(index);
}

void RecentFiles::setFiles(const QStringList &files)
{
    QStringList list;
    // Read backwards, as each name goes to the front: {a, b, A} gives {a, b}, with the earliest
    // spelling kept.
    for (int i = int(files.size()) - 1; i >= 0; --i)
        if (!files.at(i).isEmpty())
            putFirst(list, files.at(i));
    while (list.size() > kMaxCount)
        list.removeLast();
    if (list == m_files)
        return;
    m_files = list;
    emit changed();
}

QStringList RecentFiles::mergedWith(const QStringList &stored) const
{
    QStringList result;
    // The first occurrence wins, so the order of the three loops below sets the precedence.
    const auto append = [&result](const QString &name) {
        if (!name.isEmpty() && !listed(result, name))
            result << name;
    };
    // With the list {c, a}, c added, b removed and {b, d, a} stored, the result is c, d, a.
    for (const QString &name : m_files)
        if (listed(m_added, name))
            append(name);
    for (const QString &name : stored)
        if (!listed(m_removed, name))
            append(name);
    for (const QString &name : m_files)
        append(name);
    while (result.size() > kMaxCount)
        result.removeLast();
    return result;
}

void RecentFiles::markStored()
{
    m_added.clear();
    m_removed.clear();
}
