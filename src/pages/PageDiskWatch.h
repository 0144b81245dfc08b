#pragma once

#include "files/FileIdentity.h"

#include <QObject>
#include <QString>
#include <QTimer>

class FileWatchHub;

// What one page knows of its file on disk: the file as the page last read
// or wrote it, and a watch on its name that tells when another program may
// have changed it. The watch's reports are gathered for a moment, so that
// a program's write in several steps (or a remove and create) counts once.
class PageDiskWatch : public QObject {
    Q_OBJECT
public:
    // Reports gathered this long make one.
    static constexpr int kSettleMs = 150;

    // hub may be null: then only check() tells of changes.
    PageDiskWatch(FileWatchHub *hub, QObject *parent);
    ~PageDiskWatch() override;

    // The page now holds the file as identity describes it (read or
    // written just now); an empty name watches nothing.
    void setBaseline(const QString &fileName, const FileIdentity &identity);
    const QString &fileName() const { return m_fileName; }
    const FileIdentity &baseline() const { return m_baseline; }

    // How the file differs from what the page holds; now receives the file
    // as it is. A file that only looks changed (the same bytes) becomes the
    // baseline. Watches the name again if the system dropped it.
    FileIdentity::Change check(FileIdentity *now = nullptr);

signals:
    // The file may have changed on disk.
    void touched();

private:
    FileWatchHub *m_hub;
    QString m_fileName;
    FileIdentity m_baseline;
    QTimer m_settle;
};
