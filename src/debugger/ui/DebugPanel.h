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
class QTreeWidget;
class QTreeWidgetItem;

// What a paused program shows a learner: its variables (the current
// routine's and the program's), the call stack and the watches, each value
// as Pascal writes it. Arrays, records and objects open to their parts,
// which are asked for as they open; values changed by the last step are
// highlighted.
class DebugPanel : public QWidget {
    Q_OBJECT
public:
    explicit DebugPanel(QWidget *parent = nullptr);

    // A new pause. With samePause the values were read again at the pause
    // shown (a watch was added): the highlights of the step stay.
    void showSnapshot(const DebugSnapshot &snapshot, bool samePause = false);
    // The parts of an opened value arrived.
    void showChildren(const QString &expression, const QList<DebugVariable> &children);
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

protected:
    // Beside the editor (taller than wide) the parts stand one above the other.
    void resizeEvent(QResizeEvent *event) override;

private:
    QTreeWidgetItem *addVariable(QTreeWidgetItem *parent, const DebugVariable &variable);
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
    QListWidget *m_stack;
    QTreeWidget *m_watchTree;
    QLineEdit *m_watchEdit;
    QPushButton *m_addWatch;
    QPushButton *m_removeWatch;
    QStringList m_watches;
    // What was open and changed at the pause shown, kept across a new
    // reading: opened values open again, a re-read keeps its highlights.
    QSet<QString> m_expanded;
    QSet<QString> m_changed;
};
