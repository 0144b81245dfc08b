#pragma once

#include <QObject>
#include <QString>

#include <memory>

class GuardedProcess;
class QLocalServer;
class QLocalSocket;
class QTemporaryDir;

// The terminal window a debugged program reads and writes, as Run's
// programs do: a terminal emulator running korvane-tty, which tells the
// IDE the program's terminal device through a local socket, passes the
// window's keys to the program and the debugger's keys to the IDE. The window and the helper end with this object (and with
// the IDE); after end() the window stays until the learner presses Enter.
class DebugTerminal : public QObject {
    Q_OBJECT
public:
    explicit DebugTerminal(QObject *parent = nullptr);
    // Closes the window (the guarded program is killed by the helper).
    ~DebugTerminal() override;

    // Opens the window, titled after the program; ready() or failed() follows.
    void start(const QString &title);
    // The program the helper kills should the IDE vanish or the window close.
    void guard(qint64 pid);
    // Shows the message and lets Enter close the window.
    void end(const QString &message);
    // Raises the window and gives it the keyboard (the program reads).
    void bringToFront();

    // The terminal's helper program; empty when it is missing.
    static QString helperPath();

signals:
    // The terminal's device, for gdb's -inferior-tty-set.
    void ready(const QString &tty);
    void failed(const QString &message);
    // The window closed before end().
    void closed();
    // The helper took over guarding this program.
    void guarding(qint64 pid);
    // A debugger's key was pressed in the window ("F8", "Shift+F8",
    // "Ctrl+F2", "Esc", ...); the program never sees it.
    void keyPressed(const QString &key);

private:
    void readHelper();
    void send(const QByteArray &line);

    std::unique_ptr<QTemporaryDir> m_folder;
    QLocalServer *m_server;
    QLocalSocket *m_helper = nullptr;
    GuardedProcess *m_terminal;
    QByteArray m_buffer;
    bool m_ready = false;
    bool m_ended = false;
};
