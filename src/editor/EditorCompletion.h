#pragma once

#include "pascal/CompletionCatalog.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <vector>

class EditorControl;
class EditorView;

// Completion of names in Pascal pages. Ctrl+Space, and by itself the third
// letter typed of a word, offers the names that start with the word before
// the caret: the page's own, the routines the compiler knows itself and
// those of the units the page uses (the system unit always), which the
// catalog lists. After a routine's name and "(" a call tip shows its
// parameters, one line a form; the page's own routines come first.
class EditorCompletion : public QObject {
    Q_OBJECT
public:
    static constexpr int kAutoLetters = 3;

    explicit EditorCompletion(EditorControl *editor);
    ~EditorCompletion() override;

    // Where the units' names come from; none offers only the page's names
    // and the compiler's routines.
    void setCatalog(CompletionCatalog *catalog);
    // Whether the list opens by itself while a word is typed (on by default).
    void setAutomatic(bool automatic) { m_automatic = automatic; }

    // Offers the names for the word before the caret; a single one that
    // fits is put in at once.
    void complete();
    // Shows the parameters of the routine whose "(" is open before the caret.
    void showCallTip();

    bool isListShown() const;
    // The call tip's text while one shows, else empty.
    QString callTip() const;

private:
    struct Name {
        QString key; // lower case
        QString text;
    };
    enum class Trigger { Typed, Asked, Refresh };

    bool eventFilter(QObject *watched, QEvent *event) override;
    bool isPascal() const;
    void onCharAdded(int ch);
    void showList(Trigger trigger);
    // The page's words, units and mode, gathered again after a change.
    void scanPage();
    // The names of the units in use, gathered again when they change.
    void refreshUnitNames();
    // The call tips of a routine's forms, the page's own first.
    QStringList callTipsFor(const QString &name);

    EditorControl *m_editor;
    EditorView *m_view;
    QPointer<CompletionCatalog> m_catalog;
    bool m_automatic = true;

    bool m_pageChanged = true;
    long m_scannedCaret = -1;
    std::vector<Name> m_pageWords; // sorted by key
    QStringList m_units;           // lower case, system first
    std::vector<Name> m_unitNames; // intrinsics and units, sorted by key
    QHash<QString, QStringList> m_unitTips;
    QStringList m_indexedUnits;
    int m_indexedGeneration = -1;

    // The start of the word a list was asked for, while more names for it
    // may come (-1: none).
    long m_waitingWordStart = -1;
    QString m_callTip;
};
