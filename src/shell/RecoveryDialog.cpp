/*
 * Builds the whole dialog in its constructor from the copies it is given and reduces the user's
 * answer to one stored choice. The buttons all go through choose(), which stores the answer and
 * then closes the dialog. The caller runs the dialog first and reads choice() afterwards; the
 * dialog itself neither restores nor deletes a copy.
 */
#include "shell/RecoveryDialog.h"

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
    setWindowTitle(QStringLiteral("Recover unsaved pages"));
    auto *layout = new QVBoxLayout(this);
    auto *intro =
        new QLabel(QStringLiteral("Korvane ended without saving these pages. Their unsaved text was kept."), this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("recoveryList"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels(
        {QStringLiteral("Page"), QStringLiteral("Last change"), QStringLiteral("Size"), QStringLiteral("Note")});
    const QLocale locale;
    for (const RecoveryCopy &copy : copies) {
        auto *item = new QTreeWidgetItem(m_list);
        // For /work/unit1.pas the column reads unit1.pas and the tooltip holds the full path; an
        // untitled page has an empty tooltip.
        item->setText(0, copy.fileName.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(copy.fileName).fileName());
        item->setToolTip(0, copy.fileName);
        item->setText(1, locale.toString(QDateTime::fromMSecsSinceEpoch(copy.changedMs), QLocale::ShortFormat));
        item->setText(2, locale.formattedDataSize(copy.bytes.size()));
        // Checked once while the list is built; a file that changes while the dialog is open gets
        // no note.
        if (copy.fileChangedOnDisk())
            item->setText(3, QStringLiteral("The file has changed on disk since"));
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
    QPushButton *restore = buttons->addButton(QStringLiteral("Restore all"), QDialogButtonBox::AcceptRole);
    restore->setObjectName(QStringLiteral("restoreAllButton"));
    QPushButton *discard = buttons->addButton(QStringLiteral("Discard all"), QDialogButtonBox::DestructiveRole);
    discard->setObjectName(QStringLiteral("discardAllButton"));
    QPushButton *later = buttons->addButton(QStringLiteral("Decide later"), QDialogButtonBox::RejectRole);
    later->setObjectName(QStringLiteral("decideLaterButton"));
    restore->setDefault(true);
    // Each button's own click is connected, since the box sends neither accepted nor rejected for
    // a button with the destructive role.
    connect(restore, &QPushButton::clicked, this, [this] { choose(Choice::RestoreAll); });
    connect(discard, &QPushButton::clicked, this, [this] { choose(Choice::DiscardAll); });
    connect(later, &QPushButton::clicked, this, [this] { choose(Choice::DecideLater); });
    layout->addWidget(buttons);
    resize(560, 300);
}

void RecoveryDialog::choose(Choice choice)
{
    // Stored before done(), which ends the dialog and lets the caller read it.
    m_choice = choice;
    // Discarding also returns Accepted, so the result code alone cannot tell it from restoring.
    done(choice == Choice::DecideLater ? QDialog::Rejected : QDialog::Accepted);
}
