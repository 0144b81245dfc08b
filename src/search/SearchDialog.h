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
    explicit SearchDialog(QWidget *owner = nullptr);

    QString searchText() const;
    void setSearchText(const QString &value);
    QString searchTextHistory() const;
    void setSearchTextHistory(const QString &value);
    bool searchBackwards() const;
    void setSearchBackwards(bool value);
    bool searchCaseSensitive() const;
    void setSearchCaseSensitive(bool value);
    bool searchWholeWords() const;
    void setSearchWholeWords(bool value);
    bool searchFromCursor() const;
    void setSearchFromCursor(bool value);
    bool searchInSelectionOnly() const;
    void setSearchInSelectionOnly(bool value);
    bool searchRegularExpression() const;
    void setSearchRegularExpression(bool value);

    void done(int r) override;

protected:
    // Runs while the dialog closes; records the texts when it closes with OK.
    // It never refuses the close.
    virtual void closeQuery(QObject *sender, bool &canClose);
    // Shared by both forms: the fixed, non-resizable dialog frame.
    void setFixedClientSize(int clientWidth, int clientHeight);
    // An editable combo box as the search fields want it: the dialog records
    // the texts itself, and nothing may change the letter case typed.
    static QComboBox *createSearchCombo(QWidget *parent);

    QLabel *m_searchLabel;
    QComboBox *m_searchTextCombo;
    QGroupBox *m_optionsBox;
    QCheckBox *m_caseSensitiveBox;
    QCheckBox *m_wholeWordsBox;
    QCheckBox *m_fromCursorBox;
    QCheckBox *m_selectedOnlyBox;
    QCheckBox *m_regularExpressionBox;
    QGroupBox *m_directionBox;
    QRadioButton *m_forwardButton;
    QRadioButton *m_backwardButton;
    QButtonGroup *m_directionGroup;
    QPushButton *m_okButton;
    QPushButton *m_cancelButton;
};
