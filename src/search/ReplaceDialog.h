#pragma once

#include "search/SearchDialog.h"

// The Replace dialog: the Find dialog with a replacement text and its list.
class ReplaceDialog : public SearchDialog {
    Q_OBJECT
public:
    explicit ReplaceDialog(QWidget *owner = nullptr);

    QString replaceText() const;
    void setReplaceText(const QString &value);
    QString replaceTextHistory() const;
    void setReplaceTextHistory(const QString &value);

protected:
    void closeQuery(QObject *sender, bool &canClose) override;

    QLabel *m_replaceLabel;
    QComboBox *m_replaceTextCombo;
};
