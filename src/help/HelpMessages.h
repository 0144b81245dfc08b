#pragma once

#include "help/HelpDocument.h"

#include <QList>
#include <QRegularExpression>
#include <QString>

// The entries of the compiler's messages in the user's guide (its appendix
// "Compiler messages"): each message as the guide writes it, with arg1,
// arg2 where the compiler puts names ("Error: Identifier not found
// "arg1""), and what it means. Read the first time a message is looked up.
class HelpMessages {
public:
    explicit HelpMessages(const QString &userGuidePath);

    // The entry for a line of compiler output (with or without its place
    // and number: "t.pas(4,3) Error: (5000) Identifier not found "x"");
    // -1 when the guide has none. Of several that fit, the one with the
    // most words of its own wins.
    int find(const QString &line);
    // An entry as a page of its own; false for an unknown entry.
    bool entry(int index, HelpDocument &document);
    int count();

private:
    struct Entry {
        QString kind;  // "Error"
        QString words; // "Identifier not found "arg1""
        QRegularExpression pattern;
        int fixedLength; // the words' length without their args
        QString html;    // what the guide says of it
    };
    void load();

    QString m_path;
    bool m_loaded = false;
    QList<Entry> m_entries;
};
