#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// Short summaries in learners' words, each with a tiny example, shown on
// top of the reference's page for the words learners meet first. Read from
// a plain text file a teacher can add to (data/help.txt; its head comment
// tells the format):
//
//   == writeln, write
//   Writes its values on the screen; writeln then starts a new line.
//       writeln('Sum: ', a + b);
//
// A head names one or more words; the lines below it, to the next head,
// are the summary, and lines indented by four spaces (or a tab) its
// example. Lines that start with # are comments.
class HelpSummaries {
public:
    // False when the file cannot be read or is larger than any such file.
    bool load(const QString &path);

    bool contains(const QString &word) const { return m_byWord.contains(word.toLower()); }
    int count() const { return int(m_entries.size()); }
    // The words that have one, lower case.
    QStringList words() const { return m_byWord.keys(); }
    // The summary and example as HTML to put on top of a page; empty when
    // the word has none.
    QString html(const QString &word) const;

    static constexpr qint64 kMaxBytes = 1024 * 1024;

private:
    struct Entry {
        QStringList text;
        QStringList example;
    };
    QList<Entry> m_entries;
    QHash<QString, int> m_byWord;
};
