#pragma once

#include "pascal/CompletionCatalog.h"
#include "pascal/PascalDeclarations.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class EditorControl;
class EditorView;
class PascalScope;
class PascalSourceUnits;

// Completion of names in Pascal pages. Ctrl+Space, and by itself the third
// letter typed of a word, offers the names that start with the word before
// the caret: the page's own, the routines the compiler knows itself and
// those of the units the page uses (the system unit always), which the
// catalog lists, and those of the learner's own units, read from their
// source. After "name." (and by itself when "." is typed) it offers the
// members of name's record, object or class, as the page's declarations
// tell them (through ^, [ ], calls, nested records and with blocks). After
// a routine's name and "(" a call tip shows its parameters, one line a
// form; the learner's own routines and methods come first. The page is
// read again only when a list or tip is asked for after a change.
class EditorCompletion : public QObject {
    Q_OBJECT
public:
    static constexpr int kAutoLetters = 3;

    explicit EditorCompletion(EditorControl *editor);
    ~EditorCompletion() override;

    // Where the units' names come from; none offers only the page's names
    // and the compiler's routines.
    void setCatalog(CompletionCatalog *catalog);
    // Where the learner's own units are found (not owned; null: nowhere),
    // and what tells the folder of the page's file, beside which they lie.
    void setSourceUnits(PascalSourceUnits *units) { m_sourceUnits = units; }
    void setSourceFolder(std::function<QString()> folder) { m_folder = std::move(folder); }
    // Whether the list opens by itself while a word is typed (on by default).
    void setAutomatic(bool automatic) { m_automatic = automatic; }

    // Offers the names for the word before the caret; a single one that
    // fits is put in at once.
    void complete();
    // Shows the parameters of the routine whose "(" is open before the caret.
    void showCallTip();

    // Where the learner's code declares a name that the page sees: the
    // page itself (unit empty) or one of the learner's units it uses.
    struct Declared {
        PascalDeclaration declaration;
        QString unit; // the unit's name as its source writes it; empty: the page
        int line = 0; // from 1
    };
    // nameStart: where the name stands in the page; after a dot it is
    // looked for among the members of what stands before. False when the
    // learner's code declares no such name.
    bool findDeclaration(const QString &name, long nameStart, Declared &found);
    // The installed units' type of what stands before the dot that ends at
    // dotEnd (L: TStringList), and its parents after it: TStringList,
    // TStrings, TPersistent, TObject. None when the learner's code declares
    // the type or the expression's type is not known.
    QStringList installedTypesBefore(long dotEnd);

    bool isListShown() const;
    // The names the list offers while it shows, else none.
    QStringList listNames() const;
    // The call tip's text while one shows, else empty.
    QString callTip() const;

private:
    struct Name {
        QString key; // lower case
        QString text;
    };
    enum class Trigger { Typed, Dot, Asked, Refresh };

    bool eventFilter(QObject *watched, QEvent *event) override;
    bool isPascal() const;
    void onCharAdded(int ch);
    void showList(Trigger trigger);
    // The names for the word from start to the caret (prefix: lower case);
    // false when no list is to open.
    bool gatherNames(Trigger trigger, long start, const QString &prefix, QStringList &names);
    // The page's words, units and mode, gathered again after a change.
    void scanPage();
    // The page's declarations, read again after a change.
    void readModel();
    // The names of the units in use, gathered again when they change.
    void refreshUnitNames();
    // The call tips of a routine's forms, the page's own first, then those
    // of the learner's units.
    QStringList callTipsFor(const QString &name);
    // The page's declarations, read again after a change, and what its
    // names mean; offsets of the scope count from m_modelStart.
    PascalScope scope();
    // The page's declarations and the learner's units it uses, read again
    // when they changed.
    void readLearnerUnits();
    QString folder() const;
    // What the learner's units in use declare for their users.
    QList<PascalDeclaration> learnerUnitNames();
    // The members of a type of the installed units, its parents' after.
    CompletionEntries installedMembers(const QString &type);
    // The names offered after the dot before `start`; false when the
    // expression's type is not known from the learner's code.
    bool memberNames(long start, const QString &prefix, QStringList &names);
    // The templates whose name starts with the prefix, as list entries.
    void addTemplates(const QString &prefix, QStringList &names);

    EditorControl *m_editor;
    EditorView *m_view;
    QPointer<CompletionCatalog> m_catalog;
    PascalSourceUnits *m_sourceUnits = nullptr;
    std::function<QString()> m_folder;
    bool m_automatic = true;

    bool m_modelStale = true;
    PascalDeclarations m_model;
    long m_modelStart = 0;
    std::vector<std::shared_ptr<const PascalDeclarations>> m_learnerUnits; // of the last scope()

    bool m_pageChanged = true;
    long m_scannedCaret = -1;
    std::vector<Name> m_pageWords; // sorted by key
    QStringList m_units;           // lower case, system first
    std::vector<Name> m_unitNames; // intrinsics and units, sorted by key
    QHash<QString, QStringList> m_unitTips;
    QHash<QString, CompletionEntries> m_unitMembers; // by lower-case type name
    QHash<QString, QString> m_unitParents;           // lower-case type name -> its parent
    QStringList m_indexedUnits;
    int m_indexedGeneration = -1;

    // The start of the word a list was asked for, while more names for it
    // may come (-1: none).
    long m_waitingWordStart = -1;
    QString m_callTip;
    QStringList m_listNames;
    QHash<QString, QString> m_templateEntries; // list entry -> template name
};
