#include "search/ReplaceDialog.h"

#include "search/ComboHistory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

ReplaceDialog::ReplaceDialog(QWidget *AOwner) : SearchDialog(AOwner)
{
    setObjectName(QStringLiteral("TextReplaceDialog"));
    setWindowTitle(QStringLiteral("Replace text"));
    SetFixedClientSize(332, 210);

    Label2 = new QLabel(QStringLiteral("&Replace with:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(8, 41, 65, 13);
    cbReplaceText = CreateSearchCombo(this);
    cbReplaceText->setObjectName(QStringLiteral("cbReplaceText"));
    cbReplaceText->setGeometry(96, 37, 228, 21);
    Label2->setBuddy(cbReplaceText);

    gbSearchOptions->move(gbSearchOptions->x(), 70);
    rgSearchDirection->move(rgSearchDirection->x(), 70);
    btnOK->move(btnOK->x(), 179);
    btnCancel->move(btnCancel->x(), 179);

    // The replacement field comes second, right after the search field.
    setTabOrder(cbSearchText, cbReplaceText);
    setTabOrder(cbReplaceText, cbSearchCaseSensitive);
}

QString ReplaceDialog::GetReplaceText() const { return cbReplaceText->currentText(); }
void ReplaceDialog::SetReplaceText(const QString &Value) { cbReplaceText->setEditText(Value); }
QString ReplaceDialog::GetReplaceTextHistory() const { return ReadComboHistory(cbReplaceText); }
void ReplaceDialog::SetReplaceTextHistory(const QString &Value) { WriteComboHistory(cbReplaceText, Value); }

void ReplaceDialog::FormCloseQuery(QObject *Sender, bool &CanClose)
{
    SearchDialog::FormCloseQuery(Sender, CanClose);
    if (result() == QDialog::Accepted)
        RecordComboText(cbReplaceText);
}
