#pragma once

#include "process/CopyStopper.h"
#include "process/ProgramLauncher.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>

class OutputLines;
class WindowFitter;

// Starting the program built from a source file, in a terminal of its own.
//
// start() returns at once and the job reports through its signals: it
// stops running copies of the program (from the event loop, see
// CopyStopper), starts it, shows "Execute test ...,
// pleae wait" meanwhile, clears the message lines once the program's
// window showed (raised, and moved fully onto the screen) or after about
// 100 ms (the compile's messages go), and ends with the status text
// "<name>  running" (with a note when no terminal or no helper was found;
// how the program ended replaces it, see RunEndReporter) or "<name>  can not be execute, sorry". A failed
// start leaves its reason in the message lines: "Cannot start <program>:
// <reason>".
class RunJob : public QObject {
    Q_OBJECT
public:
    explicit RunJob(const QString &sourceFile, QObject *parent = nullptr);
    ~RunJob() override;

    // The message lines start() writes: a store the caller owns (the
    // message model). Only the job changes it while it runs. Taken at
    // start(): a change during a run counts from the next one.
    void setOutput(OutputLines *lines) { m_output = lines; }
    // Starts the program and returns at once; finished() follows exactly
    // once, never from within start() (the status text changes within it).
    // Ignored while a run is going.
    void start();
    // Ends the job (the window is no longer looked for; finished() follows
    // from the event loop); the started program runs on. Nothing happens
    // when no run is going.
    void stop();
    bool isRunning() const { return m_running; }
    // Where the helper writes how the program ended (empty: nowhere); see
    // launchProgram().
    void setReportFile(const QString &path) { m_reportFile = path; }
    // Lines the message window keeps once the run has started (the build's
    // warnings, which may tell why the program goes wrong).
    void setKeptLines(const QStringList &lines) { m_keptLines = lines; }
    // What the program is started with.
    void setParameters(const QStringList &arguments, const QString &inputFile)
    {
        m_arguments = arguments;
        m_inputFile = inputFile;
    }

    // The program to start, when it is not the one the compiler builds from
    // the source by its name (a project's target).
    void setProgram(const QString &path) { m_program = path; }

    // The program's file name, as the status text shows it.
    const QString &programName() const { return m_programName; }
    // How the last started program was shown (a terminal, or alone).
    ProgramWindow shown() const { return m_shown; }
    // Why the last start failed; empty when it started.
    const QString &errorString() const { return m_errorString; }

signals:
    // The store was emptied (the rows it held are gone).
    void linesCleared();
    // Rows from firstNewRow to the store's end are new (lastOldRowRewritten
    // is always false here).
    void linesChanged(int firstNewRow, bool lastOldRowRewritten);
    void statusTextChanged(const QString &text);
    // The run is over: whether the program was started.
    void finished(bool started);

private:
    // Starts the program once its running copies have ended; the pid of
    // what was started, or -1 with m_errorString set.
    qint64 launch();
    void launchAndWatch();
    QString pleaseWaitText() const;
    QString outcomeText(bool started) const;
    void lookForWindow();
    void finish();

    QString m_source;
    QString m_programName;
    QString m_errorString;
    QString m_reportFile;
    QStringList m_keptLines;
    QStringList m_arguments;
    QString m_inputFile;
    ProgramWindow m_shown = ProgramWindow::Terminal;
    OutputLines *m_output = nullptr;
    OutputLines *m_lines = nullptr; // the running one's: m_output at its start
    CopyStopper m_copies;
    QTimer m_windowTimer;
    QElapsedTimer m_sinceStart;
    qint64 m_pid = -1;
    QString m_program;
    std::unique_ptr<WindowFitter> m_fitter; // moves the last run's terminal onto the screen
    bool m_running = false;
    bool m_windowFound = false;
    bool m_launchWanted = false;    // the start waits for the copies to end
    bool m_stopAfterLaunch = false; // stopped meanwhile: no window is waited for
};
