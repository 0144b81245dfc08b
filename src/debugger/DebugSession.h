#pragma once

#include "debugger/DebugData.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>

#include <sys/types.h>

class DebugInspector;
class DebugTerminal;
class GdbChannel;
class InputWatch;
class MiRecord;
class QTimer;

// One run of a program under gdb, for a learner stepping through it: the
// program paused at breakpoints and steps, its variables, call stack and
// watches read at every pause. Asynchronous: every request returns at once
// and the outcome comes as signals; nothing waits in an event loop of its own.
//
// gdb runs through its machine interface from an argument vector, in a
// process group of its own that ends with the IDE. The program is gdb's
// child; it is killed when the session ends, is stopped, is destroyed or
// gdb dies, and (through the terminal's helper) when the IDE is killed.
class DebugSession : public QObject {
    Q_OBJECT
public:
    enum class State {
        Idle,     // not started
        Starting, // gdb and the terminal start, the program is loaded
        Running,  // the program runs
        Paused,   // the program is paused at paused()'s place
        Ended,    // the program and gdb have ended (for whatever reason)
    };
    Q_ENUM(State)

    enum class StartMode {
        Run,          // run to the first breakpoint (or to the end)
        PauseAtStart, // pause at the first line of the main program (F7/F8 with no session)
    };

    struct Launch {
        QString program;       // the built program (full path)
        QString workingFolder; // the folder it runs in (its source's)
        StartMode mode = StartMode::Run;
        // The terminal the program reads and writes: a tty path (/dev/pts/N).
        // Empty: the session shows a terminal window of its own for it.
        QString tty;
        // The program's command line, and the file it reads as its standard
        // input (empty: the terminal).
        QStringList arguments = {};
        QString inputFile = {};
    };

    explicit DebugSession(QObject *parent = nullptr);
    // Ends the program and gdb.
    ~DebugSession() override;

    // gdb on PATH; empty when it is not installed.
    static QString debuggerPath();
    // The text shown when gdb is missing.
    static QString missingDebuggerMessage();

    // Starts the session (once per object).
    void start(const Launch &launch);
    // How long gdb may take to answer at the start before it is ended
    // (failed() tells).
    void setStartTimeout(int ms) { m_startTimeoutMs = ms; }
    static constexpr int kStartTimeoutMs = 20000;
    State state() const { return m_state; }

    // Breakpoints on source lines: kept by the session, set in gdb at the
    // start and whenever they change.
    void setBreakpoints(const QList<SourceLine> &lines);
    void addBreakpoint(const SourceLine &line);
    void removeBreakpoint(const SourceLine &line);
    const QList<SourceLine> &breakpoints() const { return m_breakpoints; }

    // While paused: run the current line into a routine it calls (stepInto),
    // over calls (stepOver), on until the current routine returns (stepOut),
    // until a line is reached (or a breakpoint comes first), or on to the
    // next breakpoint. Ignored unless paused.
    void stepInto();
    void stepOver();
    void stepOut();
    void runToLine(const SourceLine &line);
    void continueRunning();
    // While running: pause the program where it is.
    void interrupt();
    // Ends the program and gdb (any state). stateChanged(Ended) follows.
    void stop();

    // Expressions (Pascal) read at every pause, shown as the snapshot's watches.
    void setWatches(const QStringList &expressions);
    const QStringList &watches() const { return m_watches; }
    // While paused: reads the variables and watches of this pause again (a
    // watch was added); inspected() follows.
    void inspectAgain();
    // While paused: reads the parts of an expandable variable of the current
    // snapshot (elements, fields, a pointer's target); childrenRead() follows.
    void readChildren(const DebugVariable &variable);
    // While paused: what the pointers reach (memoryRead() follows), one
    // expression (expressionRead() follows).
    void readMemory();
    void readExpression(const QString &text);

    // What was read at the last pause.
    const DebugSnapshot &snapshot() const;
    // The program's exit code once it has ended by itself; -1 otherwise.
    int exitCode() const { return m_exitCode; }
    qint64 debuggerProcessId() const;
    qint64 programProcessId() const { return m_programPid; }
    // Whether the running program waits for input now.
    bool waitsForInput() const;
    // Brings the program's terminal window to the front, its keyboard with it.
    void showTerminal();

signals:
    void stateChanged(DebugSession::State state);
    // The program paused (before its variables are read).
    void paused(const PausePlace &place);
    // The variables and call stack of the current pause, its watches still
    // being read; then each watch as it is read; then all of the pause.
    void variablesRead(const DebugSnapshot &snapshot);
    void watchRead(int index, const DebugVariable &watch);
    void inspected(const DebugSnapshot &snapshot);
    void childrenRead(const QString &expression, const QList<DebugVariable> &children);
    void memoryRead(const MemoryPicture &picture);
    void expressionRead(const DebugVariable &variable);
    // The program ended by itself, with its exit code (128 + the signal when
    // a signal ended it).
    void programEnded(int exitCode);
    // Something went wrong that ends the session or refuses a request: no gdb,
    // a program that cannot be loaded, a breakpoint on a line without code.
    void failed(const QString &message);
    // gdb ended while the session ran (a crash, a kill).
    void debuggerDied(const QString &message);
    // The running program began (true) or ended (false) waiting for input.
    void inputWaitChanged(bool waiting);
    // A debugger's key pressed in the program's terminal window ("F8",
    // "Shift+F8", "Ctrl+F7", "Ctrl+F2", "Esc", ...).
    void terminalKey(const QString &key);

private:
    void startDebugger();
    void terminalReady(const QString &tty);
    void runProgram();
    void insertBreakpoint(const SourceLine &line);
    void execute(const QByteArray &command);
    void onAsync(const MiRecord &record);
    void onStopped(const MiRecord &record);
    void pauseAt(PausePlace place);
    void onDebuggerEnded(bool asked, const QString &reason);
    void setState(State state);
    void finish();
    void killProgram();

    GdbChannel *m_gdb;
    DebugInspector *m_inspector;
    std::unique_ptr<DebugTerminal> m_terminal;
    InputWatch *m_inputWatch;
    QTimer *m_startTimer;
    int m_startTimeoutMs = kStartTimeoutMs;
    Launch m_launch;
    State m_state = State::Idle;
    QList<SourceLine> m_breakpoints;
    QHash<QString, int> m_breakpointNumbers; // "file:line" -> gdb's number
    QStringList m_watches;
    int m_errorBreakpoint = -1;
    int m_runToBreakpoint = -1;
    bool m_stepping = false;
    bool m_debuggerReady = false;
    bool m_pausedOnce = false;
    QString m_tty;
    qint64 m_programPid = -1;
    pid_t m_programGroup = -1; // the program's process group, kept past its end for what it forked
    int m_exitCode = -1;
};
