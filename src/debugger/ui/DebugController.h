#pragma once

#include "debugger/DebugSession.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QList>
#include <QObject>
#include <QPointer>

#include <memory>

class Action;
class DebugPanel;
class PageManager;
class PageHost;
class PageWindow;

// Steps a learner's program through the debugger from the window: one per
// workbench. It owns the session (gdb, the program and its terminal), keeps
// the breakpoints of the open pages in it, marks the line the program is
// paused at in that file's page (opening the page when it is a unit of the
// learner's not yet open), and fills the debug panel at each pause.
//
// Idle -> Compiling (the page is saved and compiled as Compile does it,
// with debug information) -> Running <-> Paused -> Idle again when the
// program ends, the learner stops it, the program's page closes or gdb dies.
class DebugController : public QObject {
    Q_OBJECT
public:
    enum class State { Idle, Compiling, Running, Paused };
    Q_ENUM(State)

    // The options a debug build adds to Compile's: DWARF 2 line and
    // variable information, no optimising (lines and variables stay where
    // the source has them), every unit of the learner's built again.
    static QStringList debugBuildOptions();

    DebugController(PageManager *pages, PageHost *host, DebugPanel *panel, QObject *parent = nullptr);
    ~DebugController() override;

    State state() const { return m_state; }
    // The running session (null while idle or compiling).
    DebugSession *session() const { return m_session.get(); }
    DebugPanel *panel() const { return m_panel; }

    // The debug commands, in the order the Debug menu lists them.
    const QList<Action *> &actions() const { return m_actions; }
    Action *actStepInto = nullptr;
    Action *actStepOver = nullptr;
    Action *actStepOut = nullptr;
    Action *actRunToCursor = nullptr;
    Action *actContinue = nullptr;
    Action *actStop = nullptr;
    Action *actToggleBreakpoint = nullptr;

    // The commands themselves. Steps, run to cursor and continue start a
    // session on the current page when none runs.
    void stepInto();
    void stepOver();
    void stepOut();
    void runToCursor();
    void continueRunning();
    // While the program runs: pauses it where it is. While it is paused:
    // ends it and gdb.
    void stop();
    void toggleBreakpoint();

signals:
    void stateChanged(DebugController::State state);
    // A session began (true) or is over (false): the panel shows meanwhile.
    void activeChanged(bool active);
    // The panel shows the values read at a pause.
    void snapshotShown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PageWindow *currentPageWindow() const;
    bool canStart() const;
    // Starts the compile of the current page; the session starts on its
    // program once the compile succeeded (onCompiled).
    bool begin(DebugSession::StartMode mode);
    void onCompiled(int result);
    // Starts the session on the program the page's compile built.
    bool launch(PageWindow *page, DebugSession::StartMode mode, const QDateTime &compileStart);
    void setState(State state);
    void watchPage(PageWindow *page);
    QList<SourceLine> breakpoints() const;
    void syncBreakpoints();
    void onSessionState(DebugSession::State state);
    void onPaused(const PausePlace &place);
    void onInspected(const DebugSnapshot &snapshot);
    // The stack with each line where the learner's edits since the start moved it.
    QList<StackFrame> stackNow() const;
    void onWatchesChanged(const QStringList &expressions);
    // The page showing a file, opened when needed (null when it cannot be).
    PageWindow *pageOf(const QString &file, bool open);
    void showCurrentLine(const QString &file, int line);
    void clearCurrentLine();
    // A line in the message window of the program's page and the status bar.
    void report(const QString &text);
    void report(const QString &text, PageWindow *page);
    void setStatus(const QString &text);
    void endSession();
    // A runtime error at the pause, shown as Run shows one: one message at
    // its place, its explanation in the explanation pane.
    void showRuntimeError(const PausePlace &place);
    // The keys, the focus and the program's input.
    void onTerminalKey(const QString &key);
    void onInputWait(bool waiting);
    void focusEditor();
    void onApplicationState(Qt::ApplicationState state);
    // The learner edited a page while the program runs the code as it was.
    void onEdited();
    QString runningText() const;

    PageManager *m_pages;
    PageHost *m_host;
    DebugPanel *m_panel;
    QList<Action *> m_actions;
    State m_state = State::Idle;
    std::unique_ptr<DebugSession> m_session;
    std::unique_ptr<DebugSession> m_endedSession;
    QPointer<PageWindow> m_programPage;
    QPointer<PageWindow> m_markedPage;
    // The compile before a session: its page (compared, never used once
    // gone), the start asked for, and when it began.
    PageWindow *m_compilingPage = nullptr;
    QMetaObject::Connection m_compileConnection;
    DebugSession::StartMode m_startMode = DebugSession::StartMode::Run;
    QDateTime m_compileStart;
    // Run to cursor with no session: the line to run to once started (its
    // file is the program's source, known once it is built).
    SourceLine m_runTo;
    // The page Run to Cursor was asked on before a session (a unit's page
    // builds its program's): its line counts once its compile saved it.
    QPointer<PageWindow> m_runToPage;
    // Until then the window takes the keyboard back from the program's
    // terminal, which takes it as it opens.
    QDeadlineTimer m_keepFocus;
    // The terminal was brought to the front for input.
    bool m_terminalInFront = false;
    // A page was edited since the session began.
    bool m_codeChanged = false;
    bool m_pausedOnce = false;
    // The call stack shown, in gdb's lines (of the code as it was at the start).
    QList<StackFrame> m_stack;
};
