#pragma once

#include "help/HelpDocument.h"

#include <QList>
#include <QStringList>
#include <QWidget>

class EditorControl;
class HelpLibrary;
class QCompleter;
class QLineEdit;
class QTextBrowser;
class QToolButton;

// The Help pane: pages of the Free Pascal documentation that F1 asks for,
// with Back and Forward, links that lead on inside the documentation (web
// addresses open in the browser) and a search field over its index.
class HelpPane : public QWidget {
    Q_OBJECT
public:
    explicit HelpPane(HelpLibrary *library, QWidget *parent = nullptr);

    // F1 in an editor: the word at the caret (or the selection on one
    // line), looked up in the units the page uses; Unit.Name in that unit.
    void helpOnEditor(EditorControl *editor);
    // F1 on a compiler message: its entry in the user's guide.
    void helpOnMessage(const QString &line);
    // Looks up a word as the search field does, in the units of the last
    // page F1 was pressed in.
    void search(const QString &word);

    void showDocument(const HelpDocument &document);
    // The page shown (url empty while none is).
    const HelpDocument &current() const;
    bool canGoBack() const { return m_at > 0; }
    bool canGoForward() const { return m_at + 1 < m_history.size(); }
    void back();
    void forward();

    QTextBrowser *browser() const { return m_browser; }
    QLineEdit *searchField() const { return m_search; }

    // What every page is shown with, under its own style sheet (if any).
    static QString defaultStyleSheet();

    // Pages kept for Back and Forward.
    static constexpr int kHistory = 50;

signals:
    // A page was shown (asked for, or by Back, Forward or a link).
    void documentShown();

private:
    void display();
    void openLink(const QUrl &link);
    // The index's names for the search field, the first time it is used.
    void fillCompleter();

    HelpLibrary *m_library;
    QToolButton *m_back;
    QToolButton *m_forward;
    QLineEdit *m_search;
    QCompleter *m_completer = nullptr;
    QTextBrowser *m_browser;
    QList<HelpDocument> m_history;
    int m_at = -1;
    QStringList m_units{QStringLiteral("system")};
};
