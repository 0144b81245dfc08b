/*
 * Runs gdb as a child process and turns its output into replies and signals. send() writes a
 * command under a fresh token and stores its callback; readOutput() cuts the output into lines,
 * and handleLine() parses a line and either calls the callback of its token or emits the record.
 * Console text gathers in m_console between results, so that a reply carries what its command
 * printed. start() has to come first, as send() drops a command while gdb isn't running.
 */
#include "debugger/mi/GdbChannel.h"

#include "process/GuardedProcess.h"

#include <QTimer>

GdbChannel::GdbChannel(QObject *parent) : QObject(parent), m_process(new GuardedProcess(this))
{
    // gdb's standard error carries nothing the session needs (its own
    // errors come as records); it is read and dropped so the pipe never fills.
    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    connect(m_process, &QProcess::readyReadStandardOutput, this, &GdbChannel::readOutput);
    connect(m_process, &QProcess::readyReadStandardError, m_process, [this] { m_process->readAllStandardError(); });
    connect(m_process, &QProcess::finished, this, &GdbChannel::processEnded);
    // QProcess emits no finished() for a program that failed to start, so this is how ended()
    // comes then. After a crash finished() follows by itself.
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            processEnded();
    });
}

GdbChannel::~GdbChannel()
{
    // No signal of a dying channel reaches a half-destroyed owner.
    disconnect(m_process, nullptr, this, nullptr);
    m_process->killGroup();
}

bool GdbChannel::start(const QString &gdb, const QStringList &arguments)
{
    // Both flags belong to one run: left set, m_endReported would keep the next run's end from
    // being told.
    m_asked = false;
    m_endReported = false;
    const QString trace = qEnvironmentVariable("KORVANE_GDB_TRACE");
    if (!trace.isEmpty()) {
        m_trace = std::make_unique<QFile>(trace);
        if (m_trace->open(QIODevice::Append))
            m_trace->write("$ " + (QStringList{gdb} + arguments).join(u'\t').toUtf8() + '\n');
        else
            m_trace.reset();
    }
    m_process->start(gdb, arguments);
    return m_process->waitForStarted(-1) && m_process->state() == QProcess::Running;
}

void GdbChannel::setEnvironment(const QProcessEnvironment &environment)
{
    m_process->setProcessEnvironment(environment);
}

bool GdbChannel::isRunning() const { return m_process->state() == QProcess::Running; }

qint64 GdbChannel::processId() const { return isRunning() ? m_process->processId() : -1; }

void GdbChannel::send(const QByteArray &command, Reply reply)
{
    if (!isRunning())
        return;
    // A token is used up even without a reply function; the result then finds nothing under it and
    // is dropped.
    const qint64 token = m_nextToken++;
    if (reply)
        m_replies.insert(token, std::move(reply));
    // The first command, say -exec-run, goes out as "1-exec-run", and gdb answers "1^running".
    m_process->write(QByteArray::number(token) + command + '\n');
    if (m_trace) {
        m_trace->write("> " + command + '\n');
        m_trace->flush();
    }
}

void GdbChannel::quit()
{
    if (!isRunning())
        return;
    m_asked = true;
    m_process->write("-gdb-exit\n");
    // With the process as the timer's context, the shot is dropped when that object is destroyed
    // first.
    QTimer::singleShot(1000, m_process, [process = m_process] { process->killGroup(); });
}

void GdbChannel::kill()
{
    m_asked = true;
    m_process->killGroup();
}

void GdbChannel::readOutput()
{
    m_buffer += m_process->readAllStandardOutput();
    qsizetype start = 0;
    // Only whole lines are handled: of "1^done\n2^ru" the first is read, and "2^ru" stays in the
    // buffer until the rest arrives.
    for (qsizetype end; (end = m_buffer.indexOf('\n', start)) >= 0; start = end + 1)
        handleLine(m_buffer.mid(start, end - start));
    m_buffer.remove(0, start);
}

void GdbChannel::handleLine(const QByteArray &line)
{
    const std::optional<MiRecord> record = MiRecord::parse(line);
    if (!record)
        return;
    switch (record->type) {
    case MiRecord::Type::Result: {
        // The console text since the last reply is this command's (the
        // output of a CLI command run through -interpreter-exec).
        MiRecord answer = *record;
        answer.streamText = m_console;
        m_console.clear();
        // Taken out before it is called, so it runs once and may itself send commands that add to
        // m_replies.
        const Reply reply = m_replies.take(record->token);
        if (reply)
            reply(answer);
        break;
    }
    case MiRecord::Type::ExecAsync:
        // Text printed before the program ran or stopped must not end up in the next command's
        // reply.
        m_console.clear();
        emit asyncRecord(*record);
        break;
    case MiRecord::Type::StatusAsync:
    case MiRecord::Type::NotifyAsync: emit asyncRecord(*record); break;
    case MiRecord::Type::ConsoleStream:
        m_console += record->streamText;
        emit streamRecord(*record);
        break;
    case MiRecord::Type::TargetStream:
    case MiRecord::Type::LogStream: emit streamRecord(*record); break;
    case MiRecord::Type::Prompt: break;
    }
}

void GdbChannel::processEnded()
{
    if (m_endReported)
        return;
    m_endReported = true;
    // What gdb wrote before it ended still counts.
    if (m_process->bytesAvailable() > 0)
        readOutput();
    // Cleared after the last output is read, so that late results still reach their functions.
    m_replies.clear();
    // Signal 9 gives 137 (128 + 9); an ordinary exit with 1 gives 1.
    QString reason;
    if (m_process->error() == QProcess::FailedToStart)
        reason = m_process->errorString();
    else if (m_process->exitStatus() == QProcess::CrashExit) // a signal's number, counted as a shell does
        reason = tr("exit code %1").arg(128 + m_process->exitCode());
    else
        reason = tr("exit code %1").arg(m_process->exitCode());
    emit ended(m_asked, reason);
}
