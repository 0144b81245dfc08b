#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The documentation's own index of every identifier of the run-time and
// component libraries (rtl/index-8.html, fcl/index-8.html): each name with
// the pages written for it, one a unit that declares it. Read the first
// time it is needed (a search, a word with no page in the units used).
class HelpIndex {
public:
    struct Page {
        QString name; // as the index writes it: "IntToStr"
        QString unit; // lower case: "sysutils"
        QString path; // below the documentation folder: "rtl/sysutils/inttostr.html"
    };

    explicit HelpIndex(const QString &docsFolder);

    // The pages of a name (case ignored), in the index's order.
    QList<Page> pages(const QString &name);
    // Every name once, sorted without regard to case.
    QStringList names();
    // Names spelt like the word: one or two letters off, or starting with
    // it; the nearest first, at most `count`.
    QStringList closeMatches(const QString &word, int count);

private:
    void load();

    QString m_folder;
    bool m_loaded = false;
    QHash<QString, QList<Page>> m_pages; // by lower-case name
    QStringList m_names;
};
