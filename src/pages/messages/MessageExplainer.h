#pragma once

#include "explain/Diagnosis.h"
#include "explain/Explanation.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class ExplanationCatalogue;
class MessageModel;
class MessageList;
class QTextBrowser;

// Tells what the selected message of a page's message window means: the
// explanation pane beside the list follows the list's current row (a
// click, the arrow keys, Enter, Next and Previous Message), and hovering a
// message shows the same words as its tool tip. Compiler messages are
// explained by their number, the runtime error lines a run leaves by their
// code. Without a catalogue (or for a line that is no message) the pane
// stays empty.
class MessageExplainer : public QObject {
    Q_OBJECT
public:
    MessageExplainer(MessageList *list, QTextBrowser *pane, ExplanationCatalogue *catalogue, QObject *parent = nullptr);

    // The explanation of a row of the message window; empty for a line that
    // is no message. A message whose mistake is found in the sources the
    // lines are about (see MessageModel::sources()) is explained by it.
    Explanation explanationOf(int row) const;
    // The mistake found behind a row's message (looked for once); null
    // when the row is no message or nothing is known of its sources.
    const Diagnosis *diagnosisOf(int row) const;
    static const Diagnosis *diagnose(MessageModel *lines, int row, const ExplanationCatalogue *catalogue);
    // What the pane shows for a row: its explanation, a note that none is
    // known for a message without one, nothing for a line that is no message.
    // Where the mistake lies elsewhere than the message names, a last line
    // (a link in the pane) tells the message's own place.
    QString textFor(int row) const;
    // That last line; empty when the mistake is where the message says.
    QString compilerPlaceLine(int row) const;

    // The text a run's runtime error is shown with in the message window:
    // "rt.pas(9) Error: Runtime error 200: Division by zero", and without a
    // place "Runtime error 200: ...". `description` is what follows the
    // code ("Division by zero"), possibly with the exception in brackets.
    static QString runtimeErrorLine(const QString &file, int line, int code, const QString &description);

signals:
    // The pane's link to the message's own place was clicked.
    void compilerPlaceWanted(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Follows the lines the list shows and their current row.
    void hook();
    void showCurrent();

    MessageList *m_list;
    QObject *m_viewport; // compared only, never called
    QTextBrowser *m_pane;
    QPointer<ExplanationCatalogue> m_catalogue;
    QList<QMetaObject::Connection> m_hooks;
};
