/*
 * Points a file system watcher at a temporary folder and, at each change of the folder, tries to
 * read a report there; the first that can be read is kept and announced.
 */
#include "build/RunReportWatcher.h"

#include <QDir>
#include <QFileSystemWatcher>
#include <QTemporaryDir>

RunReportWatcher::RunReportWatcher(QObject *parent)
    : QObject(parent),
      m_folder(std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/korvane-run-XXXXXX")))
{
    if (!m_folder->isValid())
        return;
    // The report appears by a rename into the folder: the folder changes.
    m_watcher = new QFileSystemWatcher({m_folder->path()}, this);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &RunReportWatcher::look);
}

RunReportWatcher::~RunReportWatcher() = default;

QString RunReportWatcher::path() const
{
    return m_folder->isValid() ? m_folder->filePath(QStringLiteral("report")) : QString();
}

void RunReportWatcher::look()
{
    // The folder may change again after the report came, and a second arrived() must not follow.
    if (m_report)
        return;
    m_report = RunReport::read(path());
    if (m_report)
        emit arrived(*m_report);
}
