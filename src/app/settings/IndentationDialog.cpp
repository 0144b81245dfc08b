/*
 * Lets the user edit an indent width and a tab choice in a small form. The widgets are filled from
 * the constructor's arguments and are the only state; the two getters read them directly. They
 * answer the same way after Cancel, so the caller has to check the dialog's result first.
 */
#include "app/settings/IndentationDialog.h"

#include "editor/EditorIndenter.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

IndentationDialog::IndentationDialog(int width, bool usesTabs, QWidget *parent)
    : QDialog(parent), m_width(new QSpinBox(this)),
      m_tabs(new QCheckBox(tr("Indent with &tab characters"), this))
{
    setObjectName(QStringLiteral("IndentationDialog"));
    setWindowTitle(tr("Indentation"));
    m_width->setObjectName(QStringLiteral("indentWidth"));
    // The spin box holds its value within this range, so a width of 0 passed in shows as 1, and
    // indentWidth() cannot return less than 1.
    m_width->setRange(1, EditorIndenter::kMaximumWidth);
    m_width->setValue(width);
    m_width->setSuffix(tr(" columns"));
    m_tabs->setObjectName(QStringLiteral("indentWithTabs"));
    m_tabs->setChecked(usesTabs);

    auto *form = new QFormLayout;
    form->addRow(tr("Indent &width:"), m_width);
    // Without a label the check box spans both columns of the form.
    form->addRow(m_tabs);
    auto *note = new QLabel(tr("Tab and Shift+Tab indent and unindent the line, or every line of a "
                                           "selection, by one step. Tab characters show this wide."),
                            this);
    note->setWordWrap(true);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(buttons);
    m_width->setFocus();
}

// value() is the bare number; the " columns" suffix is display text only.
int IndentationDialog::indentWidth() const { return m_width->value(); }

bool IndentationDialog::usesTabs() const { return m_tabs->isChecked(); }
