/*
 * Edits a copy of the program's parameters and shows at once what they amount to. Each change in
 * either field runs review(), which splits the command line, checks the input file, writes the
 * result under the line and switches the OK button. The caller reads the outcome back with
 * parameters().
 */
#include "build/ParametersDialog.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The reasons process/ShellWords gives (it has no Qt), named here so that
// they are translated with the dialog's words.
[[maybe_unused]] constexpr const char *kShellReasons[] = {
    QT_TRANSLATE_NOOP("ParametersDialog", "a ' is not closed"),
    QT_TRANSLATE_NOOP("ParametersDialog", "a \" is not closed"),
};
} // namespace

ParametersDialog::ParametersDialog(const ProgramParameters &parameters, QWidget *parent)
    : QDialog(parent), m_commandLine(new QLineEdit(parameters.commandLine, this)),
      m_inputFile(new QLineEdit(parameters.inputFile, this)), m_split(new QLabel(this)),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setObjectName(QStringLiteral("parametersDialog"));
    setWindowTitle(tr("Parameters"));
    m_commandLine->setObjectName(QStringLiteral("commandLineEdit"));
    m_inputFile->setObjectName(QStringLiteral("inputFileEdit"));
    m_inputFile->setPlaceholderText(tr("none: the program reads the keyboard"));
    m_split->setObjectName(QStringLiteral("splitLabel"));
    m_split->setWordWrap(true);
    // The label repeats what the user types; as rich text, an argument such as <b> would vanish
    // into formatting.
    m_split->setTextFormat(Qt::PlainText);
    auto *browse = new QPushButton(tr("&Browse..."), this);
    auto *inputRow = new QHBoxLayout;
    inputRow->addWidget(m_inputFile, 1);
    inputRow->addWidget(browse);
    auto *form = new QFormLayout;
    form->addRow(tr("&Command line:"), m_commandLine);
    form->addRow(QString(), m_split);
    // A row of a layout gets no buddy from the form: Alt+I needs one.
    auto *inputLabel = new QLabel(tr("&Input from file:"), this);
    inputLabel->setBuddy(m_inputFile);
    form->addRow(inputLabel, inputRow);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(new QLabel(tr("Run and Debug start the program with these until the page closes."), this));
    layout->addWidget(m_buttons);
    resize(520, sizeHint().height());
    connect(m_commandLine, &QLineEdit::textChanged, this, &ParametersDialog::review);
    connect(m_inputFile, &QLineEdit::textChanged, this, &ParametersDialog::review);
    connect(browse, &QPushButton::clicked, this, &ParametersDialog::browse);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The fields got their texts before the signals were connected, so the first check has to be
    // called by hand.
    review();
}

ProgramParameters ParametersDialog::parameters() const
{
    // Blanks around the file name are dropped, so a field of blanks alone means the keyboard; the
    // command line is passed on as typed, its blanks being the splitter's business.
    return {m_commandLine->text(), m_inputFile->text().trimmed()};
}

void ParametersDialog::review()
{
    QStringList words;
    QString error;
    bool usable = parameters().arguments(&words, &error);
    if (!usable) {
        // The reason arrives as plain English at run time; tr() finds its translation because
        // kShellReasons lists the same words in this context.
        m_split->setText(tr("This command line cannot be used: %1.").arg(tr(error.toUtf8().constData())));
    } else if (words.isEmpty()) {
        m_split->setText(tr("The program gets no arguments."));
    } else {
        QStringList shown;
        // The brackets show where each argument begins and ends: a "b c" appears as [a] [b c], two
        // arguments and not three.
        for (const QString &word : std::as_const(words))
            shown << QLatin1Char('[') + word + QLatin1Char(']');
        const QString list = shown.join(QLatin1Char(' '));
        m_split->setText(words.size() == 1 ? tr("The program gets 1 argument: %1").arg(list)
                                           : tr("The program gets %n arguments: %1", "", int(words.size())).arg(list));
    }
    const QString input = parameters().inputFile;
    // Checked only when the line splits, so one problem shows at a time; an empty name is the
    // keyboard and needs no file. The message goes below the arguments, which stay visible.
    if (usable && !input.isEmpty() && !QFileInfo(input).isReadable()) {
        m_split->setText(m_split->text() + QLatin1Char('\n') + tr("The input file %1 cannot be read.").arg(input));
        usable = false;
    }
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(usable);
}

void ParametersDialog::browse()
{
    const QString file =
        QFileDialog::getOpenFileName(this, tr("Input for the program"), m_inputFile->text());
    // Empty when the file dialog was cancelled; the old name then stays. Setting a new one fires
    // textChanged, and so review() runs without a call here.
    if (!file.isEmpty())
        m_inputFile->setText(file);
}
