#pragma once

#include <QObject>
#include <QPointer>

class QSocketNotifier;
class QWidget;

// Turns SIGTERM (sent when the desktop session ends, or by `kill`), SIGHUP
// (the terminal went) and SIGINT (Ctrl+C) into the closing of the main
// window, so the close query and the normal shutdown, settings file
// included, run as for Exit. One instance per program.
class SignalQuit : public QObject {
    Q_OBJECT
public:
    explicit SignalQuit(QWidget *mainWindow);
    ~SignalQuit() override;

    // True once a signal arrived: whoever sent it waits for no dialog.
    bool received() const { return m_received; }

signals:
    // A signal arrived; sent before the close query runs (unsaved text is
    // kept then, in case nobody answers the questions).
    void quitRequested();

private:
    void onSignal();
    void closeWindow();

    QPointer<QWidget> m_window;
    QSocketNotifier *m_notifier = nullptr;
    bool m_received = false;
};
