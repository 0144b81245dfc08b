#include "search/ReplaceDialog.h"

#include "search/ComboHistory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

ReplaceDialog::ReplaceDialog(QWidget *owner) : SearchDialog(owner)
{
    setObjectName(QStringLiteral("ReplaceDialog"));
    setWindowTitle(tr("Replace text"));
    setFixedClientSize(332, 210);

    m_replaceLabel = new QLabel(tr("&Replace with:"), this);
    m_replaceLabel->setObjectName(QStringLiteral("replaceLabel"));
    m_replaceLabel->setGeometry(8, 41, 65, 13);
    m_replaceTextCombo = createSearchCombo(this);
    m_replaceTextCombo->setObjectName(QStringLiteral("cbReplaceText"));
    m_replaceTextCombo->setGeometry(96, 37, 228, 21);
    m_replaceLabel->setBuddy(m_replaceTextCombo);

    m_optionsBox->move(m_optionsBox->x(), 70);
    m_directionBox->move(m_directionBox->x(), 70);
    m_okButton->move(m_okButton->x(), 179);
    m_cancelButton->move(m_cancelButton->x(), 179);

    // The replacement field comes second, right after the search field.
    setTabOrder(m_searchTextCombo, m_replaceTextCombo);
    setTabOrder(m_replaceTextCombo, m_caseSensitiveBox);
}

QString ReplaceDialog::replaceText() const { return m_replaceTextCombo->currentText(); }
void ReplaceDialog::setReplaceText(const QString &value) { m_replaceTextCombo->setEditText(value); }
QString ReplaceDialog::replaceTextHistory() const { return readComboHistory(m_replaceTextCombo); }
void ReplaceDialog::setReplaceTextHistory(const QString &value) { writeComboHistory(m_replaceTextCombo, value); }

void ReplaceDialog::closeQuery(QObject *sender, bool &canClose)
{
    // The base records the search text; both steps rely on done() having stored the result before
    // it asks.
    SearchDialog::closeQuery(sender, canClose);
    if (result() == QDialog::Accepted)
        recordComboText(m_replaceTextCombo);
}
