/*
 * Serves two sets of explanations, m_learner and m_current, through const queries that change
 * neither. A new compiler enters through useCompiler(): a cached file is swapped in at once,
 * otherwise the finder starts and its finished signal leads to found(), which loads, caches and
 * perhaps installs the file. Diagnoses turn the message into English words, let a mistake finder
 * look at the source, fill the learners' text in, and fall back to the plain explanation when that
 * gives no text.
 */
#include "explain/ExplanationCatalogue.h"

#include "build/CompilerLanguage.h"
#include "build/CompilerMessage.h"
#include "build/RunReport.h"
#include "desktop/WindowLanguage.h"
#include "explain/MessageFileFinder.h"
#include "explain/MistakeFinder.h"
#include "explain/RunMistakeFinder.h"
#include "explain/SourceFiles.h"

#include <QDateTime>
#include <QFileInfo>

ExplanationCatalogue::ExplanationCatalogue(QObject *parent)
    : QObject(parent), m_language(windowLanguage()), m_finder(new MessageFileFinder(this))
{
    connect(m_finder, &MessageFileFinder::finished, this, &ExplanationCatalogue::found);
    const QString learner = LearnerExplanations::defaultPath();
    if (!learner.isEmpty())
        loadLearnerFile(learner, LearnerExplanations::defaultPath(m_language));
}

ExplanationCatalogue::~ExplanationCatalogue() = default;

// The result speaks for `path` alone. LearnerExplanations::load() clears before it reads, so a
// failed call also drops what was loaded earlier.
bool ExplanationCatalogue::loadLearnerFile(const QString &path, const QString &languagePath)
{
    // A teacher's slip in a file costs that explanation only; say where.
    const auto warn = [](const QString &file, const LearnerExplanations &read) {
        for (const QString &problem : read.problems())
            qWarning("%s, %s", qPrintable(file), qPrintable(problem));
    };
    const bool read = m_learner.load(path);
    warn(path, m_learner);
    if (!read || languagePath.isEmpty())
        return read;
    LearnerExplanations language;
    if (!language.load(languagePath)) {
        qWarning("%s could not be read: the explanations stay English", qPrintable(languagePath));
        return read;
    }
    warn(languagePath, language);
    m_learner.translate(language);
    return read;
}

// The path is joined with the modification time of the file it resolves to, so a link turned to
// another binary normally gets a new key although its path stays the same.
QString ExplanationCatalogue::compilerKey(const QString &compiler)
{
    // Another compiler put in the same place (an upgrade) is another one.
    const QFileInfo real(QFileInfo(compiler).canonicalFilePath());
    return compiler + QLatin1Char('\n') + QString::number(real.lastModified().toMSecsSinceEpoch());
}

void ExplanationCatalogue::useCompiler(const QString &compiler)
{
    const QString key = compilerKey(compiler);
    // A cached nullptr counts as an answer here, so a compiler known to have no message file is
    // not asked again.
    if (key == m_wanted && (m_finder->isRunning() || m_cache.contains(key)))
        return;
    m_wanted = key;
    const auto cached = m_cache.constFind(key);
    if (cached == m_cache.cend()) {
        m_finder->start(compiler);
        return;
    }
    // Pointers are compared, not contents. Going from a file to nullptr is a change too and is
    // announced.
    if (*cached != m_current) {
        m_current = *cached;
        emit compilerMessagesChanged();
    }
}

bool ExplanationCatalogue::searching() const { return m_finder->isRunning(); }

void ExplanationCatalogue::found(const QString &compiler, const QString &messageFile)
{
    const QString key = compilerKey(compiler);
    // Stays null when there is no usable file, and that null is cached like any other result.
    std::shared_ptr<MessageFile> file;
    if (!messageFile.isEmpty()) {
        file = std::make_shared<MessageFile>();
        file->path = messageFile;
        // The language's file is tried only once the English one has loaded. Its own load result
        // is not checked here: compilerLanguageArguments() and englishWords() test isEmpty()
        // before they use it.
        if (!file->messages.load(messageFile))
            file.reset(); // missing or damaged: no explanations from it
        else if (const QString language = CompilerLanguage::messageFile(messageFile, m_language); !language.isEmpty())
            file->language.load(language);
    }
    // Stored before the check below, so a late answer for a compiler no longer wanted is kept for
    // its next use, yet changes nothing now and emits nothing.
    m_cache.insert(key, file);
    if (key != m_wanted)
        return;
    if (file != m_current) {
        m_current = file;
        emit compilerMessagesChanged();
    }
    // Emitted last, so that a slot waiting for the end of the search already sees the new
    // m_current.
    emit compilerKnown();
}

QStringList ExplanationCatalogue::compilerLanguageArguments() const
{
    // Only a file that could be read: the compiler would stop at a damaged one.
    if (!m_current || m_current->language.isEmpty())
        return {};
    return CompilerLanguage::arguments(m_current->path, m_language);
}

bool ExplanationCatalogue::languageNeedsCompilerFiles() const { return CompilerLanguage::isKnown(m_language); }

QString ExplanationCatalogue::englishWords(int number, QStringView words) const
{
    if (m_current && !m_current->language.isEmpty())
        if (QString english = m_current->messages.wordsFrom(m_current->language, number, words); !english.isEmpty())
            return english;
    return words.toString();
}

Explanation ExplanationCatalogue::explainLine(QStringView outputLine) const
{
    const MessageNumber number = findMessageNumber(outputLine);
    if (number.number == 0)
        return {};
    // Only what follows the number is passed on, since the heads are matched against words without
    // place or number.
    return explain(number.number, outputLine.mid(number.end));
}

Explanation ExplanationCatalogue::explain(const CompilerMessage &message) const
{
    return message.number == 0 ? Explanation() : explain(message.number, message.words());
}

Explanation ExplanationCatalogue::explain(int number, QStringView words) const
{
    const QString learner = m_learner.find(LearnerExplanations::Topic::Compiler, number, englishWords(number, words));
    if (!learner.isEmpty())
        return {Explanation::Source::Learner, joinParagraphLines(learner)};
    if (!m_current)
        return {};
    // Most languages' files keep (older) English explanations; some translate them.
    QString own = CompilerLanguage::translatesExplanations(m_language) ? m_current->language.explanation(number) : QString();
    // Also reached when the translated file has nothing for this number: an English explanation is
    // better than none.
    if (own.isEmpty())
        own = m_current->messages.explanation(number);
    if (!own.isEmpty())
        return {Explanation::Source::Compiler, own};
    return {};
}

Explanation ExplanationCatalogue::explainRuntimeError(int code, QStringView exception) const
{
    // An empty `exception` still finds a head without a pattern: code 200 alone is answered by "==
    // runtime 200".
    const QString learner = m_learner.find(LearnerExplanations::Topic::Runtime, code, exception);
    if (!learner.isEmpty())
        return {Explanation::Source::Learner, joinParagraphLines(learner)};
    return {};
}

QString ExplanationCatalogue::mistakeText(const Diagnosis &diagnosis) const
{
    if (!diagnosis.found())
        return {};
    // The parser stores a mistake under number 0 with its name as the pattern, so the lookup
    // passes the name where the words would go.
    QString text = m_learner.find(LearnerExplanations::Topic::Mistake, 0, diagnosis.mistake);
    if (text.isEmpty())
        return {};
    // With a field fix of "end", each "{fix}" becomes "end". A placeholder that has no field stays
    // in the text as written.
    for (auto field = diagnosis.fields.cbegin(); field != diagnosis.fields.cend(); ++field)
        text.replace(QLatin1Char('{') + field.key() + QLatin1Char('}'), field.value());
    return joinParagraphLines(text);
}

QString ExplanationCatalogue::joinParagraphLines(const QString &text)
{
    // The lines of a paragraph become one, which the pane wraps to its
    // width; indented lines (code) and those after a colon keep their own.
    QStringList lines;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const bool own = line.isEmpty() || line.at(0).isSpace();
        // "Write" and "it so:" join into "Write it so:", then "x := 1;" starts a line of its own
        // because of the colon. An empty last line also stops joining, which keeps paragraphs
        // apart.
        if (!own && !lines.isEmpty() && !lines.last().isEmpty() && !lines.last().at(0).isSpace()
            && !lines.last().endsWith(QLatin1Char(':')))
            lines.last() += QLatin1Char(' ') + line;
        else
            lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

Diagnosis ExplanationCatalogue::diagnose(const CompilerMessage &message, const SourceFiles &files) const
{
    // The mistakes are recognised from the English words.
    CompilerMessage english = message;
    const QStringView words = message.words();
    // The words are taken as the tail of the text and cut off by length: with 40 characters of
    // which 25 are words, the first 15 stay and the English words follow them.
    english.text = message.text.left(message.text.size() - words.size()) + englishWords(message.number, words);
    Diagnosis found = MistakeFinder(files).find(english);
    // Line numbers in the words count as the learner's page does.
    if (const int above = files.linesAbove(found.file); above > 0)
        for (const char *key : {"line", "first", "below", "declared", "interfaceLine"})
            if (const auto field = found.fields.find(QString::fromLatin1(key)); field != found.fields.end())
                *field = QString::number(field->toInt() + above);
    // Filled in only after the shift above: with 3 lines above, a {line} of 12 reads 15, while
    // found.line keeps its value. The text is empty both for an unrecognised mistake and for one
    // without an entry, and both fall through to the message itself.
    found.text = mistakeText(found);
    if (!found.text.isEmpty())
        return found;
    // Nothing recognised: the message's own place and words.
    Diagnosis plain;
    plain.file = files.resolve(message.file);
    plain.line = message.line;
    plain.column = message.column;
    // Start and end are the same because the message gives a single column, not a span.
    plain.endColumn = message.column;
    // Takes the original message, not `english`, because explain() looks up the English words
    // itself.
    plain.text = explain(message).text;
    return plain;
}

Diagnosis ExplanationCatalogue::diagnose(const RunReport &report, const QString &sourceFile,
                                         const SourceFiles &files) const
{
    Diagnosis found = RunMistakeFinder(files).find(report, sourceFile);
    found.text = mistakeText(found);
    if (!found.text.isEmpty())
        return found;
    Diagnosis plain;
    if (report.errorLine > 0) {
        plain.file = files.resolve(report.errorFile.isEmpty() ? sourceFile : report.errorFile);
        plain.line = report.errorLine;
    }
    // `plain` has no mistake name, so found() is false even when this gives a text.
    plain.text = report.errorCode > 0 ? explainRuntimeError(report.errorCode, report.exception).text : QString();
    return plain;
}
