#pragma once

#include "pages/RecoveryStore.h"

#include <QDialog>

class QPushButton;
class QTreeWidget;

// Offers the unsaved pages a program left behind when it ended without
// its shutdown: one line per page (file name or "Untitled", the file's full
// path, time of the last change, size, and notes: whether the file changed
// on disk since, whether it is out of the user's reach), with the copy's
// own file in the page name's tool tip. Each line has a check box, on
// unless the user could not have been editing the file (see
// RecoveryCopy::fileWithinReach); Restore restores the checked pages.
class RecoveryDialog : public QDialog {
    Q_OBJECT
public:
    enum class Choice { Restore, DiscardAll, DecideLater };

    // damagedNote, when not empty, names the copies that could not be read.
    RecoveryDialog(const QList<RecoveryCopy> &copies, const QString &damagedNote, QWidget *parent = nullptr);

    // Decide later unless a button said otherwise (closing the dialog
    // keeps the copies too).
    Choice choice() const { return m_choice; }
    // The positions (in the list given) of the copies checked.
    QList<int> checkedCopies() const;
    QTreeWidget *list() const { return m_list; }

private:
    void choose(Choice choice);

    QTreeWidget *m_list = nullptr;
    Choice m_choice = Choice::DecideLater;
};
