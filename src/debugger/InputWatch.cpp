#include "debugger/InputWatch.h"

#include <QFile>

InputWatch::InputWatch(QObject *parent) : QObject(parent)
{
    m_timer.setInterval(150);
    connect(&m_timer, &QTimer::timeout, this, &InputWatch::look);
}

void InputWatch::watch(qint64 pid)
{
    m_pid = pid;
    m_notReading = 0;
    if (pid > 0) {
        m_timer.start();
        look();
    } else {
        m_timer.stop();
        setWaiting(false);
    }
}

bool InputWatch::readsInput(qint64 pid)
{
    // "0 0x0 ...": read (system call 0) from descriptor 0; a process that
    // runs shows "running".
    QFile file(QStringLiteral("/proc/%1/syscall").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> call = file.readAll().simplified().split(' ');
    return call.size() > 1 && call.at(0) == "0" && call.at(1) == "0x0";
}

void InputWatch::look()
{
    if (readsInput(m_pid)) {
        m_notReading = 0;
        setWaiting(true);
    } else if (++m_notReading >= 2) {
        // Two looks apart: a program that reads line after line stays waiting.
        setWaiting(false);
    }
}

void InputWatch::setWaiting(bool waiting)
{
    if (waiting == m_waiting)
        return;
    m_waiting = waiting;
    emit waitingChanged(waiting);
}
