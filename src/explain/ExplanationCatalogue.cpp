#include "explain/ExplanationCatalogue.h"

#include "build/CompilerMessage.h"
#include "explain/MessageFileFinder.h"

#include <QDateTime>
#include <QFileInfo>

ExplanationCatalogue::ExplanationCatalogue(QObject *parent) : QObject(parent), m_finder(new MessageFileFinder(this))
{
    connect(m_finder, &MessageFileFinder::finished, this, &ExplanationCatalogue::found);
    const QString learner = LearnerExplanations::defaultPath();
    if (!learner.isEmpty())
        loadLearnerFile(learner);
}

ExplanationCatalogue::~ExplanationCatalogue() = default;

bool ExplanationCatalogue::loadLearnerFile(const QString &path)
{
    const bool read = m_learner.load(path);
    // A teacher's slip in the file costs that explanation only; say where.
    for (const QString &problem : m_learner.problems())
        qWarning("%s, %s", qPrintable(path), qPrintable(problem));
    return read;
}

QString ExplanationCatalogue::compilerKey(const QString &compiler)
{
    // Another compiler put in the same place (an upgrade) is another one.
    const QFileInfo real(QFileInfo(compiler).canonicalFilePath());
    return compiler + QLatin1Char('\n') + QString::number(real.lastModified().toMSecsSinceEpoch());
}

void ExplanationCatalogue::useCompiler(const QString &compiler)
{
    const QString key = compilerKey(compiler);
    if (key == m_wanted && (m_finder->isRunning() || m_cache.contains(key)))
        return;
    m_wanted = key;
    const auto cached = m_cache.constFind(key);
    if (cached == m_cache.cend()) {
        m_finder->start(compiler);
        return;
    }
    if (*cached != m_current) {
        m_current = *cached;
        emit compilerMessagesChanged();
    }
}

bool ExplanationCatalogue::searching() const { return m_finder->isRunning(); }

void ExplanationCatalogue::found(const QString &compiler, const QString &messageFile)
{
    const QString key = compilerKey(compiler);
    std::shared_ptr<MessageFile> file;
    if (!messageFile.isEmpty()) {
        file = std::make_shared<MessageFile>();
        file->path = messageFile;
        if (!file->messages.load(messageFile))
            file.reset(); // missing or damaged: no explanations from it
    }
    m_cache.insert(key, file);
    if (key != m_wanted || file == m_current)
        return;
    m_current = file;
    emit compilerMessagesChanged();
}

Explanation ExplanationCatalogue::explainLine(QStringView outputLine) const
{
    const MessageNumber number = findMessageNumber(outputLine);
    if (number.number == 0)
        return {};
    return explain(number.number, outputLine.mid(number.end));
}

Explanation ExplanationCatalogue::explain(const CompilerMessage &message) const
{
    return message.number == 0 ? Explanation() : explain(message.number, message.words());
}

Explanation ExplanationCatalogue::explain(int number, QStringView words) const
{
    const QString learner = m_learner.find(LearnerExplanations::Topic::Compiler, number, words);
    if (!learner.isEmpty())
        return {Explanation::Source::Learner, learner};
    const QString own = m_current ? m_current->messages.explanation(number) : QString();
    if (!own.isEmpty())
        return {Explanation::Source::Compiler, own};
    return {};
}

Explanation ExplanationCatalogue::explainRuntimeError(int code, QStringView exception) const
{
    const QString learner = m_learner.find(LearnerExplanations::Topic::Runtime, code, exception);
    if (!learner.isEmpty())
        return {Explanation::Source::Learner, learner};
    return {};
}
