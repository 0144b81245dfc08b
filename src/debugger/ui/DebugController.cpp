#include "debugger/ui/DebugController.h"

#include "debugger/ui/DebugPanel.h"
#include "pages/messages/MessageExplainer.h"
#include "pages/messages/MessageModel.h"
#include "pages/messages/MessageList.h"
#include "pages/messages/MessageNavigator.h"
#include "pages/PageManager.h"
#include "pages/PageHost.h"
#include "pages/PageWindow.h"
#include "desktop/Action.h"
#include "editor/EditorControl.h"
#include "editor/EditorDebugMarks.h"
#include "editor/EditorView.h"
#include "files/FileNames.h"
#include "build/BuildContext.h"
#include "build/CompileJob.h"
#include "pascal/LocalRuntimeErrorName.h"
#include "process/ProgramLauncher.h"
#include "pascal/RuntimeErrorNames.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>

namespace {
constexpr int kKeepFocusMs = 1500;

QString placeText(const QString &file, int line)
{
    return QStringLiteral("%1(%2)").arg(QFileInfo(file).fileName()).arg(line);
}
} // namespace

QStringList DebugController::debugBuildOptions()
{
    // -B: units of the learner's built earlier by Compile, without debug
    // information, are built again with it (the compiler would keep them).
    return {QStringLiteral("-gw"), QStringLiteral("-gl"), QStringLiteral("-O-"), QStringLiteral("-B")};
}

DebugController::DebugController(PageManager *pages, PageHost *host, DebugPanel *panel, QObject *parent)
    : QObject(parent), m_pages(pages), m_host(host), m_panel(panel)
{
    setObjectName(QStringLiteral("DebugController"));
    auto add = [this](const char *name, const char *caption, const QKeySequence &key, void (DebugController::*run)(),
                      std::function<bool()> allowed) {
        Action *a = Action::make(name, "Debug", caption, key, [this, run] { (this->*run)(); }, allowed, this);
        a->setText(tr(caption));
        m_actions.append(a);
        return a;
    };
    const auto startsOrSteps = [this] { return m_state == State::Paused || (m_state == State::Idle && canStart()); };
    const auto paused = [this] { return m_state == State::Paused; };
    actStepInto = add("actDebugStepInto", QT_TR_NOOP("Step &Into"), QKeySequence(Qt::Key_F7),
                      &DebugController::stepInto, startsOrSteps);
    actStepOver = add("actDebugStepOver", QT_TR_NOOP("Step &Over"), QKeySequence(Qt::Key_F8),
                      &DebugController::stepOver, startsOrSteps);
    actStepOut = add("actDebugStepOut", QT_TR_NOOP("Step O&ut"), QKeySequence(Qt::SHIFT | Qt::Key_F8),
                     &DebugController::stepOut, paused);
    actRunToCursor = add("actDebugRunToCursor", QT_TR_NOOP("Run to &Cursor"), QKeySequence(Qt::Key_F4),
                         &DebugController::runToCursor, startsOrSteps);
    actContinue = add("actDebugContinue", QT_TR_NOOP("Co&ntinue"), QKeySequence(Qt::CTRL | Qt::Key_F7),
                      &DebugController::continueRunning, startsOrSteps);
    actStop = add("actDebugStop", QT_TR_NOOP("&Stop"), QKeySequence(Qt::CTRL | Qt::Key_F2), &DebugController::stop,
                  [this] { return m_state == State::Running || m_state == State::Paused; });
    actToggleBreakpoint = add("actDebugToggleBreakpoint", QT_TR_NOOP("Toggle &Breakpoint"), QKeySequence(Qt::Key_F5),
                              &DebugController::toggleBreakpoint, [this] { return currentPageWindow() != nullptr; });

    if (m_pages) {
        for (int i = 0; i < m_pages->pageCount(); ++i)
            watchPage(m_pages->page(i));
        connect(m_pages, &PageManager::pageCreated, this, &DebugController::watchPage);
    }
    connect(m_panel, &DebugPanel::childrenWanted, this, [this](const DebugVariable &variable) {
        if (m_session)
            m_session->readChildren(variable);
    });
    connect(m_panel, &DebugPanel::memoryWanted, this, [this] {
        if (m_session && m_state == State::Paused)
            m_session->readMemory();
    });
    connect(m_panel, &DebugPanel::expressionWanted, this, [this](const QString &expression) {
        if (m_session)
            m_session->readExpression(expression);
    });
    connect(m_panel, &DebugPanel::frameChosen, this, [this](const QString &file, int line) {
        if (PageWindow *page = pageOf(file, true)) {
            page->activate();
            page->editor()->gotoLineAndCenter(line + page->unsavedBannerLines());
        }
    });
    connect(m_panel, &DebugPanel::watchesChanged, this, &DebugController::onWatchesChanged);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, &DebugController::onApplicationState);
}

// The session ends with the controller: gdb and the program with it.
DebugController::~DebugController() = default;

PageWindow *DebugController::currentPageWindow() const
{
    return m_pages ? dynamic_cast<PageWindow *>(m_pages->currentPage()) : nullptr;
}

bool DebugController::canStart() const
{
    PageWindow *page = currentPageWindow();
    return page && page->saveAsAllowed();
}

void DebugController::watchPage(PageWindow *page)
{
    connect(page->editor()->debugMarks(), &EditorDebugMarks::breakpointsChanged, this,
            &DebugController::syncBreakpoints);
    connect(page->editor()->view(), &QsciScintilla::modificationChanged, this, [this](bool modified) {
        if (modified)
            onEdited();
    });
    // The call stack's lines follow lines typed or removed above them, as the arrow does.
    connect(page->editor(), &EditorControl::changed, this, [this] {
        if (m_state == State::Paused && !m_stack.isEmpty())
            m_panel->showStack(stackNow());
    });
    // Compile or Run of the program's page while it is debugged: the session
    // ends first (the compile would end its program under gdb).
    connect(page, &PageWindow::buildStarting, this, [this, page] {
        if (m_session && page == m_programPage.data()) {
            endSession();
            setStatus(tr("Debugging stopped: the program is built again."));
        }
    });
    // Closing the program's page ends its session.
    // Told while the page is whole: destroyed() would come when it is a
    // PageWindow no more, and the session's end still clears its marks.
    connect(page, &PageWindow::goingAway, this, [this, page] {
        if (page == m_compilingPage) {
            disconnect(m_compileConnection);
            m_compilingPage = nullptr;
            m_runTo = {};
            setState(State::Idle);
        } else if (page == m_programPage.data() || (!m_programPage && m_session)) {
            endSession();
        }
    });
}

QList<SourceLine> DebugController::breakpoints() const
{
    QList<SourceLine> lines;
    for (int i = 0; m_pages && i < m_pages->pageCount(); ++i) {
        PageWindow *page = m_pages->page(i);
        if (page->fileName().isEmpty())
            continue;
        const QString file = QFileInfo(page->fileName()).absoluteFilePath();
        const int banner = page->unsavedBannerLines();
        const EditorDebugMarks *marks = page->editor()->debugMarks();
        for (int line : marks->breakpointLines()) {
            // gdb counts the lines of the code as it was at the start; a
            // line made since has no code in the running program.
            const int then = marks->lineThen(line);
            if (then > banner)
                lines.append(SourceLine{file, then - banner});
        }
    }
    return lines;
}

void DebugController::syncBreakpoints()
{
    if (m_session)
        m_session->setBreakpoints(breakpoints());
}

void DebugController::setState(State state)
{
    if (state == m_state)
        return;
    const bool wasActive = m_state == State::Running || m_state == State::Paused;
    m_state = state;
    const bool active = m_state == State::Running || m_state == State::Paused;
    // Esc pauses a program that runs freely (an endless loop, say).
    if (m_state == State::Running)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
    emit stateChanged(state);
    if (active != wasActive)
        emit activeChanged(active);
}

bool DebugController::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && m_state == State::Running && watched->isWidgetType()) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            m_session->interrupt();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// Starting -----------------------------------------------------------------

bool DebugController::begin(DebugSession::StartMode mode)
{
    PageWindow *page = currentPageWindow();
    if (m_state != State::Idle || !page || !page->saveAsAllowed() || page->isBuilding())
        return false;
    // A unit's or include file's page debugs the program that uses it.
    QString note;
    PageWindow *program = page->programPage(&note);
    if (!program) {
        report(note, page);
        return false;
    }
    page = program;
    if (page->isBuilding())
        return false;
    QWidget *window = page->window();
    if (DebugSession::debuggerPath().isEmpty()) {
        QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(),
                        DebugSession::missingDebuggerMessage(), QMessageBox::Ok, window);
        box.setObjectName(QStringLiteral("debuggerMissingBox"));
        box.exec();
        return false;
    }
    setState(State::Compiling);
    m_startMode = mode;
    m_compileStart = QDateTime::currentDateTime().addSecs(-1);
    m_compilingPage = page;
    m_compileConnection = connect(page, &PageWindow::compileFinished, this, &DebugController::onCompiled);
    page->compileForDebugging(debugBuildOptions());
    return true;
}

void DebugController::onCompiled(int result)
{
    disconnect(m_compileConnection);
    PageWindow *page = std::exchange(m_compilingPage, nullptr);
    if (m_state != State::Compiling)
        return;
    if (result != CompileJob::Succeeded || !page || !launch(page, m_startMode, m_compileStart)) {
        m_runTo = {};
        setState(State::Idle);
    }
}

bool DebugController::launch(PageWindow *page, DebugSession::StartMode mode, const QDateTime &compileStart)
{
    const QString source = page->fileName();
    const BuildContext *context = m_host ? m_host->buildContext() : nullptr;
    const QString program = context ? context->targetProgram(source) : targetProgramPath(source);
    const QFileInfo built(program);
    // A unit builds no program; an old one left there is not what the
    // learner sees now.
    if (!built.isFile() || built.lastModified() < compileStart) {
        setState(State::Idle);
        report(tr("%1 built no program to debug: a unit is debugged from the program that uses it.")
                   .arg(QFileInfo(source).fileName()),
               page);
        return false;
    }
    if (m_runTo.line > 0) {
        PageWindow *asked = m_runToPage ? m_runToPage.data() : page;
        m_runTo =
            SourceLine{QFileInfo(asked->fileName()).absoluteFilePath(), m_runTo.line - asked->unsavedBannerLines()};
    }
    m_programPage = page;
    // The last session's terminal, kept for its output, gives way.
    m_endedSession.reset();
    m_session = std::make_unique<DebugSession>();
    DebugSession *session = m_session.get();
    connect(session, &DebugSession::stateChanged, this, &DebugController::onSessionState);
    connect(session, &DebugSession::paused, this, &DebugController::onPaused);
    // The variables are shown as soon as they are read, each watch as it comes.
    connect(session, &DebugSession::variablesRead, this, &DebugController::onInspected);
    connect(session, &DebugSession::watchRead, m_panel, &DebugPanel::showWatch);
    connect(session, &DebugSession::childrenRead, m_panel, &DebugPanel::showChildren);
    connect(session, &DebugSession::memoryRead, m_panel, &DebugPanel::showMemory);
    connect(session, &DebugSession::expressionRead, m_panel, &DebugPanel::showChosen);
    connect(session, &DebugSession::programEnded, this,
            [this](int code) { report(tr("The program ended with exit code %1.").arg(code)); });
    connect(session, &DebugSession::failed, this, [this](const QString &text) { report(text); });
    connect(session, &DebugSession::debuggerDied, this, [this](const QString &text) { report(text); });
    connect(session, &DebugSession::terminalKey, this, &DebugController::onTerminalKey);
    connect(session, &DebugSession::inputWaitChanged, this, &DebugController::onInputWait);
    m_codeChanged = false;
    m_terminalInFront = false;
    m_pausedOnce = false;
    m_keepFocus.setRemainingTime(DebugSession::kStartTimeoutMs);
    for (int i = 0; m_pages && i < m_pages->pageCount(); ++i)
        m_pages->page(i)->editor()->debugMarks()->followLines();
    session->setBreakpoints(breakpoints());
    session->setWatches(m_panel->watches());
    m_panel->clear();
    m_stack.clear();
    setState(State::Running);
    setStatus(tr("Starting %1 in the debugger...").arg(built.fileName()));
    DebugSession::Launch launch;
    launch.program = built.absoluteFilePath();
    launch.workingFolder = QFileInfo(source).absolutePath();
    launch.mode = mode;
    launch.arguments = page->programParameters().arguments();
    launch.inputFile = page->programParameters().inputFile;
    session->start(launch);
    return true;
}

// Commands -------------------------------------------------------------------

void DebugController::stepInto()
{
    if (m_state == State::Paused)
        m_session->stepInto();
    else
        begin(DebugSession::StartMode::PauseAtStart);
}

void DebugController::stepOver()
{
    if (m_state == State::Paused)
        m_session->stepOver();
    else
        begin(DebugSession::StartMode::PauseAtStart);
}

void DebugController::stepOut()
{
    if (m_state == State::Paused)
        m_session->stepOut();
}

void DebugController::runToCursor()
{
    PageWindow *page = currentPageWindow();
    if (!page)
        return;
    const SourceLine target{QFileInfo(page->fileName()).absoluteFilePath(),
                            page->editor()->caretPosition().line - page->unsavedBannerLines()};
    if (m_state == State::Paused) {
        m_session->runToLine(target);
    } else if (m_state == State::Idle) {
        // Started paused at the first line, then on to the caret's line (of
        // the page compiled, under the name it is saved as).
        m_runTo = SourceLine{QString(), page->editor()->caretPosition().line};
        m_runToPage = page;
        if (!begin(DebugSession::StartMode::PauseAtStart))
            m_runTo = {};
    }
}

void DebugController::continueRunning()
{
    if (m_state == State::Paused)
        m_session->continueRunning();
    else
        begin(DebugSession::StartMode::Run);
}

void DebugController::stop()
{
    // A program that runs is paused first, showing where it was; a session
    // still starting has nothing to show.
    if (m_state == State::Running && m_session->state() == DebugSession::State::Running) {
        m_session->interrupt();
    } else if (m_state == State::Running || m_state == State::Paused) {
        report(tr("Debugging stopped."));
        endSession();
    }
}

void DebugController::toggleBreakpoint()
{
    if (PageWindow *page = currentPageWindow())
        page->editor()->debugMarks()->toggleBreakpoint(page->editor()->caretPosition().line);
}

void DebugController::onWatchesChanged(const QStringList &expressions)
{
    if (!m_session)
        return;
    m_session->setWatches(expressions);
    if (m_state == State::Paused)
        m_session->inspectAgain();
}

// What the session tells ---------------------------------------------------------

void DebugController::onSessionState(DebugSession::State state)
{
    switch (state) {
    case DebugSession::State::Running:
        // The program's terminal has opened by now: a moment more for it to
        // take the keyboard (and give it back), then the learner's choice.
        if (!m_pausedOnce && (m_keepFocus.isForever() || m_keepFocus.remainingTime() > kKeepFocusMs))
            m_keepFocus.setRemainingTime(kKeepFocusMs);
        clearCurrentLine();
        setState(State::Running);
        setStatus(runningText());
        break;
    case DebugSession::State::Ended: endSession(); break;
    default: break;
    }
}

void DebugController::onPaused(const PausePlace &place)
{
    setState(State::Paused);
    if (m_terminalInFront || !m_keepFocus.hasExpired())
        focusEditor();
    // The terminal may still be opening at the first pause; later the
    // learner may click into it as they please.
    if (!std::exchange(m_pausedOnce, true))
        m_keepFocus.setRemainingTime(kKeepFocusMs);
    if (place.file.isEmpty()) {
        setStatus(tr("Paused where the program has no source lines"));
    } else {
        showCurrentLine(place.file, place.line);
        QString why;
        switch (place.reason) {
        case PauseReason::Started: why = tr("at the start"); break;
        case PauseReason::Breakpoint: why = tr("at a breakpoint"); break;
        case PauseReason::Interrupted: why = tr("interrupted"); break;
        case PauseReason::RuntimeError: why = tr("runtime error %1").arg(place.runtimeError); break;
        case PauseReason::Signal: why = tr("signal %1").arg(place.signalName); break;
        default: break;
        }
        if (place.reason == PauseReason::RuntimeError) {
            const QString name = localRuntimeErrorName(place.runtimeError);
            why = !name.isEmpty() ? tr("runtime error %1 (%2)").arg(place.runtimeError).arg(name)
                                  : tr("runtime error %1").arg(place.runtimeError);
        }
        const QString where = placeText(place.file, place.line);
        if (m_codeChanged)
            why = why.isEmpty() ? tr("the program runs the code as it was at its start")
                                : tr("%1; the program runs the code as it was at its start").arg(why);
        setStatus(why.isEmpty() ? tr("Paused at %1").arg(where) : tr("Paused at %1: %2").arg(where, why));
    }
    if (place.reason == PauseReason::RuntimeError) {
        // Leading to the message's place writes the status bar: the pause's words go back.
        const QString status = m_panel->statusLabel()->text();
        showRuntimeError(place);
        setStatus(status);
    }
    // Run to cursor from no session: the start pause leads on to the line.
    if (place.reason == PauseReason::Started && m_runTo.line > 0) {
        const SourceLine target = std::exchange(m_runTo, SourceLine{});
        if (target != SourceLine{place.file, place.line})
            m_session->runToLine(target);
    }
}

void DebugController::onInspected(const DebugSnapshot &snapshot)
{
    // A pause passed through (run to cursor's start): the program runs on.
    if (m_state != State::Paused)
        return;
    m_stack = snapshot.stack;
    DebugSnapshot shown = snapshot;
    shown.stack = stackNow();
    m_panel->showSnapshot(shown);
    // The Memory view follows each step while it is in sight.
    if (m_panel->isMemoryShown())
        m_session->readMemory();
    emit snapshotShown();
}

QList<StackFrame> DebugController::stackNow() const
{
    QList<StackFrame> stack = m_stack;
    for (StackFrame &frame : stack) {
        for (int i = 0; !frame.file.isEmpty() && m_pages && i < m_pages->pageCount(); ++i) {
            PageWindow *page = m_pages->page(i);
            if (!sameFileName(page->fileName(), frame.file))
                continue;
            const int banner = page->unsavedBannerLines();
            frame.line = page->editor()->debugMarks()->lineNow(frame.line + banner) - banner;
            break;
        }
    }
    return stack;
}

PageWindow *DebugController::pageOf(const QString &file, bool open)
{
    for (int i = 0; m_pages && i < m_pages->pageCount(); ++i) {
        if (sameFileName(m_pages->page(i)->fileName(), file))
            return m_pages->page(i);
    }
    if (!open || !m_host || !QFileInfo(file).isFile())
        return nullptr;
    try {
        PageWindow *page = m_host->openFile(file);
        if (page && m_session)
            page->editor()->debugMarks()->followLines();
        return page;
    } catch (...) {
        return nullptr;
    }
}

void DebugController::showCurrentLine(const QString &file, int line)
{
    clearCurrentLine();
    PageWindow *page = pageOf(file, true);
    if (!page)
        return;
    if (m_pages->currentPage() != page)
        page->activate();
    EditorDebugMarks *marks = page->editor()->debugMarks();
    // gdb counts the lines of the code as it was at the start.
    marks->setCurrentLine(marks->lineNow(line + page->unsavedBannerLines()));
    m_markedPage = page;
}

void DebugController::clearCurrentLine()
{
    if (m_markedPage)
        m_markedPage->editor()->debugMarks()->setCurrentLine(0);
    m_markedPage = nullptr;
}

void DebugController::setStatus(const QString &text)
{
    m_panel->setStatus(text);
    if (!m_host)
        return;
    m_host->setStatusText(text);
    // The window clears its status text once it sees that the caret moved,
    // and the arrow takes the caret along: the words go back after that,
    // unless newer ones came meanwhile.
    QTimer::singleShot(0, this, [this, text] {
        if (m_host && m_panel->statusLabel()->text() == text)
            m_host->setStatusText(text);
    });
}

void DebugController::report(const QString &text) { report(text, m_programPage); }

void DebugController::report(const QString &text, PageWindow *page)
{
    setStatus(text);
    if (!page)
        return;
    page->messageList()->messageLines()->add(text);
    page->setConsoleView(true);
}

void DebugController::endSession()
{
    if (m_state == State::Idle)
        return;
    clearCurrentLine();
    m_runTo = {};
    // gdb and the program end (when they still run); the session is kept
    // until the next one, as its terminal shows the program's last output
    // until the learner presses Enter there.
    if (m_session) {
        disconnect(m_session.get(), nullptr, this, nullptr);
        m_session->stop();
        m_endedSession = std::move(m_session);
    }
    m_panel->clear();
    m_stack.clear();
    m_programPage = nullptr;
    m_keepFocus = QDeadlineTimer();
    m_terminalInFront = false;
    for (int i = 0; m_pages && i < m_pages->pageCount(); ++i)
        m_pages->page(i)->editor()->debugMarks()->stopFollowingLines();
    setState(State::Idle);
}

void DebugController::showRuntimeError(const PausePlace &place)
{
    PageWindow *page = m_programPage;
    if (!page)
        return;
    // The same line as a run's (the message window's words are its own).
    const char *name = runtimeErrorName(place.runtimeError);
    const QString folder = QFileInfo(page->fileName()).absolutePath();
    const QString file = place.file.isEmpty() ? QString() : QDir(folder).relativeFilePath(place.file);
    MessageModel *lines = page->messageList()->messageLines();
    const int row = lines->count();
    lines->add(MessageExplainer::runtimeErrorLine(file, place.line, place.runtimeError,
                                                  name ? QString::fromUtf8(name) : QString()));
    page->setConsoleView(true);
    MessageNavigator *navigator = page->messageNavigator();
    navigator->collect(folder);
    if (!navigator->showRow(row)) {
        MessageList *list = page->messageList();
        list->setCurrentIndex(list->model()->index(row, 0));
        list->scrollTo(list->currentIndex());
    }
    // The message leads to the line; the arrow stays where the program is.
    showCurrentLine(place.file, place.line);
}

QString DebugController::runningText() const { return tr("Running (Esc or Ctrl+F2 pauses it)"); }

void DebugController::onTerminalKey(const QString &key)
{
    // A debugger's key typed in the program's terminal works as in the
    // window, and the keyboard comes back to the editor.
    focusEditor();
    if (key == QLatin1String("Esc")) {
        if (m_state == State::Running && m_session)
            m_session->interrupt();
        return;
    }
    const std::pair<const char *, Action *> keys[] = {
        {"F4", actRunToCursor},   {"F5", actToggleBreakpoint}, {"F7", actStepInto},  {"F8", actStepOver},
        {"Shift+F8", actStepOut}, {"Ctrl+F7", actContinue},    {"Ctrl+F2", actStop},
    };
    for (const auto &[name, action] : keys) {
        if (key == QLatin1String(name)) {
            action->runUpdate();
            if (action->isEnabled())
                action->trigger();
            return;
        }
    }
}

void DebugController::onInputWait(bool waiting)
{
    if (m_state != State::Running || !m_session)
        return;
    if (waiting) {
        setStatus(tr("The program waits for input: type it in its terminal window and press Enter"));
        m_keepFocus = QDeadlineTimer();
        m_terminalInFront = true;
        m_session->showTerminal();
    } else {
        setStatus(runningText());
        if (std::exchange(m_terminalInFront, false))
            focusEditor();
    }
}

void DebugController::focusEditor()
{
    m_terminalInFront = false;
    QWidget *window = m_panel->window();
    window->raise();
    window->activateWindow();
    if (PageWindow *page = currentPageWindow())
        page->editor()->textArea()->setFocus();
}

void DebugController::onApplicationState(Qt::ApplicationState state)
{
    // The program's terminal took the keyboard as it opened.
    if (state != Qt::ApplicationActive && m_session && !m_keepFocus.hasExpired() && !m_session->waitsForInput())
        QTimer::singleShot(0, this, &DebugController::focusEditor);
}

void DebugController::onEdited()
{
    if (!m_session || m_codeChanged || (m_state != State::Running && m_state != State::Paused))
        return;
    m_codeChanged = true;
    report(tr("The program runs on with the code as it was when it started: your changes count "
              "from its next start."));
}
