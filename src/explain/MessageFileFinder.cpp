#include "explain/MessageFileFinder.h"

#include "process/GuardedProcess.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>

namespace {
const QString kMessageFile = QStringLiteral("msg/errore.msg");

// The first line of an answer, without blanks around it.
QString firstLine(const QByteArray &output)
{
    return QString::fromLocal8Bit(output).section(QLatin1Char('\n'), 0, 0).trimmed();
}
} // namespace

MessageFileFinder::MessageFileFinder(QObject *parent) : QObject(parent), m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    m_timer->setInterval(kTimeoutMs);
    connect(m_timer, &QTimer::timeout, this, [this] { finish({}); });
}

MessageFileFinder::~MessageFileFinder() { delete m_process; }

void MessageFileFinder::setTimeout(int ms) { m_timer->setInterval(ms); }

void MessageFileFinder::start(const QString &compiler)
{
    dropProcess();
    m_compiler = compiler;
    m_version.clear();
    ask({QStringLiteral("-iV")});
}

void MessageFileFinder::dropProcess()
{
    if (!m_process)
        return;
    // Its end, even one reported while it goes, is no answer to the
    // question asked next.
    m_process->disconnect(this);
    m_process->deleteLater(); // ends it if it still runs; may be inside its own signal
    m_process = nullptr;
}

void MessageFileFinder::ask(const QStringList &arguments)
{
    dropProcess();
    m_process = new GuardedProcess(this); // deleted with the finder should its deleteLater not come
    // The compiler reads a configuration file from the folder it runs in:
    // none is wanted for these questions.
    m_process->setWorkingDirectory(QDir::rootPath());
    m_process->setStandardInputFile(QProcess::nullDevice());
    m_process->setStandardErrorFile(QProcess::nullDevice());
    connect(m_process, &QProcess::finished, this, &MessageFileFinder::answered);
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            finish({});
    });
    m_timer->start();
    m_process->start(m_compiler, arguments);
}

void MessageFileFinder::answered()
{
    const bool ok = m_process->exitStatus() == QProcess::NormalExit && m_process->exitCode() == 0;
    const QString answer = ok ? firstLine(m_process->readAllStandardOutput()) : QString();
    if (m_version.isEmpty()) {
        static const QRegularExpression version(QStringLiteral("^\\d+(\\.\\d+)*$"));
        if (!version.match(answer).hasMatch()) {
            finish({});
            return;
        }
        m_version = answer;
        ask({QStringLiteral("-PB")});
        return;
    }
    QString binary = answer;
    if (!binary.isEmpty() && QFileInfo(binary).isRelative())
        binary = QStandardPaths::findExecutable(binary);
    finish(binary.isEmpty() ? QString() : messageFileFor(binary, m_version));
}

void MessageFileFinder::finish(const QString &messageFile)
{
    m_timer->stop();
    dropProcess();
    emit finished(m_compiler, messageFile);
}

QString MessageFileFinder::messageFileFor(const QString &binary, const QString &version)
{
    const QFileInfo info(binary);
    QStringList candidates;
    const QString real = info.canonicalFilePath();
    if (!real.isEmpty())
        candidates << QFileInfo(real).dir().filePath(kMessageFile);
    if (!version.isEmpty())
        candidates << QDir(info.absolutePath()).filePath(QStringLiteral("../lib/fpc/%1/").arg(version) + kMessageFile);
    for (const QString &candidate : std::as_const(candidates))
        if (QFileInfo(candidate).isFile())
            return QDir::cleanPath(candidate);
    return {};
}
