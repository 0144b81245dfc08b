#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// Explanations written for learners, read from a plain text file that a
// teacher can extend (data/explanations.txt; its head comment describes the
// format). Each explanation follows one or more head lines:
//
//   == compiler 4001: Incompatible types: got "Double" expected "*"
//   == runtime 200
//   == mistake if-assign
//
// A head names a compiler message number or a runtime error code and, after
// a colon, optionally the words the message must have, where * stands for
// any text (case is ignored). The first head in the file that matches wins.
// A mistake head names a learner mistake the program recognises (see
// MistakeFinder); its text may hold {fields} the finder fills in.
class LearnerExplanations {
public:
    enum class Topic { Compiler, Runtime, Mistake };

    // Reads a file; false when it cannot be read or is larger than any such
    // file. Heads that cannot be read are skipped and named in problems().
    bool load(const QString &path);

    // Takes the entries of `language`, the same file in the learner's
    // language (explanations.de.txt), in place of these: an entry under the
    // same head (compared as a match compares) gives its text in that
    // language, one whose head is not here is tried before all others (a
    // teacher's own), and any entry it has not translated stays English.
    void translate(const LearnerExplanations &language);

    // The explanation for a message number (or runtime error code) and the
    // words of the message, or for a mistake's name (number 0); empty when
    // none is written for it.
    QString find(Topic topic, int number, QStringView words) const;

    // Each head with its text, in the file's order.
    struct Entry {
        Topic topic;
        int number;
        QString pattern;
        QString text;
    };
    QList<Entry> entries() const;

    // How many explanations there are, and the numbers they cover.
    int count() const { return int(m_texts.size()); }
    QList<int> numbers(Topic topic) const;
    // The lines that could not be read, each with its line number.
    const QStringList &problems() const { return m_problems; }

    // The file beside the program (a build folder or a portable copy), else
    // in <prefix>/share/korvane for a program in <prefix>/bin; empty when
    // there is none.
    static QString defaultPath();
    // The same for the file of a language ("de": explanations.de.txt);
    // empty for English and for a language without one.
    static QString defaultPath(const QString &language);

    static constexpr qint64 kMaxBytes = 4 * 1024 * 1024;

    // True when the words match the pattern: * stands for any text, the
    // rest is compared without regard to case.
    static bool matches(QStringView pattern, QStringView words);

private:
    struct Head {
        Topic topic;
        int number;
        QString pattern; // empty: any words
        int text;        // index into m_texts
    };
    void parse(const QString &content);
    static bool sameHead(const Head &a, const Head &b);

    QList<Head> m_heads;
    QStringList m_texts;
    QStringList m_problems;
};
