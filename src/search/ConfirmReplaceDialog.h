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

    explicit ConfirmReplaceDialog(QWidget *owner = nullptr);

    // Sets the question and moves the dialog beside the line from lineTop to
    // lineBottom at x,
    // within editorRect; all in screen pixels.
    void prepareShow(QRect editorRect, int x, int lineTop, int lineBottom, const QString &replaceText);

    // Esc and the title bar's close button answer Cancel.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    // Y, N and A answer as the buttons' underlined letters show, with or
    // without Alt.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void initialize();

    QLabel *m_questionLabel;
    QLabel *m_icon;
    QPushButton *m_yesButton;
    QPushButton *m_noButton;
    QPushButton *m_cancelButton;
    QPushButton *m_yesToAllButton;
};
