/*
 * Builds a form for the compiler options from a CompilerSettings value and turns its widgets back
 * into a new value on request. The constructor copies the given settings into the widgets once;
 * from then on the widgets hold the state, and nothing is written back to the caller's object. One
 * table feeds the mode box, and showModeNote() uses the box's current row to find the note in that
 * same table. OK and Cancel only close the dialog, so the caller has to look at the dialog's
 * result before it takes settings().
 */
#include "app/settings/CompilerSettingsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
// The strings are kept untranslated, since static data can be set up before a translator is
// installed; tr() looks them up when they are shown.
struct ModeChoice {
    CompilerSettings::Mode mode;
    const char *caption;
    const char *note;
};
// The row order is also the item order of the mode box, which showModeNote() relies on. The
// context in QT_TRANSLATE_NOOP has to equal the class name, or tr() in the dialog finds no
// translation.
const ModeChoice kModeChoices[] = {
    {CompilerSettings::Mode::CompilerDefault, QT_TRANSLATE_NOOP("CompilerSettingsDialog", "The compiler's default"),
     QT_TRANSLATE_NOOP("CompilerSettingsDialog", "The compiler's own default mode (fpc, unless its configuration says otherwise).")},
    {CompilerSettings::Mode::Fpc, "fpc", QT_TRANSLATE_NOOP("CompilerSettingsDialog", "Free Pascal's dialect: Integer has 16 bits, no classes or exceptions.")},
    {CompilerSettings::Mode::ObjFpc, "objfpc",
     QT_TRANSLATE_NOOP("CompilerSettingsDialog", "Object Pascal: classes, exceptions (try), Result in functions; Integer has 32 bits.")},
    {CompilerSettings::Mode::Delphi, "delphi", QT_TRANSLATE_NOOP("CompilerSettingsDialog", "Delphi 7 compatibility: classes, exceptions; Integer has 32 bits.")},
    {CompilerSettings::Mode::Tp, "tp", QT_TRANSLATE_NOOP("CompilerSettingsDialog", "Turbo Pascal 7 compatibility, for older textbooks.")},
};

// A check box with its one-line note under it.
QCheckBox *addCheck(QVBoxLayout *layout, const QString &objectName, const QString &caption, const QString &note,
                    bool checked)
{
    // Neither widget needs a parent here: the layout passed in already belongs to the group box,
    // so addWidget() makes the box their owner.
    auto *box = new QCheckBox(caption);
    box->setObjectName(objectName);
    box->setChecked(checked);
    auto *text = new QLabel(note);
    text->setWordWrap(true);
    text->setContentsMargins(24, 0, 0, 4);
    layout->addWidget(box);
    layout->addWidget(text);
    return box;
}
} // namespace

CompilerSettingsDialog::CompilerSettingsDialog(const CompilerSettings &settings, QWidget *parent)
    : QDialog(parent), m_mode(new QComboBox(this)), m_modeNote(new QLabel(this)), m_extra(new QLineEdit(this))
{
    setObjectName(QStringLiteral("CompilerSettingsDialog"));
    setWindowTitle(tr("Compiler Settings"));

    m_mode->setObjectName(QStringLiteral("compilerMode"));
    for (const ModeChoice &choice : kModeChoices) {
        // The mode travels as item data, so settings() can read it without the table. The first
        // item added becomes current by itself; a mode that matches no row therefore leaves the
        // first row chosen.
        m_mode->addItem(tr(choice.caption), int(choice.mode));
        if (choice.mode == settings.mode)
            m_mode->setCurrentIndex(m_mode->count() - 1);
    }
    m_modeNote->setWordWrap(true);
    // Connected only once the items are in, so filling the box calls nothing; the direct call
    // after it shows the first note.
    connect(m_mode, qOverload<int>(&QComboBox::currentIndexChanged), this, &CompilerSettingsDialog::showModeNote);
    showModeNote();

    auto *checks = new QGroupBox(tr("Checks while the program runs"), this);
    auto *checkLayout = new QVBoxLayout(checks);
    m_range = addCheck(checkLayout, QStringLiteral("rangeChecks"), tr("&Range checks (-Cr)"),
                       tr("Stops at an array index or a value outside its type's range."),
                       settings.rangeChecks);
    m_overflow = addCheck(checkLayout, QStringLiteral("overflowChecks"), tr("&Overflow checks (-Co)"),
                          tr("Stops when a calculation's result does not fit in its integer type."),
                          settings.overflowChecks);
    m_stack = addCheck(checkLayout, QStringLiteral("stackChecks"), tr("&Stack checks (-Ct)"),
                       tr("Stops when recursion goes too deep, before the stack overflows."),
                       settings.stackChecks);
    m_io = addCheck(checkLayout, QStringLiteral("ioChecks"), tr("&I/O checks (-Ci)"),
                    tr("Stops at a failed file operation or a ReadLn that gets no number."),
                    settings.ioChecks);

    m_extra->setObjectName(QStringLiteral("extraOptions"));
    m_extra->setText(settings.extraOptions);
    m_extra->setPlaceholderText(tr("for example -Sa -vw"));

    auto *form = new QFormLayout;
    // A row added with a label text makes the label the field's buddy, so its mnemonic moves the
    // focus to the field.
    form->addRow(tr("&Mode:"), m_mode);
    form->addRow(QString(), m_modeNote);
    auto *extraForm = new QFormLayout;
    extraForm->addRow(tr("&Extra options:"), m_extra);
    auto *extraNote = new QLabel(tr("Passed to the compiler as they stand, after the ones above."), this);
    extraNote->setWordWrap(true);
    extraForm->addRow(QString(), extraNote);
    auto *sourceNote =
        new QLabel(tr("A {$mode ...} or {$R-} line in a program still wins over these settings."), this);
    sourceNote->setWordWrap(true);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(checks);
    layout->addLayout(extraForm);
    layout->addWidget(sourceNote);
    layout->addWidget(buttons);
    setMinimumWidth(480);
    m_mode->setFocus();
}

void CompilerSettingsDialog::showModeNote()
{
    const int index = m_mode->currentIndex();
    // The index is -1 when no item is current. Rows 0 to 4 exist; for any other index the note
    // keeps its text.
    if (index >= 0 && index < int(std::size(kModeChoices)))
        m_modeNote->setText(tr(kModeChoices[index].note));
}

CompilerSettings CompilerSettingsDialog::settings() const
{
    CompilerSettings result;
    result.mode = CompilerSettings::Mode(m_mode->currentData().toInt());
    result.rangeChecks = m_range->isChecked();
    result.overflowChecks = m_overflow->isChecked();
    result.stackChecks = m_stack->isChecked();
    result.ioChecks = m_io->isChecked();
    // Only the outer spaces go: "  -Sa -vw " becomes "-Sa -vw".
    result.extraOptions = m_extra->text().trimmed();
    return result;
}
