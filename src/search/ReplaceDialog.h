#pragma once

#include "search/SearchDialog.h"

// The Replace dialog: the Find dialog with a replacement text and its list.
class ReplaceDialog : public SearchDialog {
    Q_OBJECT
public:
    explicit ReplaceDialog(QWidget *AOwner = nullptr);

    QString GetReplaceText() const;
    void SetReplaceText(const QString &Value);
    QString GetReplaceTextHistory() const;
    void SetReplaceTextHistory(const QString &Value);

protected:
    void FormCloseQuery(QObject *Sender, bool &CanClose) override;

    QLabel *Label2;
    QComboBox *cbReplaceText;
};
