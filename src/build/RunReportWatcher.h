#pragma once

#include "build/RunReport.h"

#include <QObject>
#include <QString>

#include <memory>

class QFileSystemWatcher;
class QTemporaryDir;

// Waits for the report of one run of a program: path() is the file to hand
// to korvane-run (--report), in a folder of this object's own that only the
// user can enter and that goes with the object. arrived() tells, once, when
// a complete report is there; the helper puts it in place whole, so it is
// never read half written.
class RunReportWatcher : public QObject {
    Q_OBJECT
public:
    explicit RunReportWatcher(QObject *parent = nullptr);
    ~RunReportWatcher() override;

    // Empty when no folder could be made (then nothing will arrive).
    QString path() const;
    // The report once it has arrived.
    const std::optional<RunReport> &report() const { return m_report; }

signals:
    void arrived(const RunReport &report);

private:
    void look();

    std::unique_ptr<QTemporaryDir> m_folder;
    QFileSystemWatcher *m_watcher = nullptr;
    std::optional<RunReport> m_report;
};
