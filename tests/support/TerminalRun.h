#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <sys/types.h>

// A program on a terminal of its own, as in a terminal window: a pseudo
// terminal of the given size whose other side the test reads and types
// into. The program runs in a session of its own with that terminal as its
// controlling terminal; one still running at the end is killed.
class TerminalRun {
public:
    TerminalRun(const QString &program, const QStringList &arguments, unsigned short rows = 24,
                unsigned short columns = 80);
    ~TerminalRun();
    TerminalRun(const TerminalRun &) = delete;
    TerminalRun &operator=(const TerminalRun &) = delete;

    bool started() const { return m_pid > 0; }
    qint64 pid() const { return m_pid; }
    // Everything shown on the terminal so far.
    const QByteArray &screen();
    bool type(const QByteArray &keys);
    // True once the program has ended (it is reaped then); its wait status
    // then in status().
    bool ended();
    int status() const { return m_status; }

private:
    int m_master = -1;
    pid_t m_pid = -1;
    int m_status = 0;
    bool m_reaped = false;
    QByteArray m_screen;
};
