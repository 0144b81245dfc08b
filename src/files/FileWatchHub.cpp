/*
 * Counts the users of each path and keeps one system watch for it. watch and unwatch must come in
 * pairs, and rearm restores a watch while the path still has users.
 */
#include "files/FileWatchHub.h"

#include <QFileInfo>
#include <QFileSystemWatcher>

FileWatchHub::FileWatchHub(QObject *parent) : QObject(parent) {}

QFileSystemWatcher *FileWatchHub::watcher()
{
    if (!m_watcher) {
        m_watcher = new QFileSystemWatcher(this);
        connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &FileWatchHub::fileChanged);
    }
    return m_watcher;
}

void FileWatchHub::watch(const QString &path)
{
    if (path.isEmpty())
        return;
    // Only the first user adds the watch; later ones just raise the count.
    if (m_users[path]++ == 0)
        rearm(path);
}

void FileWatchHub::unwatch(const QString &path)
{
    auto it = m_users.find(path);
    if (it == m_users.end())
        return;
    if (--it.value() > 0)
        return;
    m_users.erase(it);
    if (m_watcher)
        m_watcher->removePath(path);
}

void FileWatchHub::rearm(const QString &path)
{
    // A missing file cannot be watched; its count stays, so a later rearm can succeed.
    if (!m_users.contains(path) || !QFileInfo::exists(path))
        return;
    QFileSystemWatcher *w = watcher();
    if (!w->files().contains(path))
        w->addPath(path);
}
