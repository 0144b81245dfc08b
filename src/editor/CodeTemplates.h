#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The code templates learners insert by a short name (for, while, ifelse,
// procedure, ...), read from a plain text file a teacher can add to
// (data/templates.txt; its head comment tells the format):
//
//   == for: for loop counting up
//   for | :=  to  do
//   begin
//     
//   end;
//
// Two leading spaces stand for one step of indentation, "|" for the caret.
class CodeTemplates {
public:
    struct Template {
        QString name; // as written in the head
        QString description;
        QStringList lines; // as written, blank lines at the end left out
    };
    // The text to insert and where the caret goes in it.
    struct Expansion {
        QString text;
        int caret = 0; // in UTF-16 units of text
    };

    // False when the file cannot be read or is larger than any such file.
    bool load(const QString &path);
    // The templates of a text in the file's format.
    void parse(const QString &content);

    const QList<Template> &templates() const { return m_templates; }
    // A template by its name (case ignored); null when there is none.
    const Template *find(const QString &name) const;
    // The template's text for a line indented by `indent`: its lines after
    // the first start with that indent, each step of two spaces becomes
    // `step` (spaces or a tab, as the page indents).
    static Expansion expand(const Template &t, const QString &indent, const QString &step);

    // templates.txt beside the program or in its share folder.
    static QString defaultPath();
    static constexpr qint64 kMaxBytes = 1024 * 1024;

private:
    QList<Template> m_templates;
};
