/*
 * Shows the recovery copies as rows of a tree and records what the user wants done with them. The
 * constructor fills the rows and connects the three buttons to choose(), which stores the choice
 * and ends the dialog. The caller then reads choice() and, for a restore, checkedCopies(). Nothing
 * here restores or deletes a copy; that is left to the caller.
 */
#include "app/RecoveryDialog.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

RecoveryDialog::RecoveryDialog(const QList<RecoveryCopy> &copies, const QString &damagedNote, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("RecoveryDialog"));
    setWindowTitle(tr("Recover unsaved pages"));
    auto *layout = new QVBoxLayout(this);
    auto *intro = new QLabel(tr("Korvane ended without saving these pages. Their unsaved text was kept."), this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("recoveryList"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({tr("Page"), tr("File"), tr("Last change"), tr("Size"), tr("Note")});
    const QLocale locale;
    // Rows are added in the order of copies and the tree is not set to sort, so row i stands for
    // copies[i]; checkedCopies() relies on it.
    for (const RecoveryCopy &copy : copies) {
        auto *item = new QTreeWidgetItem(m_list);
        item->setText(0, copy.fileName.isEmpty() ? tr("Untitled") : QFileInfo(copy.fileName).fileName());
        item->setText(1, copy.fileName);
        item->setToolTip(0, tr("Kept in %1").arg(copy.path));
        item->setToolTip(1, copy.fileName);
        item->setText(2, locale.toString(QDateTime::fromMSecsSinceEpoch(copy.changedMs), QLocale::ShortFormat));
        // The locale's size text says "1 bytes", and in Russian "5 байты":
        // it has no plural forms (its larger units have none to need).
        const qsizetype size = copy.bytes.size();
        // A size of 1 and sizes up to 1023 get translated texts, where %Ln picks the plural form;
        // from 1024 on the locale's units are used. The cast to int cannot overflow, as the size
        // is below 1024 there.
        item->setText(3, size == 1     ? tr("1 byte")
                         : size < 1024 ? tr("%Ln bytes", nullptr, int(size))
                                       : locale.formattedDataSize(size));
        QStringList notes;
        if (copy.fileChangedOnDisk())
            notes << tr("The file has changed on disk since");
        // A file the user could not have been editing is restored only when asked.
        const bool reachable = copy.fileWithinReach();
        if (!reachable)
            notes << tr("Not checked: you may not write this file");
        item->setText(4, notes.join(QStringLiteral("; ")));
        // Setting a check state is also what gives the row its check box.
        item->setCheckState(0, reachable ? Qt::Checked : Qt::Unchecked);
    }
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(m_list);
    if (!damagedNote.isEmpty()) {
        auto *note = new QLabel(damagedNote, this);
        note->setObjectName(QStringLiteral("damagedNote"));
        note->setWordWrap(true);
        layout->addWidget(note);
    }

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *restore = buttons->addButton(tr("Restore checked"), QDialogButtonBox::AcceptRole);
    restore->setObjectName(QStringLiteral("restoreButton"));
    QPushButton *discard = buttons->addButton(tr("Discard all"), QDialogButtonBox::DestructiveRole);
    discard->setObjectName(QStringLiteral("discardAllButton"));
    QPushButton *later = buttons->addButton(tr("Decide later"), QDialogButtonBox::RejectRole);
    later->setObjectName(QStringLiteral("decideLaterButton"));
    restore->setDefault(true);
    // The buttons' own clicks are used, not the box's accepted and rejected signals: a button with
    // DestructiveRole sets off neither.
    connect(restore, &QPushButton::clicked, this, [this] { choose(Choice::Restore); });
    connect(discard, &QPushButton::clicked, this, [this] { choose(Choice::DiscardAll); });
    connect(later, &QPushButton::clicked, this, [this] { choose(Choice::DecideLater); });
    layout->addWidget(buttons);
    resize(720, 300);
}

QList<int> RecoveryDialog::checkedCopies() const
{
    QList<int> checked;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        if (m_list->topLevelItem(i)->checkState(0) == Qt::Checked)
            checked << i;
    return checked;
}

void RecoveryDialog::choose(Choice choice)
{
    // Stored before done(), which ends the dialog and lets the caller go on to read it.
    m_choice = choice;
    // Discard all ends as Accepted too, so the dialog's result alone does not tell it from
    // Restore; choice() does.
    done(choice == Choice::DecideLater ? QDialog::Rejected : QDialog::Accepted);
}
