#pragma once

#include "help/HelpBook.h"
#include "help/HelpDocument.h"
#include "help/HelpIndex.h"
#include "help/HelpMessages.h"
#include "help/HelpSummaries.h"

#include <QString>
#include <QStringList>
#include <QUrl>

// Finds the page of the installed Free Pascal documentation (Debian's
// fp-docs) that explains a word, a keyword or a compiler message:
//  - a routine, type, constant or variable: its page <unit>/<name>.html in
//    the units the learner's page uses (the last named first, the system
//    unit last), else in another unit of the documentation's index, with a
//    word on which unit to use;
//  - a reserved word or construct: its section of the language reference;
//  - a compiler message: its entry in the user's guide.
// The learners' summary of a word, when there is one, goes on top. A word
// with no page gives a page that says so with the names spelt like it; no
// documentation at all gives one that names the package to install.
class HelpLibrary {
public:
    // docsFolder: the documentation (the folder holding ref/ and rtl/);
    // summariesFile: the learners' summaries (empty: none).
    explicit HelpLibrary(const QString &docsFolder = defaultFolder(), const QString &summariesFile = defaultSummaries());

    // $KORVANE_FP_DOCS when set, else the newest /usr/share/doc/fp-docs/<version>.
    static QString defaultFolder();
    // help.txt beside the program or in its share folder.
    static QString defaultSummaries();
    // The Debian package that installs the documentation.
    static QString packageName() { return QStringLiteral("fp-docs-3.2.2"); }

    const QString &folder() const { return m_folder; }
    bool isInstalled() const;
    HelpSummaries &summaries() { return m_summaries; }
    HelpIndex &index() { return m_index; }

    // units: those the page uses, as pascalUsedUnits names them.
    HelpDocument lookupWord(const QString &word, const QStringList &units);
    // A member of an installed unit's class (List.Add): the page of the
    // first of the types (the class, then its parents) that documents it
    // (<unit>/tstringlist.add.html); else the word's own lookup.
    HelpDocument lookupMember(const QString &member, const QStringList &types, const QStringList &units);
    HelpDocument lookupMessage(const QString &line);
    // A name the learner's own code declares: what and where, in place of
    // the reference's page. heading: "function Total(S: TShelf): Integer";
    // where: "your program, line 75" or "your unit MyLib, line 14".
    HelpDocument ownDeclaration(const QString &word, const QString &heading, const QString &where);
    // The page a link leads to (a file of the documentation, a section of
    // one of its books, a word to look up); a page that says so for one
    // that cannot be read.
    HelpDocument document(const QUrl &url);
    // Reserved words with a section of the language reference, lower case.
    static QStringList keywords();

private:
    QString pagePath(const QString &unit, const QString &word) const;
    HelpDocument filePage(const QString &path, const QString &anchor = {});
    HelpDocument notInstalled(const QString &word);
    HelpDocument noPage(const QString &word, const QString &what);
    // Puts the word's summary, and a note, on top of a page's body.
    void addOnTop(HelpDocument &document, const QString &word, const QString &note = {}) const;

    QString m_folder;
    HelpSummaries m_summaries;
    HelpIndex m_index;
    HelpBook m_reference;
    HelpBook m_userGuide;
    HelpBook m_programmersGuide;
    HelpMessages m_messages;
    QStringList m_units; // of the last lookup, for the words its links name
};
