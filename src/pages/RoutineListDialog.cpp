/*
 * Shows the routines as a tree built in one pass over the list, in the order given. Each row
 * carries its line number as data, and chosenLine reads it back from the current row. The dialog
 * only picks a line; moving the caret is left to the caller, after the dialog was accepted.
 */
#include "pages/RoutineListDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The values serve both as item columns and as header sections, so they must follow the order of
// the header labels.
enum Column { Name, Kind, Line };
}

RoutineListDialog::RoutineListDialog(const QList<PascalRoutine> &routines, int caretLine, QWidget *parent)
    : QDialog(parent), m_list(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("RoutineListDialog"));
    setWindowTitle(tr("Go to Routine"));
    m_list->setObjectName(QStringLiteral("routineList"));
    m_list->setHeaderLabels({tr("Routine"), tr("Kind"), tr("Line")});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);

    // A routine nests under the last one before it of a lower depth.
    QList<QTreeWidgetItem *> open; // the latest item of each depth
    QTreeWidgetItem *current = nullptr;
    for (const PascalRoutine &r : routines) {
        // A depth that skips a level is pulled in to the deepest open one: depths 0, 1, 3 become
        // 0, 1, 2. Cutting the list to that depth leaves the parent last.
        const int depth = std::clamp(r.depth, 0, int(open.size()));
        open.resize(depth);
        auto *item = depth == 0 ? new QTreeWidgetItem(m_list) : new QTreeWidgetItem(open.last());
        item->setText(Name, r.callTip());
        item->setText(Kind, r.kind);
        item->setText(Line, QString::number(r.line));
        item->setData(Line, Qt::UserRole, r.line);
        item->setTextAlignment(Line, Qt::AlignRight | Qt::AlignVCenter);
        open.append(item);
        if (r.line <= caretLine || !current)
            current = item;
    }
    m_list->expandAll();
    m_list->header()->setSectionResizeMode(Name, QHeaderView::Stretch);
    m_list->header()->setSectionResizeMode(Kind, QHeaderView::ResizeToContents);
    m_list->header()->setSectionResizeMode(Line, QHeaderView::ResizeToContents);
    m_list->header()->setStretchLastSection(false);
    if (current)
        m_list->setCurrentItem(current);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Without routines there is nothing to accept.
    buttons->button(QDialogButtonBox::Ok)->setEnabled(current != nullptr);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QTreeWidget::itemActivated, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
    resize(560, 380);
    m_list->setFocus();
}

int RoutineListDialog::chosenLine() const
{
    const QTreeWidgetItem *item = m_list->currentItem();
    return item ? item->data(Line, Qt::UserRole).toInt() : 0;
}
