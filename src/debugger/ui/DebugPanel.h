#pragma once

#include "debugger/DebugData.h"

#include <QFont>
#include <QSet>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabWidget;
class MemoryView;
class QTreeWidget;
class QTreeWidgetItem;

// What a paused program shows a learner: its variables (the current
// routine's and the program's), the call stack and the watches, each value
// as Pascal writes it. Arrays, records and objects open to their parts,
// which are asked for as they open; values changed by the last step are
// highlighted. A step that keeps the shape of what is shown updates only
// the rows whose text changed.
class DebugPanel : public QWidget {
    Q_OBJECT
public:
    explicit DebugPanel(QWidget *parent = nullptr);

    // A new pause, or the same one read again (a watch was added).
    void showSnapshot(const DebugSnapshot &snapshot);
    // The call stack alone, innermost first (its lines moved with the
    // learner's edits while paused).
    void showStack(const QList<StackFrame> &stack);
    // One watch of the pause shown was read.
    void showWatch(int index, const DebugVariable &watch);
    // The parts of an opened value arrived.
    void showChildren(const QString &expression, const QList<DebugVariable> &children);
    // What the pointers reach, for the Memory view.
    void showMemory(const MemoryPicture &picture);
    // A box chosen in the Memory view, read: shown atop Variables, open.
    void showChosen(const DebugVariable &variable);
    // Whether the Memory view is the one shown beside the call stack.
    bool isMemoryShown() const;
    void setMemoryShown(bool shown);
    // No session: nothing shown (the watches stay for the next one).
    void clear();

    // Where the program is and why, above the panels.
    void setStatus(const QString &text);
    // The text's size follows the editor's zoom (points added to the normal
    // size; a font sized in pixels grows by as many pixels).
    void setZoom(int points);
    QLabel *statusLabel() const { return m_status; }

    const QStringList &watches() const { return m_watches; }
    void addWatch(const QString &expression);
    void removeWatch(int index);

    QTreeWidget *variablesTree() const { return m_variables; }
    QListWidget *callStackList() const { return m_stack; }
    QTreeWidget *watchesTree() const { return m_watchTree; }
    MemoryView *memoryView() const { return m_memory; }
    QLineEdit *watchEdit() const { return m_watchEdit; }

    // The variable an item shows (an empty one for group rows).
    static DebugVariable variableOf(const QTreeWidgetItem *item);
    // Whether an item is highlighted as changed by the last step.
    static bool isHighlighted(const QTreeWidgetItem *item);

signals:
    // An expandable value opened: its parts are wanted.
    void childrenWanted(const DebugVariable &variable);
    // A frame of the call stack was double-clicked.
    void frameChosen(const QString &file, int line);
    void watchesChanged(const QStringList &expressions);
    // The Memory view came into sight at a pause: its picture is wanted.
    void memoryWanted();
    // A box of the Memory view was double-clicked: its value is wanted.
    void expressionWanted(const QString &expression);

protected:
    // Beside the editor (taller than wide) the parts stand one above the other.
    void resizeEvent(QResizeEvent *event) override;

private:
    QTreeWidgetItem *addVariable(QTreeWidgetItem *parent, const DebugVariable &variable);
    // Shows `variable` in an item that showed one of the same expression;
    // its open parts are read again.
    void updateVariable(QTreeWidgetItem *item, const DebugVariable &variable);
    // The items under `parent` show `variables` (in place when they are the same rows).
    void showVariables(QTreeWidgetItem *parent, const QList<DebugVariable> &variables);
    void fillVariables(const DebugSnapshot &snapshot);
    void fillWatches(const QList<DebugVariable> &watches);
    void onExpanded(QTreeWidgetItem *item);
    void onFrameActivated(QListWidgetItem *item);
    void addWatchFromEdit();
    void removeSelectedWatch();
    QSet<QString> expandedExpressions() const;

    QLabel *m_status;
    class QSplitter *m_splitter;
    QFont m_normalFont; // the font at zoom 0
    QTreeWidget *m_variables;
    MemoryView *m_memory;
    QTabWidget *m_views;
    DebugVariable m_chosen; // shown atop Variables until the next pause
    QListWidget *m_stack;
    QTreeWidget *m_watchTree;
    QLineEdit *m_watchEdit;
    QPushButton *m_addWatch;
    QPushButton *m_removeWatch;
    QStringList m_watches;
    // What was open at the pause shown, kept across a new reading that
    // rebuilds the rows: opened values open again.
    QSet<QString> m_expanded;
};
