/*
 * Runs one program under gdb, from launch to end, as a state machine: Idle, Starting, then Running
 * and Paused in turn, and last Ended. Commands go out through GdbChannel and most results come
 * back later, as replies or as async records that onAsync() sorts, so the state is checked again
 * wherever a reply may come too late. A stop goes through onStopped(), which finds the reason, and
 * pauseAt(), which finds the place and starts the inspector. The ways to the end meet in finish(),
 * while killProgram() sees to the program itself, which outlives gdb otherwise.
 */
#include "debugger/DebugSession.h"

#include "debugger/DebugInspector.h"
#include "debugger/DebugTerminal.h"
#include "debugger/InputWatch.h"
#include "debugger/mi/GdbChannel.h"
#include "process/GroupGuard.h"
#include "process/ShellWords.h"

#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTimer>

#include <csignal>
#include <utility>

namespace {

// Names a breakpoint in m_breakpointNumbers by its place, for example "/home/me/a.pas:12".
QString key(const SourceLine &line) { return line.file + QLatin1Char(':') + QString::number(line.line); }

// gdb writes exit codes in octal ("01", "0377").
int exitCodeOf(const QString &text)
{
    // Base 8 makes "01" 1 and "0377" 255. Text that is no number gives -1, which finish() takes
    // for no exit code.
    bool ok = false;
    const int code = text.toInt(&ok, 8);
    return ok ? code : -1;
}

// Turns gdb's name into the number added to 128 for the exit code, as shells do: SIGKILL is 9 and
// gives 137. A name not in the table gives 0, and so 128.
int signalNumber(const QString &name)
{
    static const std::pair<const char *, int> known[] = {
        {"SIGHUP", SIGHUP},   {"SIGINT", SIGINT},   {"SIGQUIT", SIGQUIT}, {"SIGILL", SIGILL},   {"SIGTRAP", SIGTRAP},
        {"SIGABRT", SIGABRT}, {"SIGBUS", SIGBUS},   {"SIGFPE", SIGFPE},   {"SIGKILL", SIGKILL}, {"SIGSEGV", SIGSEGV},
        {"SIGPIPE", SIGPIPE}, {"SIGALRM", SIGALRM}, {"SIGTERM", SIGTERM},
    };
    for (const auto &[text, number] : known) {
        if (name == QLatin1String(text))
            return number;
    }
    return 0;
}

QList<StackFrame> framesOf(const MiValue &stack)
{
    QList<StackFrame> frames;
    QString lastAddress;
    for (const MiValue &frame : stack.values()) {
        // Unwinding out of the run-time error handler yields the learner's
        // frame twice at one address; the first copy has a wrong frame base
        // (its variables read as garbage), the second is the real one.
        const QString address = frame.string(u"addr");
        // With frames at the addresses A, B, B, C the result has three, with the levels 0, 2 and
        // 3. A frame's level is therefore not its index in the list, and gdb must be given the
        // level.
        if (!frames.isEmpty() && address == lastAddress)
            frames.removeLast();
        lastAddress = address;
        StackFrame f;
        f.level = frame.string(u"level").toInt();
        f.routine = frame.string(u"func");
        f.file = frame.string(u"fullname");
        f.line = frame.string(u"line").toInt();
        // Half a place counts as none, so that elsewhere a test for an empty file is enough.
        if (f.file.isEmpty() || f.line <= 0) {
            f.file.clear();
            f.line = 0;
        }
        frames.append(f);
    }
    return frames;
}

// File and line go as separate options, so a path with blanks or colons is not taken apart as a
// "file:line" location would be.
QByteArray sourceLocation(const SourceLine &line)
{
    return "--source " + MiRecord::quote(line.file) + " --line " + QByteArray::number(line.line);
}

} // namespace

DebugSession::DebugSession(QObject *parent)
    : QObject(parent), m_gdb(new GdbChannel(this)), m_inspector(new DebugInspector(m_gdb, this)),
      m_inputWatch(new InputWatch(this)), m_startTimer(new QTimer(this))
{
    m_startTimer->setSingleShot(true);
    connect(m_startTimer, &QTimer::timeout, this, [this] {
        emit failed(
            tr("The debugger (gdb) did not answer within %1 seconds and was ended.").arg(m_startTimeoutMs / 1000.0));
        m_gdb->kill();
    });
    connect(m_inputWatch, &InputWatch::waitingChanged, this, &DebugSession::inputWaitChanged);
    qRegisterMetaType<PausePlace>();
    qRegisterMetaType<DebugSnapshot>();
    qRegisterMetaType<DebugVariable>();
    qRegisterMetaType<SourceLine>();
    connect(m_gdb, &GdbChannel::asyncRecord, this, &DebugSession::onAsync);
    connect(m_gdb, &GdbChannel::ended, this, &DebugSession::onDebuggerEnded);
    connect(m_inspector, &DebugInspector::variablesRead, this, &DebugSession::variablesRead);
    connect(m_inspector, &DebugInspector::watchRead, this, &DebugSession::watchRead);
    connect(m_inspector, &DebugInspector::inspected, this, &DebugSession::inspected);
    connect(m_inspector, &DebugInspector::childrenRead, this, &DebugSession::childrenRead);
    connect(m_inspector, &DebugInspector::memoryRead, this, &DebugSession::memoryRead);
    connect(m_inspector, &DebugInspector::expressionRead, this, &DebugSession::expressionRead);
}

DebugSession::~DebugSession()
{
    // First of all, so that gdb's end below does not call back into an object being destroyed.
    disconnect(m_gdb, nullptr, this, nullptr);
    killProgram();
    // In the Ended state finish() has already given the terminal its last text.
    if (m_terminal && m_state != State::Ended)
        m_terminal->end(tr("Debugging stopped."));
    m_gdb->kill();
}

QString DebugSession::debuggerPath() { return QStandardPaths::findExecutable(QStringLiteral("gdb")); }

QString DebugSession::missingDebuggerMessage()
{
    return tr("The debugger gdb is not installed. Install it with: sudo apt install gdb");
}

const DebugSnapshot &DebugSession::snapshot() const { return m_inspector->snapshot(); }

qint64 DebugSession::debuggerProcessId() const { return m_gdb->processId(); }

void DebugSession::start(const Launch &launch)
{
    // Nothing here sets the state back to Idle, so a session serves for one launch.
    if (m_state != State::Idle)
        return;
    m_launch = launch;
    // Set before the checks, so that a launch that fails one still goes from Starting to Ended and
    // reports both changes.
    setState(State::Starting);
    const QString gdb = debuggerPath();
    if (gdb.isEmpty()) {
        emit failed(missingDebuggerMessage());
        finish();
        return;
    }
    if (!QFileInfo(launch.program).isFile()) {
        emit failed(tr("The program %1 does not exist.").arg(launch.program));
        finish();
        return;
    }
    if (!launch.inputFile.isEmpty() && !QFileInfo(launch.inputFile).isReadable()) {
        emit failed(tr("The input file %1 cannot be read.").arg(launch.inputFile));
        finish();
        return;
    }
    m_tty = launch.tty;
    // With a terminal given by the caller none is opened, and runProgram() has only gdb to wait
    // for.
    if (m_tty.isEmpty()) {
        m_terminal = std::make_unique<DebugTerminal>();
        connect(m_terminal.get(), &DebugTerminal::ready, this, &DebugSession::terminalReady);
        connect(m_terminal.get(), &DebugTerminal::failed, this, [this](const QString &message) {
            // A terminal given up with a session already over is no news.
            if (m_state == State::Ended)
                return;
            emit failed(message);
            stop();
        });
        connect(m_terminal.get(), &DebugTerminal::keyPressed, this, &DebugSession::terminalKey);
        connect(m_terminal.get(), &DebugTerminal::closed, this, [this] {
            if (m_state == State::Ended)
                return;
            emit failed(tr("The program's terminal was closed."));
            stop();
        });
        m_terminal->start(QFileInfo(launch.program).fileName());
    }
    // gdb starts while the terminal opens: both take a moment.
    startDebugger();
}

void DebugSession::startDebugger()
{
    // -nx keeps the user's own gdb start files from changing what the session relies on, -iex
    // turns debuginfod off before any file is loaded, and mi3 fixes the version of the machine
    // interface that is read here.
    const QStringList args = {QStringLiteral("-q"), QStringLiteral("-nx"), QStringLiteral("-iex"),
                              QStringLiteral("set debuginfod enabled off"), QStringLiteral("--interpreter=mi3")};
    // The program starts through the terminal helper standing in for gdb's
    // shell: its command line reaches it as the learner wrote it (gdb alone
    // splits it at blanks), and it reads its input from a file when asked.
    const QString helper = DebugTerminal::helperPath();
    if (!helper.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // SHELL is about to name the helper, so the learner's real shell is passed on under
        // another name.
        if (environment.contains(QStringLiteral("SHELL")))
            environment.insert(QStringLiteral("KORVANE_SHELL"), environment.value(QStringLiteral("SHELL")));
        environment.insert(QStringLiteral("SHELL"), helper);
        // Made absolute here, as the program may run in another folder (see -environment-cd
        // below), where a relative path would lead elsewhere.
        if (!m_launch.inputFile.isEmpty())
            environment.insert(QStringLiteral("KORVANE_STDIN"), QFileInfo(m_launch.inputFile).absoluteFilePath());
        m_gdb->setEnvironment(environment);
    }
    m_startTimer->start(m_startTimeoutMs);
    if (!m_gdb->start(debuggerPath(), args))
        return; // ended() reports it
    m_inspector->beginSession(QFileInfo(m_launch.program).absolutePath());
    for (const char *setting :
         {"-gdb-set mi-async on", "-gdb-set print array-indexes on", "-gdb-set print repeats unlimited",
          "-gdb-set print elements 500", "-gdb-set print object on"})
        m_gdb->send(setting);
    // Without the helper gdb starts the program directly, with no shell between them.
    m_gdb->send(helper.isEmpty() ? "-gdb-set startup-with-shell off" : "-gdb-set startup-with-shell on");
    if (!m_launch.arguments.isEmpty()) {
        std::string line;
        // Quoted one by one and then joined with blanks, so that an argument with a blank in it
        // stays one argument.
        for (const QString &argument : std::as_const(m_launch.arguments))
            line += (line.empty() ? "" : " ") + quoteShellWord(argument.toStdString());
        m_gdb->send("-interpreter-exec console "
                    + MiRecord::quote(QStringLiteral("set args ") + QString::fromStdString(line)));
    }
    // Faults of the program reach the run-time library, which turns them
    // into run-time errors (stopped at FPC_BREAK_ERROR below).
    m_gdb->send("-interpreter-exec console \"handle SIGSEGV SIGFPE SIGBUS SIGILL nostop noprint pass\"");
    m_gdb->send("-file-exec-and-symbols " + MiRecord::quote(m_launch.program), [this](const MiRecord &reply) {
        if (reply.resultClass == QLatin1String("error")) {
            emit failed(tr("gdb cannot load %1: %2").arg(m_launch.program, reply.results.string(u"msg")));
            stop();
        }
    });
    if (!m_launch.workingFolder.isEmpty())
        m_gdb->send("-environment-cd " + MiRecord::quote(m_launch.workingFolder));
    // -f lets gdb keep the breakpoint as pending when it does not know the place yet. onStopped()
    // needs the number to tell a run-time error from a breakpoint of the learner's.
    m_gdb->send("-break-insert -f FPC_BREAK_ERROR", [this](const MiRecord &reply) {
        m_errorBreakpoint = reply.results[u"bkpt"].string(u"number").toInt();
    });
    // Breakpoints added before the start were only remembered; gdb gets them here, ahead of the
    // run.
    for (const SourceLine &line : std::as_const(m_breakpoints))
        insertBreakpoint(line);
    // gdb answers in order: this reply says it has taken all of the above.
    m_gdb->send("-gdb-set confirm off", [this](const MiRecord &) {
        m_startTimer->stop();
        m_debuggerReady = true;
        runProgram();
    });
}

bool DebugSession::waitsForInput() const { return m_inputWatch->waiting(); }

void DebugSession::showTerminal()
{
    if (m_terminal)
        m_terminal->bringToFront();
}

void DebugSession::terminalReady(const QString &tty)
{
    m_tty = tty;
    runProgram();
}

void DebugSession::runProgram()
{
    // Called when gdb is ready and again when the terminal is, in either order: the first call
    // finds the other part missing and returns, the second one runs the program. The state is
    // tested because a session stopped in the meantime must not start it any more.
    if (m_state != State::Starting || !m_debuggerReady || m_tty.isEmpty())
        return;
    m_gdb->send("-inferior-tty-set " + MiRecord::quote(m_tty));
    // --start makes gdb set a temporary breakpoint at the main program, which onStopped() knows by
    // its disposition "del".
    const QByteArray run = m_launch.mode == StartMode::PauseAtStart ? "-exec-run --start" : "-exec-run";
    m_gdb->send(run, [this](const MiRecord &reply) {
        if (reply.resultClass == QLatin1String("error")) {
            emit failed(tr("The program could not be started: %1").arg(reply.results.string(u"msg")));
            stop();
        }
    });
}

void DebugSession::setBreakpoints(const QList<SourceLine> &lines)
{
    for (const SourceLine &line : QList<SourceLine>(m_breakpoints)) {
        if (!lines.contains(line))
            removeBreakpoint(line);
    }
    for (const SourceLine &line : lines)
        addBreakpoint(line);
}

void DebugSession::addBreakpoint(const SourceLine &line)
{
    if (m_breakpoints.contains(line))
        return;
    m_breakpoints.append(line);
    // Before the start the line is only kept in the list, which startDebugger() sends.
    if (m_state == State::Starting || m_state == State::Running || m_state == State::Paused)
        insertBreakpoint(line);
}

void DebugSession::removeBreakpoint(const SourceLine &line)
{
    if (!m_breakpoints.removeOne(line))
        return;
    // Gives 0 while gdb has not answered the insertion yet. Nothing is deleted then; the reply in
    // insertBreakpoint() finds the line gone from the list and deletes it.
    const int number = m_breakpointNumbers.take(key(line));
    if (number > 0 && m_gdb->isRunning())
        m_gdb->send("-break-delete " + QByteArray::number(number));
}

// The number is known only from the reply, so until then the breakpoint is in m_breakpoints but
// not in m_breakpointNumbers.
void DebugSession::insertBreakpoint(const SourceLine &line)
{
    m_gdb->send("-break-insert -f " + sourceLocation(line), [this, line](const MiRecord &reply) {
        if (reply.resultClass == QLatin1String("error")) {
            emit failed(tr("No breakpoint at %1 line %2: %3")
                            .arg(QFileInfo(line.file).fileName())
                            .arg(line.line)
                            .arg(reply.results.string(u"msg")));
            return;
        }
        const int number = reply.results[u"bkpt"].string(u"number").toInt();
        // Removed again while gdb set it.
        if (!m_breakpoints.contains(line))
            m_gdb->send("-break-delete " + QByteArray::number(number));
        else
            m_breakpointNumbers.insert(key(line), number);
    });
}

void DebugSession::execute(const QByteArray &command)
{
    if (m_state != State::Paused)
        return;
    // Set before gdb answers, so that a second step asked for at once finds the program running
    // and is dropped.
    setState(State::Running);
    m_gdb->send(command, [this](const MiRecord &reply) {
        // The state may have moved on since the command, to Ended for one, and must not be set
        // back to Paused then.
        if (reply.resultClass != QLatin1String("error") || m_state != State::Running)
            return;
        // gdb refused (nothing ran): the program is still where it was.
        emit failed(reply.results.string(u"msg"));
        // The snapshot still holds for this place, so nothing is read again.
        setState(State::Paused);
    });
}

void DebugSession::stepInto() { execute("-exec-step"); }

void DebugSession::stepOver() { execute("-exec-next"); }

void DebugSession::stepOut()
{
    // The main program returns to no routine of the learner's: out of it
    // the program runs on to its end.
    const QList<StackFrame> &stack = snapshot().stack;
    // Frames of the run-time library have no file and do not count. In a routine called from the
    // main program there are two with source, so it is finished; in the main program itself there
    // is one, so the program continues.
    int withSource = 0;
    for (const StackFrame &frame : stack)
        withSource += frame.file.isEmpty() ? 0 : 1;
    execute(withSource > 1 ? QByteArrayLiteral("-exec-finish") : QByteArrayLiteral("-exec-continue"));
}

void DebugSession::runToLine(const SourceLine &line)
{
    if (m_state != State::Paused)
        return;
    // -t makes the breakpoint temporary: gdb removes it once it is hit.
    m_gdb->send("-break-insert -t " + sourceLocation(line), [this](const MiRecord &reply) {
        if (reply.resultClass == QLatin1String("error")) {
            emit failed(reply.results.string(u"msg"));
            return;
        }
        // Kept before the program goes on, so that onStopped() can know the stop by its number.
        // execute() tests the state again, as it may have changed while gdb set the breakpoint.
        m_runToBreakpoint = reply.results[u"bkpt"].string(u"number").toInt();
        execute("-exec-continue");
    });
}

void DebugSession::continueRunning() { execute("-exec-continue"); }

void DebugSession::interrupt()
{
    // Only asks; the state changes when gdb reports the stop, which onStopped() shows as
    // Interrupted for SIGINT.
    if (m_state == State::Running)
        m_gdb->send("-exec-interrupt");
}

void DebugSession::stop()
{
    // A session not started yet goes straight to Ended, and start() refuses it from then on.
    if (m_state == State::Idle || m_state == State::Ended) {
        finish();
        return;
    }
    // The program goes first, while its id is still known. finish() normally follows from
    // onDebuggerEnded(); it is called here only when gdb is not running.
    killProgram();
    m_gdb->quit();
    if (!m_gdb->isRunning())
        finish();
}

// Only kept: they are read at the next pause, or at this one through inspectAgain().
void DebugSession::setWatches(const QStringList &expressions) { m_watches = expressions; }

void DebugSession::inspectAgain()
{
    if (m_state != State::Paused)
        return;
    // Copies: the inspector starts by forgetting its snapshot.
    const PausePlace place = snapshot().place;
    const QList<StackFrame> stack = snapshot().stack;
    m_inspector->read(place, stack, m_watches, true);
}

void DebugSession::readChildren(const DebugVariable &variable)
{
    if (m_state == State::Paused)
        m_inspector->readChildren(variable);
}

void DebugSession::readMemory()
{
    if (m_state == State::Paused)
        m_inspector->readMemory();
}

void DebugSession::readExpression(const QString &text)
{
    if (m_state == State::Paused)
        m_inspector->readExpression(text);
}

void DebugSession::onAsync(const MiRecord &record)
{
    if (record.resultClass == QLatin1String("thread-group-started")) {
        // Comes before the program's own stops, and gives the id that killing, input watching and
        // the terminal's guard depend on.
        m_programPid = record.results.string(u"pid").toLongLong();
        // gdb starts it in a session of its own on its terminal: the group
        // holds what it forks, ended with the session (and by the guard
        // with a killed IDE).
        m_programGroup = pid_t(m_programPid);
        GroupGuard::watch(m_programGroup);
        // setState() had no id to watch if the program was already counted as running, so the
        // watch is set here as well.
        if (m_state == State::Running)
            m_inputWatch->watch(m_programPid);
        if (m_terminal)
            m_terminal->guard(m_programPid);
    } else if (record.resultClass == QLatin1String("thread-group-exited")) {
        // The id is forgotten because the system may give it to another process. The group is
        // kept, as processes the program forked may still be in it.
        m_programPid = -1;
        m_inputWatch->watch(0);
    } else if (record.resultClass == QLatin1String("running")) {
        // After a step or a continue the state is Running already; this serves the first run, and
        // keeps a late record from reviving a session that has ended.
        if (m_state == State::Starting || m_state == State::Paused)
            setState(State::Running);
    } else if (record.resultClass == QLatin1String("stopped")) {
        onStopped(record);
    }
}

void DebugSession::onStopped(const MiRecord &record)
{
    const QString reason = record.results.string(u"reason");
    // Covers a normal end, an end with an exit code and an end by a signal. The session is not
    // finished here: gdb is asked to quit, and its end leads to finish(), which shows the exit
    // code kept in m_exitCode.
    if (reason.startsWith(QLatin1String("exited"))) {
        if (reason == QLatin1String("exited-normally"))
            m_exitCode = 0;
        else if (reason == QLatin1String("exited"))
            m_exitCode = exitCodeOf(record.results.string(u"exit-code"));
        else
            m_exitCode = 128 + signalNumber(record.results.string(u"signal-name"));
        m_programPid = -1;
        emit programEnded(m_exitCode);
        m_gdb->quit();
        return;
    }
    PausePlace place;
    // The tests below depend on their order. The breakpoint of a run to a line is temporary too
    // and has the disposition "del", so it is ruled out by its number before "del" may mean the
    // start; m_pausedOnce limits that meaning to the first pause.
    const int breakpoint = record.results.string(u"bkptno").toInt();
    if (reason == QLatin1String("breakpoint-hit") && breakpoint == m_errorBreakpoint)
        place.reason = PauseReason::RuntimeError;
    else if (reason == QLatin1String("breakpoint-hit") && breakpoint == m_runToBreakpoint)
        place.reason = PauseReason::ReachedLine;
    else if (reason == QLatin1String("breakpoint-hit") && record.results.string(u"disp") == QLatin1String("del")
             && m_launch.mode == StartMode::PauseAtStart && !m_pausedOnce)
        place.reason = PauseReason::Started;
    else if (reason == QLatin1String("breakpoint-hit"))
        place.reason = PauseReason::Breakpoint;
    else if (reason == QLatin1String("signal-received")) {
        // SIGINT is what an interrupt from the IDE arrives as; any other signal is shown as the
        // program's own.
        place.signalName = record.results.string(u"signal-name");
        place.reason = place.signalName == QLatin1String("SIGINT") ? PauseReason::Interrupted : PauseReason::Signal;
    } else if (reason == QLatin1String("location-reached"))
        place.reason = PauseReason::ReachedLine;
    else
        place.reason = PauseReason::Step;
    // A run to a line that ended elsewhere leaves no stray stop behind.
    if (m_runToBreakpoint > 0) {
        if (place.reason != PauseReason::ReachedLine)
            m_gdb->send("-break-delete " + QByteArray::number(m_runToBreakpoint));
        // Forgotten after any pause, so that a later stop is not compared with a breakpoint that
        // is gone.
        m_runToBreakpoint = -1;
    }
    if (place.reason == PauseReason::RuntimeError) {
        // The error number is the handler's first argument.
        m_gdb->send("-data-evaluate-expression $rdi", [this, place](const MiRecord &reply) mutable {
            // Read before pauseAt(), which may select an outer frame: gdb gives registers as the
            // selected frame sees them.
            place.runtimeError = reply.results.string(u"value").toInt();
            pauseAt(place);
        });
        // The reply above goes on to pauseAt(); doing so here too would report the pause twice.
        return;
    }
    pauseAt(place);
}

void DebugSession::pauseAt(PausePlace place)
{
    m_gdb->send("-stack-list-frames", [this, place](const MiRecord &reply) mutable {
        const QList<StackFrame> stack = framesOf(reply.results[u"stack"]);
        // The place is the first frame with a source line. If the frames 0 to 2 belong to the
        // run-time library and 3 is the learner's, level becomes 3; it stays 0 when no frame has a
        // source.
        int level = 0;
        for (const StackFrame &frame : stack) {
            if (!frame.file.isEmpty()) {
                place.file = frame.file;
                place.line = frame.line;
                place.routine = frame.routine;
                level = frame.level;
                break;
            }
        }
        // Sent ahead of the inspector's requests, so that they run with the learner's frame
        // selected. After a stop gdb has frame 0 selected already.
        if (level > 0)
            m_gdb->send("-stack-select-frame " + QByteArray::number(level));
        m_pausedOnce = true;
        // The state and the place go out first, so the window can show the line at once, while the
        // values follow as they are read.
        setState(State::Paused);
        emit paused(place);
        m_inspector->read(place, stack, m_watches);
    });
}

void DebugSession::onDebuggerEnded(bool asked, const QString &reason)
{
    // The session may be over before gdb is; its end must not be reported a second time.
    if (m_state == State::Ended)
        return;
    // Also needed when gdb ended by itself, since the program may still be there without it.
    killProgram();
    // An end that was asked for, by stop() or after the program's exit, is no failure and brings
    // no message.
    if (!asked && m_state != State::Idle)
        emit debuggerDied(tr("The debugger ended (%1). The debugging session is over.").arg(reason));
    finish();
}

void DebugSession::killProgram()
{
    // The program is gdb's child, not ours: it is ended here by its id, as
    // gdb's own end would leave it running, with its process group (what
    // it forked).
    if (m_programPid > 0)
        ::kill(pid_t(m_programPid), SIGKILL);
    m_programPid = -1;
    // Tested apart from the program's id: the program may have exited while others of its group
    // run on. A negative id makes kill() reach the whole group.
    if (m_programGroup > 0) {
        ::kill(-m_programGroup, SIGKILL);
        // Set to -1 in the same step, so that a further call, as from the destructor after stop(),
        // signals no group that is not ours.
        GroupGuard::release(std::exchange(m_programGroup, -1));
    }
}

void DebugSession::finish()
{
    // Reached from several places, so only the first call ends the terminal and changes the state.
    if (m_state == State::Ended)
        return;
    if (m_terminal) {
        // A negative code means that the program's own end was not seen or its code could not be
        // read, so no number is shown.
        m_terminal->end(m_exitCode >= 0 ? tr("Program ended with exit code %1.").arg(m_exitCode)
                                        : tr("Debugging stopped."));
    }
    setState(State::Ended);
}

void DebugSession::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    // Input is watched for only while the program runs. The state is stored before the signal goes
    // out, so that its receivers see the new one.
    m_inputWatch->watch(state == State::Running ? m_programPid : 0);
    emit stateChanged(state);
}
