#include "search/SearchDialog.h"

#include "platform/FormFont.h"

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
template <typename W>
W *place(W *w, const char *name, int left, int top, int width, int height)
{
    w->setObjectName(QLatin1String(name));
    w->setGeometry(left, top, width, height);
    return w;
}
} // namespace

QComboBox *SearchDialog::CreateSearchCombo(QWidget *AParent)
{
    auto *combo = new QComboBox(AParent);
    combo->setEditable(true);
    // Enter would otherwise add the text on its own; the close of the dialog
    // records it by its own rule.
    combo->setInsertPolicy(QComboBox::NoInsert);
    // The default completer matches without regard to case and would turn
    // a typed "abc" into a listed "ABC".
    combo->setCompleter(nullptr);
    combo->setDuplicatesEnabled(true);
    return combo;
}

SearchDialog::SearchDialog(QWidget *AOwner)
    : QDialog(AOwner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                          | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TextSearchDialog"));
    setWindowTitle(QStringLiteral("Search Text"));
    setFont(FormFont(QStringLiteral("MS Sans Serif"), 11));
    SetFixedClientSize(332, 180);

    Label1 = place(new QLabel(QStringLiteral("&Search for:"), this), "Label1", 8, 12, 52, 13);
    cbSearchText = place(CreateSearchCombo(this), "cbSearchText", 96, 8, 228, 21);
    Label1->setBuddy(cbSearchText);

    gbSearchOptions = place(new QGroupBox(QStringLiteral("Options"), this), "gbSearchOptions", 8, 40, 154, 127);
    cbSearchCaseSensitive = place(new QCheckBox(QStringLiteral("C&ase sensitivity"), gbSearchOptions),
                                  "cbSearchCaseSensitive", 8, 17, 140, 17);
    cbSearchWholeWords = place(new QCheckBox(QStringLiteral("&Whole words only"), gbSearchOptions),
                               "cbSearchWholeWords", 8, 39, 140, 17);
    cbSearchFromCursor = place(new QCheckBox(QStringLiteral("Search from &caret"), gbSearchOptions),
                               "cbSearchFromCursor", 8, 61, 140, 17);
    cbSearchSelectedOnly = place(new QCheckBox(QStringLiteral("&Selected text only"), gbSearchOptions),
                                 "cbSearchSelectedOnly", 8, 83, 140, 17);
    cbRegularExpression = place(new QCheckBox(QStringLiteral("&Regular expression"), gbSearchOptions),
                                "cbRegularExpression", 8, 104, 140, 17);

    rgSearchDirection = place(new QGroupBox(QStringLiteral("Direction"), this), "rgSearchDirection", 170, 40, 154, 65);
    rbForward = place(new QRadioButton(QStringLiteral("&Forward"), rgSearchDirection), "rbForward", 8, 17, 138, 17);
    rbBackward = place(new QRadioButton(QStringLiteral("&Backward"), rgSearchDirection), "rbBackward", 8, 39, 138, 17);
    fDirectionItems = new QButtonGroup(this);
    fDirectionItems->addButton(rbForward, 0);
    fDirectionItems->addButton(rbBackward, 1);
    rbForward->setChecked(true);

    btnOK = place(new QPushButton(QStringLiteral("OK"), this), "btnOK", 170, 149, 75, 23);
    btnOK->setDefault(true);
    btnCancel = place(new QPushButton(QStringLiteral("Cancel"), this), "btnCancel", 249, 149, 75, 23);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    setTabOrder(cbSearchText, cbSearchCaseSensitive);
    setTabOrder(cbSearchCaseSensitive, cbSearchWholeWords);
    setTabOrder(cbSearchWholeWords, cbSearchFromCursor);
    setTabOrder(cbSearchFromCursor, cbSearchSelectedOnly);
    setTabOrder(cbSearchSelectedOnly, cbRegularExpression);
    setTabOrder(cbRegularExpression, rbForward);
    setTabOrder(rbForward, rbBackward);
    setTabOrder(rbBackward, btnOK);
    setTabOrder(btnOK, btnCancel);
    cbSearchText->setFocus();
}

void SearchDialog::SetFixedClientSize(int AWidth, int AHeight)
{
    setFixedSize(AWidth, AHeight);
    setSizeGripEnabled(false);
}

QString SearchDialog::GetSearchText() const { return cbSearchText->currentText(); }
void SearchDialog::SetSearchText(const QString &Value) { cbSearchText->setEditText(Value); }
QString SearchDialog::GetSearchTextHistory() const { return ReadComboHistory(cbSearchText); }
void SearchDialog::SetSearchTextHistory(const QString &Value) { WriteComboHistory(cbSearchText, Value); }
bool SearchDialog::GetSearchBackwards() const { return fDirectionItems->checkedId() == 1; }
void SearchDialog::SetSearchBackwards(bool Value) { (Value ? rbBackward : rbForward)->setChecked(true); }
bool SearchDialog::GetSearchCaseSensitive() const { return cbSearchCaseSensitive->isChecked(); }
void SearchDialog::SetSearchCaseSensitive(bool Value) { cbSearchCaseSensitive->setChecked(Value); }
bool SearchDialog::GetSearchWholeWords() const { return cbSearchWholeWords->isChecked(); }
void SearchDialog::SetSearchWholeWords(bool Value) { cbSearchWholeWords->setChecked(Value); }
bool SearchDialog::GetSearchFromCursor() const { return cbSearchFromCursor->isChecked(); }
void SearchDialog::SetSearchFromCursor(bool Value) { cbSearchFromCursor->setChecked(Value); }
bool SearchDialog::GetSearchInSelectionOnly() const { return cbSearchSelectedOnly->isChecked(); }
void SearchDialog::SetSearchInSelectionOnly(bool Value) { cbSearchSelectedOnly->setChecked(Value); }
bool SearchDialog::GetSearchRegularExpression() const { return cbRegularExpression->isChecked(); }
void SearchDialog::SetSearchRegularExpression(bool Value) { cbRegularExpression->setChecked(Value); }

void SearchDialog::done(int r)
{
    // The result must be known to the close query, as it is when a form
    // asks whether it may close.
    setResult(r);
    bool canClose = true;
    FormCloseQuery(this, canClose);
    if (canClose)
        QDialog::done(r);
}

void SearchDialog::FormCloseQuery(QObject * /*Sender*/, bool & /*CanClose*/)
{
    if (result() == QDialog::Accepted)
        RecordComboText(cbSearchText);
}
