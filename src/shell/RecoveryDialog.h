#pragma once

#include "pages/RecoveryStore.h"

#include <QDialog>

class QPushButton;
class QTreeWidget;

// Offers the unsaved pages a program left behind when it ended without
// its shutdown: one line per page (file name or "Untitled", time of the
// last change, size, and whether the file changed on disk since).
class RecoveryDialog : public QDialog {
    Q_OBJECT
public:
    enum class Choice { RestoreAll, DiscardAll, DecideLater };

    // damagedNote, when not empty, names the copies that could not be read.
    RecoveryDialog(const QList<RecoveryCopy> &copies, const QString &damagedNote, QWidget *parent = nullptr);

    // Decide later unless a button said otherwise (closing the dialog
    // keeps the copies too).
    Choice choice() const { return m_choice; }
    QTreeWidget *list() const { return m_list; }

private:
    void choose(Choice choice);

    QTreeWidget *m_list = nullptr;
    Choice m_choice = Choice::DecideLater;
};
