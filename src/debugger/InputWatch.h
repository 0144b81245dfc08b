#pragma once

#include <QObject>
#include <QTimer>

// Tells whether a running program sleeps in a read of its standard input
// (a readln waiting for the learner), from the system call the system shows
// it in; looked at a few times a second while a program is watched.
class InputWatch : public QObject {
    Q_OBJECT
public:
    explicit InputWatch(QObject *parent = nullptr);

    // Watches the program with this id (0 or less: none; waiting() is false).
    void watch(qint64 pid);
    bool waiting() const { return m_waiting; }

    // Whether the process sleeps reading descriptor 0 now.
    static bool readsInput(qint64 pid);

signals:
    void waitingChanged(bool waiting);

private:
    void look();
    void setWaiting(bool waiting);

    QTimer m_timer;
    qint64 m_pid = 0;
    bool m_waiting = false;
    int m_notReading = 0;
};
