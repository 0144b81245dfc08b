#pragma once

#include "pascal/RoutineScanner.h"

#include <QDialog>

class QTreeWidget;

// The routines of a page to choose one from: each by its name and
// parameters, its kind and its line, the nested ones under the routine that
// holds them. The one around the caret is chosen to begin with; a letter
// typed goes to the next name that starts with it, Enter or a double click
// takes the chosen one.
class RoutineListDialog : public QDialog {
    Q_OBJECT
public:
    RoutineListDialog(const QList<PascalRoutine> &routines, int caretLine, QWidget *parent = nullptr);

    QTreeWidget *list() const { return m_list; }
    // The line (from 1) of the routine chosen; 0 when none is.
    int chosenLine() const;

private:
    QTreeWidget *m_list;
};
