#pragma once

#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QStringView>

// The compiler's own message file (errore.msg of Free Pascal): every
// message's number, name and text, and the explanation the file gives after
// it on lines that begin with "%", written in LaTeX.
//
//   sym_e_id_not_found=05000_E_Identifier not found "$1"
//   % The compiler doesn't know this symbol. ...
//
// The file writes numbers with leading zeros ("03203") where the compiler
// prints 3203. Section texts between messages, multi-line texts in [ ] and
// comment lines (#) belong to no message.
class CompilerMessageFile {
public:
    // Reads a message file; false (and nothing held) when it cannot be read,
    // is larger than any message file, or holds no message.
    bool load(const QString &path);
    void clear();

    bool isEmpty() const { return m_entries.isEmpty(); }
    // The messages read, and how many of them come with an explanation.
    int count() const { return int(m_entries.size()); }
    int explainedCount() const;

    // A message's explanation as plain text; empty when the file gives none.
    QString explanation(int number) const;
    // A message's name ("sym_e_id_not_found") and text with its $1 $2
    // placeholders; empty for an unknown number.
    QString name(int number) const;
    QString text(int number) const;

    // The words of a message the compiler wrote from `language`, the same
    // compiler's file in another language (errordu.msg), written again with
    // this file's text of the number: its $1 $2 ... taken from the words and
    // put into this text. Empty when the words do not fit that text.
    QString wordsFrom(const CompilerMessageFile &language, int number, QStringView words) const;

    // Larger files are refused unread: the real one is about 270 KB.
    static constexpr qint64 kMaxBytes = 8 * 1024 * 1024;

private:
    struct Entry {
        QString name;
        QString text;
        QStringList latex; // the explanation's lines without their "%"
    };
    void parse(const QString &content);

    // A text read as a pattern of its arguments (see wordsFrom): made the
    // first time a message of that number is read back, kept for the next.
    struct ArgumentPattern {
        QRegularExpression words;
        QList<int> order; // the argument numbers, as they come in the text
    };
    const ArgumentPattern &argumentPattern(int number, const QString &text) const;

    QHash<int, Entry> m_entries;
    mutable QHash<int, ArgumentPattern> m_patterns;
};
