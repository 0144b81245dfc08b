#pragma once

#include <QDialog>

class QCheckBox;
class QSpinBox;

// Asks for the indentation of every page: the columns of one step and
// whether a step is made of tab characters.
class IndentationDialog : public QDialog {
    Q_OBJECT
public:
    IndentationDialog(int width, bool usesTabs, QWidget *parent = nullptr);

    int indentWidth() const;
    bool usesTabs() const;

private:
    QSpinBox *m_width;
    QCheckBox *m_tabs;
};
