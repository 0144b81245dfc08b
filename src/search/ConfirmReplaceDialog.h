#pragma once

#include <QDialog>
#include <QRect>

class QLabel;
class QPushButton;

// Asks whether to replace one occurrence. Placed next to the occurrence,
// inside the page where that fits.
class ConfirmReplaceDialog : public QDialog {
    Q_OBJECT
public:
    // Results of the four buttons.
    static constexpr int mrYes = 6;
    static constexpr int mrNo = 7;
    static constexpr int mrCancel = 2;
    static constexpr int mrYesToAll = 10;

    explicit ConfirmReplaceDialog(QWidget *AOwner = nullptr);
    ~ConfirmReplaceDialog() override;

    // Sets the question and moves the dialog beside the line Y1..Y2 at X,
    // within AEditorRect; all in screen pixels.
    void PrepareShow(QRect AEditorRect, int X, int Y1, int Y2, const QString &AReplaceText);

    // Esc and the title bar's close button answer Cancel.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormCreate();
    void FormDestroy();

    QLabel *lblConfirmation;
    QLabel *Image1;
    QPushButton *btnReplace;
    QPushButton *btnSkip;
    QPushButton *btnCancel;
    QPushButton *btnReplaceAll;
};

// The dialog of the replace pass under way; empty outside a pass that has
// asked at least once.
extern ConfirmReplaceDialog *gConfirmReplaceDialog;
