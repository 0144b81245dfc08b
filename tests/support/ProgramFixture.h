#pragma once

#include "ModalAnswerer.h"

#include <QStringList>
#include <functional>
#include <memory>

class PageCommands;
class KorvaneProgram;
class PageManager;
class PageWindow;
class QWidget;
class MainWindow;
struct SearchState;

// Starts the real program (page manager, main window, page commands) and shows
// its main window, as main() does; Stop() runs the real shutdown.
class ProgramFixture {
public:
    ProgramFixture();
    ~ProgramFixture();

    MainWindow *start(const QStringList &fileArguments = {});
    void stop();
    MainWindow *mainWindow() const;
    // What the pages' searchers remember (null while stopped).
    SearchState *searchState() const;

    // The main window of the program started (null when none runs).
    static MainWindow *shownMainWindow();
    // Its page manager and page commands.
    static PageManager *pages();
    static PageCommands *commands();
    // Page i of the page manager (nullptr when there is none).
    static PageWindow *pageWindow(int i);
    // The page the commands address.
    static PageWindow *activePageWindow();

    // The settings file the program reads and writes (the test program's
    // path with ".cfg").
    static QString settingsFile();
    // Unless set, Start() removes the settings file first, so that a file
    // left by an earlier run cannot change what a test sees.
    bool useSettingsFile = false;

private:
    std::unique_ptr<KorvaneProgram> m_program;
};

// The rows of a page's message window, one a line.
QString messageText(PageWindow *page);

// Runs the idle-time action updates as the event loop does before waiting.
void idleUpdate();

// Processes pending events, including posted ones (deferred tab frees).
void settle();

// Waits for the end of the Compile (or Run) that `trigger` starts on the
// page (none given: the page's own command) and answers its result, as the
// page's compileFinished() (runFinished()) tells it; kNoEnd when none came
// within a minute.
constexpr int kNoEnd = -1000;
int compileAndWait(PageWindow *page, const std::function<void()> &trigger = {});
int runAndWait(PageWindow *page, const std::function<void()> &trigger = {});

// Types a key (with modifiers) into a widget as the user would: after the
// idle update that enables the actions, and with the events it causes
// processed.
void pressKey(QWidget *target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
