#pragma once

#include "build/CompileJob.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

class MessageLines;
class MessagePage;

// Leads from the compiler's messages in a page window's message window to
// the places they name: a double-click (or Enter) on a message, and the
// Next and Previous Message commands, move the caret to its line and column and
// mark the line in red, opening another file in its own page when the message is
// about it. After a compile it marks the page's own lines that have a
// message in the editor's margin.
class MessageNavigator : public QObject {
    Q_OBJECT
public:
    // page: whose message window it leads from (parent: its owner).
    MessageNavigator(MessagePage *page, QObject *parent);

    // Before a compile: forgets the messages and removes the marks.
    void clear();
    // After a compile that ran in `folder`: takes the positioned messages
    // of the message window and marks their lines in every open page they
    // name (the marks go with the next clear()).
    void collect(const QString &folder);

    // Positioned messages of the last compile, in the order shown.
    int placeCount() const { return int(m_places.size()); }
    bool hasPlaces() const { return !m_places.empty(); }
    // The files the positioned messages name, resolved, each once.
    QStringList namedFiles() const;
    // The message window's row of the message shown last (-1: none yet).
    int currentRow() const;

    // Shows the place the message window's row names; false when it names
    // none (the row is then left alone).
    bool showRow(int row);
    // Shows the next (or previous) positioned message.
    void step(bool backwards);
    // Shows the first error (or fatal) message; false when there is none.
    // A message shows at the mistake found behind it, which may be another
    // place than the compiler named (see MistakeFinder).
    bool showFirstError();
    // After a build that worked: shows the first warning that predicts a
    // wrong result as an error is shown; false when there is none.
    bool showFirstWarningThatMatters();
    // Shows the place the compiler named for the row's message, where the
    // mistake was found elsewhere.
    bool showCompilerPlace(int row);

    // The navigator the Next and Previous Message commands use on a page:
    // the page's own when its compile left positioned messages (a message
    // may have led here from another page), else the one of the last compile
    // that left some; null when there is none.
    static MessageNavigator *forPage(MessagePage *page);

private:
    struct Place {
        int row;
        CompilerMessage message;
        QString path; // the message's file, resolved
    };
    QString resolve(const QString &file) const;
    bool isOwnFile(const QString &path) const;
    // Shows the mistake behind the row's message, or with `asWritten` the
    // message's own place.
    void showPlace(const CompilerMessage &message, int row, bool asWritten = false);
    // By value: going there may renew the diagnoses the path came from.
    void goTo(QString path, int line, int column, int row);
    // The row's message with the name of an illegal character as the
    // source has it (the compiler writes a lone byte of it).
    void showCharacterAsWritten(const CompilerMessage &message, const QString &path, int row);
    // Marks the lines of a page that the messages name (once for a page
    // other than this one).
    void markPage(MessagePage *page);
    // Whether a page is still open (a page that went is never reached).
    bool isOpen(const MessagePage *page) const;
    void selectRow(int row);

    MessagePage *m_window;
    MessageLines *m_lines; // the page's own messages
    // Pages other than this one that got marks from its messages.
    std::vector<MessagePage *> m_markedPages;
    QString m_folder;
    std::vector<Place> m_places;
    int m_current = -1; // index into m_places
};
