#pragma once

#include "build/ProgramParameters.h"

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

// Program > Parameters...: the command line the program gets and the file
// it reads instead of the keyboard, for Run and Debug. The arguments the
// line splits into are shown as they are typed; a line with an unclosed
// quote or an input file that cannot be read is not taken.
class ParametersDialog : public QDialog {
    Q_OBJECT
public:
    explicit ParametersDialog(const ProgramParameters &parameters, QWidget *parent = nullptr);

    ProgramParameters parameters() const;
    QLineEdit *commandLineEdit() const { return m_commandLine; }
    QLineEdit *inputFileEdit() const { return m_inputFile; }
    QLabel *splitLabel() const { return m_split; }
    QDialogButtonBox *buttons() const { return m_buttons; }

private:
    void review();
    void browse();

    QLineEdit *m_commandLine;
    QLineEdit *m_inputFile;
    QLabel *m_split;
    QDialogButtonBox *m_buttons;
};
