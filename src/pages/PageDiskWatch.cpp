/*
 * Turns file watch reports into a single touched() signal and compares the file on disk with the
 * baseline the page last read or wrote. A report for the page's name starts the settle timer,
 * whose timeout re-arms the watch and then signals.
 */
#include "pages/PageDiskWatch.h"

#include "files/FileWatchHub.h"

PageDiskWatch::PageDiskWatch(FileWatchHub *hub, QObject *parent) : QObject(parent), m_hub(hub)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMs);
    connect(&m_settle, &QTimer::timeout, this, [this] {
        if (m_hub)
            m_hub->rearm(m_fileName);
        emit touched();
    });
    if (m_hub)
        connect(m_hub, &FileWatchHub::fileChanged, this, [this](const QString &path) {
            // start() on a running timer begins again: reports at 0 and 100 ms give one signal at
            // 250 ms.
            if (path == m_fileName)
                m_settle.start();
        });
}

PageDiskWatch::~PageDiskWatch()
{
    if (m_hub)
        m_hub->unwatch(m_fileName);
}

void PageDiskWatch::setBaseline(const QString &fileName, const FileIdentity &identity)
{
    // Tested before m_fileName changes, as the old name is needed to end its watch.
    if (fileName != m_fileName && m_hub) {
        m_hub->unwatch(m_fileName);
        m_hub->watch(fileName);
    }
    m_fileName = fileName;
    m_baseline = identity;
    // A save replaces the file by a rename: the new one is watched.
    if (m_hub)
        m_hub->rearm(m_fileName);
}

FileIdentity::Change PageDiskWatch::check(FileIdentity *now)
{
    if (m_fileName.isEmpty())
        return FileIdentity::Change::None;
    if (m_hub)
        m_hub->rearm(m_fileName);
    FileIdentity current;
    const FileIdentity::Change change = m_baseline.compare(m_fileName, &current);
    if (change == FileIdentity::Change::None && current.exists())
        m_baseline = current;
    if (now)
        *now = current;
    return change;
}
