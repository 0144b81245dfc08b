#include "search/SearchDialog.h"

#include "desktop/FormFont.h"

#include "search/ComboHistory.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
// Returns the widget with its own type, so creating, naming and placing fit in one assignment.
// Positions are relative to the parent: the case box at (8, 17) in the options box at (8, 40)
// appears at (16, 57) in the dialog.
template <typename W> W *place(W *w, const char *name, int left, int top, int width, int height)
{
    w->setObjectName(QLatin1String(name));
    w->setGeometry(left, top, width, height);
    return w;
}
} // namespace

QComboBox *SearchDialog::createSearchCombo(QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setEditable(true);
    // Enter would otherwise add the text on its own; the close of the dialog
    // records it by its own rule.
    combo->setInsertPolicy(QComboBox::NoInsert);
    // The default completer matches without regard to case and would turn
    // a typed "abc" into a listed "ABC".
    combo->setCompleter(nullptr);
    // With duplicates disabled, Enter would make Qt look the typed text up in the list without
    // regard to case and switch to the entry it finds, which could again change the letters typed.
    combo->setDuplicatesEnabled(true);
    return combo;
}

SearchDialog::SearchDialog(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                         | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("SearchDialog"));
    setWindowTitle(tr("Search Text"));
    setFont(formFont(QStringLiteral("MS Sans Serif"), 11));
    setFixedClientSize(332, 180);

    m_searchLabel = place(new QLabel(tr("&Search for:"), this), "searchLabel", 8, 12, 52, 13);
    m_searchTextCombo = place(createSearchCombo(this), "cbSearchText", 96, 8, 228, 21);
    m_searchLabel->setBuddy(m_searchTextCombo);

    m_optionsBox = place(new QGroupBox(tr("Options"), this), "gbSearchOptions", 8, 40, 154, 127);
    m_caseSensitiveBox = place(new QCheckBox(tr("C&ase sensitivity"), m_optionsBox),
                               "cbSearchCaseSensitive", 8, 17, 140, 17);
    m_wholeWordsBox =
        place(new QCheckBox(tr("&Whole words only"), m_optionsBox), "cbSearchWholeWords", 8, 39, 140, 17);
    m_fromCursorBox =
        place(new QCheckBox(tr("Search from &caret"), m_optionsBox), "cbSearchFromCursor", 8, 61, 140, 17);
    m_selectedOnlyBox = place(new QCheckBox(tr("&Selected text only"), m_optionsBox),
                              "cbSearchSelectedOnly", 8, 83, 140, 17);
    m_regularExpressionBox = place(new QCheckBox(tr("&Regular expression"), m_optionsBox),
                                   "cbRegularExpression", 8, 104, 140, 17);

    m_directionBox = place(new QGroupBox(tr("Direction"), this), "rgSearchDirection", 170, 40, 154, 65);
    m_forwardButton = place(new QRadioButton(tr("&Forward"), m_directionBox), "rbForward", 8, 17, 138, 17);
    m_backwardButton =
        place(new QRadioButton(tr("&Backward"), m_directionBox), "rbBackward", 8, 39, 138, 17);
    m_directionGroup = new QButtonGroup(this);
    m_directionGroup->addButton(m_forwardButton, 0);
    m_directionGroup->addButton(m_backwardButton, 1);
    m_forwardButton->setChecked(true);

    m_okButton = place(new QPushButton(tr("OK"), this), "btnOK", 170, 149, 75, 23);
    m_okButton->setDefault(true);
    m_cancelButton = place(new QPushButton(tr("Cancel"), this), "btnCancel", 249, 149, 75, 23);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    setTabOrder(m_searchTextCombo, m_caseSensitiveBox);
    setTabOrder(m_caseSensitiveBox, m_wholeWordsBox);
    setTabOrder(m_wholeWordsBox, m_fromCursorBox);
    setTabOrder(m_fromCursorBox, m_selectedOnlyBox);
    setTabOrder(m_selectedOnlyBox, m_regularExpressionBox);
    setTabOrder(m_regularExpressionBox, m_forwardButton);
    setTabOrder(m_forwardButton, m_backwardButton);
    setTabOrder(m_backwardButton, m_okButton);
    setTabOrder(m_okButton, m_cancelButton);
    m_searchTextCombo->setFocus();
}

void SearchDialog::setFixedClientSize(int clientWidth, int clientHeight)
{
    // A widget's size leaves out the window frame, so these are the measures of the inner area. A
    // later call replaces the earlier size, which lets ReplaceDialog grow the dialog after this
    // constructor has run.
    setFixedSize(clientWidth, clientHeight);
    setSizeGripEnabled(false);
}

QString SearchDialog::searchText() const { return m_searchTextCombo->currentText(); }
void SearchDialog::setSearchText(const QString &value) { m_searchTextCombo->setEditText(value); }
QString SearchDialog::searchTextHistory() const { return readComboHistory(m_searchTextCombo); }
void SearchDialog::setSearchTextHistory(const QString &value) { writeComboHistory(m_searchTextCombo, value); }
bool SearchDialog::searchBackwards() const { return m_directionGroup->checkedId() == 1; }
// Checks the wanted button and lets the exclusive group clear the other. Unchecking the current
// one would not work, as an exclusive group keeps one button checked.
void SearchDialog::setSearchBackwards(bool value) { (value ? m_backwardButton : m_forwardButton)->setChecked(true); }
bool SearchDialog::searchCaseSensitive() const { return m_caseSensitiveBox->isChecked(); }
void SearchDialog::setSearchCaseSensitive(bool value) { m_caseSensitiveBox->setChecked(value); }
bool SearchDialog::searchWholeWords() const { return m_wholeWordsBox->isChecked(); }
void SearchDialog::setSearchWholeWords(bool value) { m_wholeWordsBox->setChecked(value); }
bool SearchDialog::searchFromCursor() const { return m_fromCursorBox->isChecked(); }
void SearchDialog::setSearchFromCursor(bool value) { m_fromCursorBox->setChecked(value); }
bool SearchDialog::searchInSelectionOnly() const { return m_selectedOnlyBox->isChecked(); }
void SearchDialog::setSearchInSelectionOnly(bool value) { m_selectedOnlyBox->setChecked(value); }
bool SearchDialog::searchRegularExpression() const { return m_regularExpressionBox->isChecked(); }
void SearchDialog::setSearchRegularExpression(bool value) { m_regularExpressionBox->setChecked(value); }

void SearchDialog::done(int r)
{
    // The result must be known to the close query, as it is when a form
    // asks whether it may close.
    setResult(r);
    // An override that sets this to false keeps the dialog open, with the result already stored.
    bool canClose = true;
    closeQuery(this, canClose);
    if (canClose)
        QDialog::done(r);
}

void SearchDialog::closeQuery(QObject * /*sender*/, bool & /*canClose*/)
{
    // After Cancel the list stays as it was, even if the text was edited.
    if (result() == QDialog::Accepted)
        recordComboText(m_searchTextCombo);
}
