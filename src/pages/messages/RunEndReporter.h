#pragma once

#include "build/RunReport.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class MessagePage;
class RunReportWatcher;

// Tells in a page how the program its Run started ended, once it has: the
// helper in the terminal reports the end (see RunReport), and the page's
// message window then shows a runtime error as a message at its place
// (the line is marked, the explanation shows, a double-click leads there)
// and how the program ended; the status text says so too. A program that
// ends before the run's own clearing of the messages is shown after it.
class RunEndReporter : public QObject {
    Q_OBJECT
public:
    // page: where the end is shown (parent: its owner).
    RunEndReporter(MessagePage *page, QObject *parent);
    ~RunEndReporter() override;

    // A run of `sourceFile`'s program begins: the file to hand to the helper
    // (empty when none can be made). The last run's report goes unseen.
    QString startRun(const QString &sourceFile);
    // The run's start is over and its messages cleared: a report that came
    // meanwhile shows now.
    void runStarted();
    // What the last run reports goes unseen (a compile begins).
    void forget();

    // The lines a report shows, the runtime error's first (its place as
    // the compiler writes places), and the status text.
    static QStringList linesFor(const RunReport &report, const QString &programName);
    static QString statusFor(const RunReport &report, const QString &programName);

signals:
    // A report was shown in the page.
    void shown();

private:
    void arrived(const RunReport &report);
    void show(const RunReport &report);

    MessagePage *m_window;
    std::unique_ptr<RunReportWatcher> m_watcher;
    std::optional<RunReport> m_waiting; // came before runStarted()
    QString m_programName;
    QString m_sourceFile;
    QString m_folder;
    bool m_started = false;
};
