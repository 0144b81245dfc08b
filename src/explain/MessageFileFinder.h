#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class GuardedProcess;
class QTimer;

// Finds the message file of a Free Pascal compiler without waiting for it:
// asks the compiler for its version (-iV) and for the compiler binary it
// runs (-PB), one after the other, and looks for errore.msg in the msg
// folder beside that binary. The compiler runs from an argument vector in
// a process that ends with the IDE; one that does not answer in time counts
// as no answer.
class MessageFileFinder : public QObject {
    Q_OBJECT
public:
    explicit MessageFileFinder(QObject *parent = nullptr);
    ~MessageFileFinder() override;

    // Starts asking; a search still running for another compiler is dropped.
    void start(const QString &compiler);
    bool isRunning() const { return m_process != nullptr; }

    // The message file of the compiler binary `binary` (as -PB names it) of
    // version `version`: msg/errore.msg beside the binary (links followed),
    // else lib/fpc/<version>/msg/errore.msg beside the folder it lies in.
    // Empty when neither is a file.
    static QString messageFileFor(const QString &binary, const QString &version);

    // How long one answer may take; a compiler that takes longer is ended.
    void setTimeout(int ms);
    static constexpr int kTimeoutMs = 10000;

signals:
    // The search for `compiler` ended; `messageFile` is empty when there is none.
    void finished(const QString &compiler, const QString &messageFile);

private:
    void ask(const QStringList &arguments);
    void dropProcess();
    void answered();
    void finish(const QString &messageFile);

    QString m_compiler;
    QString m_version;
    GuardedProcess *m_process = nullptr;
    QTimer *m_timer;
};
