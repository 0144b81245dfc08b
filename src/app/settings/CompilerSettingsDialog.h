#pragma once

#include "build/CompilerSettings.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// Program > Compiler Settings...: the language mode, the run-time checks and
// extra options for every compile, each with a line on what it does.
class CompilerSettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit CompilerSettingsDialog(const CompilerSettings &settings, QWidget *parent = nullptr);

    CompilerSettings settings() const;

    QComboBox *modeBox() const { return m_mode; }
    QCheckBox *rangeBox() const { return m_range; }
    QCheckBox *overflowBox() const { return m_overflow; }
    QCheckBox *stackBox() const { return m_stack; }
    QCheckBox *ioBox() const { return m_io; }
    QLineEdit *extraBox() const { return m_extra; }

private:
    void showModeNote();

    QComboBox *m_mode;
    QLabel *m_modeNote;
    QCheckBox *m_range;
    QCheckBox *m_overflow;
    QCheckBox *m_stack;
    QCheckBox *m_io;
    QLineEdit *m_extra;
};
