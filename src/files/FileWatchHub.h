#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QFileSystemWatcher;

// The one file watcher the pages share (each watcher costs the system a
// notification queue of its own). A name watched by several pages is
// watched until the last lets it go.
class FileWatchHub : public QObject {
    Q_OBJECT
public:
    explicit FileWatchHub(QObject *parent = nullptr);

    void watch(const QString &path);
    void unwatch(const QString &path);
    // Watches the name again when the system dropped it: a file replaced by
    // a rename or removed is no longer watched.
    void rearm(const QString &path);

signals:
    void fileChanged(const QString &path);

private:
    QFileSystemWatcher *watcher();

    QFileSystemWatcher *m_watcher = nullptr; // made with the first watch
    QHash<QString, int> m_users;
};
