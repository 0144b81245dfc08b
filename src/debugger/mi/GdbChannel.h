#pragma once

#include "debugger/mi/MiRecord.h"

#include <QHash>
#include <QObject>
#include <QStringList>

#include <QFile>

#include <functional>
#include <memory>

class GuardedProcess;
class QProcessEnvironment;

// gdb run with its machine interface: commands go out with a token each,
// and the reply (^done, ^running, ^error, ...) comes back to the function
// given with the command, in the order the commands were sent. Records that
// answer no command (the program stopped, a thread started, gdb's own text)
// come out as signals. Never waits: all of it is driven by the event loop.
class GdbChannel : public QObject {
    Q_OBJECT
public:
    using Reply = std::function<void(const MiRecord &)>;

    explicit GdbChannel(QObject *parent = nullptr);
    ~GdbChannel() override;

    // Starts `gdb` with the machine interface; false when it cannot be
    // started (ended() follows too). With KORVANE_GDB_TRACE naming a file,
    // the arguments and every command sent are appended to it (to see what
    // a session asked gdb, and to replay it: bench_debug's floor).
    bool start(const QString &gdb, const QStringList &arguments);
    // gdb's environment (the program's too), for the next start.
    void setEnvironment(const QProcessEnvironment &environment);
    bool isRunning() const;
    qint64 processId() const;

    // Sends one command (without token or line end). The reply function gets
    // the result record, with the console text the command printed as its
    // streamText; it is dropped, uncalled, when gdb ends first.
    void send(const QByteArray &command, Reply reply = {});
    // Asks gdb to end, and kills it (its process group) when it has not
    // ended a second later.
    void quit();
    // Ends gdb's process group at once.
    void kill();

signals:
    // Exec, status and notify records (*stopped, =thread-group-started, ...).
    void asyncRecord(const MiRecord &record);
    // Console, target and log text.
    void streamRecord(const MiRecord &record);
    // gdb's process ended: `asked` when quit() or kill() asked for it.
    void ended(bool asked, const QString &reason);

private:
    void readOutput();
    void handleLine(const QByteArray &line);
    void processEnded();

    GuardedProcess *m_process;
    std::unique_ptr<QFile> m_trace;
    QByteArray m_buffer;
    QString m_console;
    qint64 m_nextToken = 1;
    QHash<qint64, Reply> m_replies;
    bool m_asked = false;
    bool m_endReported = false;
};
