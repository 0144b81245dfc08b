#pragma once

#include "explain/CompilerMessageFile.h"
#include "explain/Diagnosis.h"
#include "explain/Explanation.h"
#include "explain/LearnerExplanations.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>

struct CompilerMessage;
struct RunReport;
class MessageFileFinder;
class SourceFiles;

// Explains compiler messages and runtime errors: with the explanations
// written for learners where one matches, else with the compiler's own
// explanation from the message file of the compiler in use. The compiler's
// file is found and read the first time a compiler is used (see
// MessageFileFinder) and kept for the next time; until it is known, and
// when it is missing or damaged, only the learners' explanations answer.
//
// In the window's language the compiler writes its messages from that
// language's file (see CompilerLanguage): their words are matched against
// the learners' heads as the English file writes them, and the compiler's
// own explanation comes from the language's file where that translates them.
class ExplanationCatalogue : public QObject {
    Q_OBJECT
public:
    // Reads the learners' explanations from LearnerExplanations::defaultPath(),
    // with those of the window's language where that file has them.
    explicit ExplanationCatalogue(QObject *parent = nullptr);
    ~ExplanationCatalogue() override;

    // The learners' explanations come from this file instead, each entry
    // that `languagePath` translates in its language (see
    // LearnerExplanations::translate); false (and none) when `path` cannot
    // be read. A language file that cannot be read leaves them English.
    bool loadLearnerFile(const QString &path, const QString &languagePath = {});
    const LearnerExplanations &learnerExplanations() const { return m_learner; }

    // Makes the messages of this compiler (the one compiles run) the ones
    // explained; returns at once. compilerMessagesChanged() tells when they
    // changed; nothing is emitted when they stay the same.
    void useCompiler(const QString &compiler);
    // True while the compiler asked for last is being asked for its file.
    bool searching() const;
    // The compiler's message file in use; empty while none is known.
    QString messageFile() const { return m_current ? m_current->path : QString(); }
    const CompilerMessageFile *compilerMessages() const { return m_current ? &m_current->messages : nullptr; }
    // The compiler's options that make it write in the window's language
    // (-Fr and the file); none while its files are unknown, in English, or
    // when it has no file for the language.
    QStringList compilerLanguageArguments() const;
    // True when compiles need the compiler's files to speak the window's
    // language (false for English).
    bool languageNeedsCompilerFiles() const;
    // The words of a message as the English message file writes them; the
    // words as they are when they are English already or unknown.
    QString englishWords(int number, QStringView words) const;

    // Any line of compiler output, with or without its place.
    Explanation explainLine(QStringView outputLine) const;
    Explanation explain(const CompilerMessage &message) const;
    // A message number and the words that follow it.
    Explanation explain(int number, QStringView words) const;
    // A runtime error code; for an unhandled exception (217), `exception`
    // ("EDivByZero: Division by zero") may choose a more fitting one.
    Explanation explainRuntimeError(int code, QStringView exception = {}) const;

    // The mistake behind a message, found in the source around its place
    // (see MistakeFinder), with its explanation for learners; when no
    // mistake is recognised (or none is written for it) the message's own
    // explanation and place.
    Diagnosis diagnose(const CompilerMessage &message, const SourceFiles &files) const;
    // The same for a run that failed; `sourceFile` is the program's source.
    Diagnosis diagnose(const RunReport &report, const QString &sourceFile, const SourceFiles &files) const;
    // A mistake's explanation with its {fields} filled in; empty when the
    // learners' file has none for it.
    QString mistakeText(const Diagnosis &diagnosis) const;

signals:
    void compilerMessagesChanged();
    // The search for the compiler asked for last ended (found or not).
    void compilerKnown();

private:
    struct MessageFile {
        QString path;
        CompilerMessageFile messages;
        CompilerMessageFile language; // the same in the window's language; empty for none
    };
    static QString compilerKey(const QString &compiler);
    static QString joinParagraphLines(const QString &text);
    void found(const QString &compiler, const QString &messageFile);

    const QString m_language;
    LearnerExplanations m_learner;
    MessageFileFinder *m_finder;
    QString m_wanted; // the key of the compiler asked for last
    // Per compiler: its message file read, or nullptr when it has none.
    QHash<QString, std::shared_ptr<const MessageFile>> m_cache;
    std::shared_ptr<const MessageFile> m_current;
};
