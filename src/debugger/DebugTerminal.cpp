/*
 * Opens a terminal emulator running a helper program and talks with that helper over a local
 * socket, one text line per message. start() listens first and then launches the terminal, passing
 * the socket's name to the helper, which connects back. Its "tty" line makes the terminal ready,
 * and later lines report keys and the guarded process. guard() and end() send lines the other way.
 * The ready and ended flags decide which failures and closings are still reported.
 */
#include "debugger/DebugTerminal.h"

#include "desktop/ProcessWindow.h"
#include "process/GuardedProcess.h"
#include "process/ProgramLauncher.h"
#include "process/TerminalLocale.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>

DebugTerminal::DebugTerminal(QObject *parent)
    : QObject(parent), m_server(new QLocalServer(this)), m_terminal(new GuardedProcess(this))
{
    // Has to be set before listen(), which applies the access rights as it creates the socket.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        QLocalSocket *socket = m_server->nextPendingConnection();
        if (m_helper) { // one helper per terminal
            socket->deleteLater();
            return;
        }
        m_helper = socket;
        // Stops listening only; the connection already accepted stays open.
        m_server->close();
        connect(m_helper, &QLocalSocket::readyRead, this, &DebugTerminal::readHelper);
        connect(m_helper, &QLocalSocket::disconnected, this, [this] {
            if (!m_ended)
                emit closed();
        });
    });
    // Covers an exit before the "tty" line came. After that, the helper's disconnect reports the
    // closing.
    connect(m_terminal, &QProcess::finished, this, [this] {
        if (!m_ready && !m_ended)
            emit failed(tr("The terminal for the program closed before it was ready."));
    });
    connect(m_terminal, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart && !m_ready)
            emit failed(tr("The terminal for the program could not be started: %1").arg(m_terminal->errorString()));
    });
}

DebugTerminal::~DebugTerminal()
{
    // Cut first, so that the kill and the later deletion of the child objects cannot call back
    // into a half-destroyed object.
    disconnect(m_terminal, nullptr, this, nullptr);
    if (m_helper)
        disconnect(m_helper, nullptr, this, nullptr);
    m_terminal->killGroup();
}

QString DebugTerminal::helperPath() { return helperProgramPath(QStringLiteral("korvane-tty")); }

void DebugTerminal::start(const QString &title)
{
    const QString terminal = terminalEmulatorPath();
    const QString helper = helperPath();
    if (terminal.isEmpty() || helper.isEmpty()) {
        emit failed(terminal.isEmpty() ? tr("No terminal was found to show the program in: install xterm "
                                            "(sudo apt install xterm).")
                                       : tr("The helper korvane-tty was not found beside Korvane."));
        return;
    }
    // A private folder for the socket: no other user can reach it.
    m_folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/korvane-debug-XXXXXX"));
    const QString socket = m_folder->filePath(QStringLiteral("tty"));
    if (!m_folder->isValid() || !m_server->listen(socket)) {
        emit failed(tr("The program's terminal could not be prepared: %1").arg(m_server->errorString()));
        return;
    }
    m_terminal->setProcessEnvironment(terminalEnvironment());
    // "-e" comes last because the terminal takes all that follows it as the command to run.
    m_terminal->start(terminal, {QStringLiteral("-T"), tr("%1 (debugging)").arg(title), QStringLiteral("-e"), helper,
                                 m_server->fullServerName()});
}

void DebugTerminal::guard(qint64 pid) { send("pid " + QByteArray::number(pid)); }

void DebugTerminal::end(const QString &message)
{
    if (m_ended)
        return;
    // Set before the kill below, so the terminal's exit is not reported as a failure.
    m_ended = true;
    if (!m_helper) { // not open yet: nothing to show
        m_terminal->killGroup();
        return;
    }
    QString line = tr("%1 Press Enter to close.").arg(message);
    // A newline would end the message early, as the helper's messages are split at newlines.
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    send("end " + line.toUtf8());
}

void DebugTerminal::bringToFront()
{
    if (m_ready && !m_ended)
        raiseWindowOfProcess(m_terminal->processId(), 0);
}

void DebugTerminal::send(const QByteArray &line)
{
    if (m_helper && m_helper->state() == QLocalSocket::ConnectedState) {
        m_helper->write(line + '\n');
        m_helper->flush();
    }
}

void DebugTerminal::readHelper()
{
    // A read may stop in the middle of a line. With "tty /dev/pts/3\nkey F", ready() is emitted
    // and "key F" waits in the buffer for its rest.
    m_buffer += m_helper->readAll();
    qsizetype end;
    while ((end = m_buffer.indexOf('\n')) >= 0) {
        const QByteArray line = m_buffer.left(end);
        m_buffer.remove(0, end + 1);
        if (line.startsWith("tty ") && !m_ready) {
            m_ready = true;
            emit ready(QString::fromLocal8Bit(line.mid(4)));
        } else if (line.startsWith("key ")) {
            emit keyPressed(QString::fromLatin1(line.mid(4)));
        } else if (line.startsWith("guarding ")) {
            emit guarding(line.mid(9).toLongLong());
        }
    }
}
