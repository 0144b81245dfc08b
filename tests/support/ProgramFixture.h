#pragma once

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QStringList>
#include <functional>
#include <memory>

class KorvaneProgram;
class Workbench;
class PageWindow;
class QWidget;

// Starts the real program (factory, main window, command module) and shows
// its main window, as main() does; Stop() runs the real shutdown.
class ProgramFixture {
public:
    ProgramFixture();
    ~ProgramFixture();

    Workbench *start(const QStringList &fileArguments = {});
    void stop();
    Workbench *workbench() const;

    // The page window of page i of the factory (nullptr when it has none).
    static PageWindow *pageWindow(int i);
    // The active page's window.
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

// Runs the idle-time action updates as the event loop does before waiting.
void idleUpdate();

// Processes pending events, including posted ones (deferred tab frees).
void settle();

// Runs `onModal` with the next modal widget that shows up (within timeoutMs);
// call before the code that opens the modal widget. Returns a flag that turns
// true when the widget was seen.
std::shared_ptr<bool> whenModal(std::function<void(QWidget *)> onModal, int timeoutMs = 5000);

// Answers the next message box with a button; keeps its text and counts.
struct MessageBoxSeen {
    bool seen = false;
    QString text;
    QString title;
};
std::shared_ptr<MessageBoxSeen> answerMessageBox(QMessageBox::StandardButton button);

// Answers the next file dialog with a path (empty: cancels it).
std::shared_ptr<bool> answerFileDialog(const QString &path);
