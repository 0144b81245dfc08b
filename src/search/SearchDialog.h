#pragma once

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The Find dialog: a search text with its recent texts, five options and a
// direction. It keeps no state of its own: the caller presets it, shows it
// modally and reads it back after OK.
class SearchDialog : public QDialog {
    Q_OBJECT
public:
    explicit SearchDialog(QWidget *AOwner = nullptr);

    QString GetSearchText() const;
    void SetSearchText(const QString &Value);
    QString GetSearchTextHistory() const;
    void SetSearchTextHistory(const QString &Value);
    bool GetSearchBackwards() const;
    void SetSearchBackwards(bool Value);
    bool GetSearchCaseSensitive() const;
    void SetSearchCaseSensitive(bool Value);
    bool GetSearchWholeWords() const;
    void SetSearchWholeWords(bool Value);
    bool GetSearchFromCursor() const;
    void SetSearchFromCursor(bool Value);
    bool GetSearchInSelectionOnly() const;
    void SetSearchInSelectionOnly(bool Value);
    bool GetSearchRegularExpression() const;
    void SetSearchRegularExpression(bool Value);

    void done(int r) override;

protected:
    // Runs while the dialog closes; records the texts when it closes with OK.
    // It never refuses the close.
    virtual void FormCloseQuery(QObject *Sender, bool &CanClose);
    // Shared by both forms: the fixed, non-resizable dialog frame.
    void SetFixedClientSize(int AWidth, int AHeight);
    // An editable combo box as the search fields want it: the dialog records
    // the texts itself, and nothing may change the letter case typed.
    static QComboBox *CreateSearchCombo(QWidget *AParent);

    QLabel *Label1;
    QComboBox *cbSearchText;
    QGroupBox *gbSearchOptions;
    QCheckBox *cbSearchCaseSensitive;
    QCheckBox *cbSearchWholeWords;
    QCheckBox *cbSearchFromCursor;
    QCheckBox *cbSearchSelectedOnly;
    QCheckBox *cbRegularExpression;
    QGroupBox *rgSearchDirection;
    QRadioButton *rbForward;
    QRadioButton *rbBackward;
    QButtonGroup *fDirectionItems;
    QPushButton *btnOK;
    QPushButton *btnCancel;
};
