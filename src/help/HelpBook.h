#pragma once

#include "help/HelpDocument.h"

#include <QList>
#include <QString>

// A book of the Free Pascal documentation written as one large page
// (ref.html, the language reference; user.html, the user's guide), read in
// sections: a section runs from its heading to the next heading of its
// level or above, so it is small enough to show at once. A chapter shows
// its opening words and a list of its sections. The file is read the first
// time a section is asked for and kept.
class HelpBook {
public:
    explicit HelpBook(const QString &path);

    const QString &path() const { return m_path; }
    bool load();
    const QString &html() const { return m_html; }

    // The id ("sec193") of the first heading whose text ends with the words
    // (case ignored); empty when none does or the book cannot be read.
    QString sectionWithTitle(const QString &words);
    // The section that holds an anchor (a heading's own id, or an id or
    // name inside it), as a page of its own; an unknown anchor gives the
    // first section. False when the book cannot be read.
    bool section(const QString &anchor, HelpDocument &document);

    // Titles as plain text: tags left out, entities read.
    static QString plainText(const QString &html);

private:
    struct Heading {
        int position; // of "<h"
        int bodyStart; // just after the heading's closing tag
        int level;
        QString id;
        QString title;
    };
    int headingAt(int position) const;
    int sectionEnd(int heading) const;

    QString m_path;
    bool m_loaded = false;
    QString m_html;
    QList<Heading> m_headings;
};
