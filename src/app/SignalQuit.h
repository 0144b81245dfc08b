#pragma once

#include <QObject>
#include <QPointer>

class QSocketNotifier;
class QWidget;

// Turns SIGTERM (sent when the desktop session ends, or by `kill`), SIGHUP
// (the terminal went) and SIGINT (Ctrl+C) into the closing of the main
// window, so the normal shutdown, settings file included, runs as for
// Exit. SIGINT comes from someone at the terminal: the close query asks as
// usual, once the dialogs open then are closed. After SIGTERM and SIGHUP
// nobody may be there to answer: whoever handles quitRequested decides (see
// main), and a question already open is closed unanswered. One instance per
// program.
class SignalQuit : public QObject {
    Q_OBJECT
public:
    explicit SignalQuit(QWidget *mainWindow);
    ~SignalQuit() override;

    // True once a signal arrived: whoever sent it waits for no dialog.
    bool received() const { return m_received; }

signals:
    // A signal arrived; sent before the close query runs (unsaved text is
    // kept then, in case nobody answers the questions). unattended: SIGTERM
    // or SIGHUP.
    void quitRequested(bool unattended);

private:
    void onSignal();
    void closeWindow();

    QPointer<QWidget> m_window;
    QSocketNotifier *m_notifier = nullptr;
    bool m_received = false;
    bool m_unattended = false;
    // The dialogs open when a signal came are still being closed.
    bool m_closeDialogs = false;
};
