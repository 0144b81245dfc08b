#include "search/ConfirmReplaceDialog.h"

#include "platform/FormFont.h"

#include <QApplication>

#include <QLabel>
#include <QPushButton>
#include <QStyle>

ConfirmReplaceDialog *gConfirmReplaceDialog = nullptr;

namespace {
// Rounds a * b / c to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c)
{
    const qint64 p = qint64(a) * b;
    const qint64 half = c / 2;
    return int(p >= 0 ? (p + half) / c : (p - half) / c);
}
} // namespace

ConfirmReplaceDialog::ConfirmReplaceDialog(QWidget *AOwner)
    : QDialog(AOwner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                          | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("ConfirmReplaceDialog"));
    setWindowTitle(QStringLiteral("Confirm replace"));
    setFont(FormFont(QStringLiteral("MS Sans Serif"), 11));
    setFixedSize(328, 98);
    setSizeGripEnabled(false);

    lblConfirmation = new QLabel(this);
    lblConfirmation->setObjectName(QStringLiteral("lblConfirmation"));
    lblConfirmation->setGeometry(60, 12, 261, 44);
    lblConfirmation->setWordWrap(true);
    lblConfirmation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblConfirmation->setTextFormat(Qt::PlainText);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(16, 16, 32, 32);

    struct ButtonDef {
        QPushButton *&button;
        const char *name;
        const char *caption;
        int left;
        int result;
    };
    const ButtonDef defs[] = {
        {btnReplace, "btnReplace", "&Yes", 8, mrYes},
        {btnSkip, "btnSkip", "&No", 87, mrNo},
        {btnCancel, "btnCancel", "Cancel", 166, mrCancel},
        {btnReplaceAll, "btnReplaceAll", "Yes to &all", 245, mrYesToAll},
    };
    QWidget *previous = nullptr;
    for (const ButtonDef &d : defs) {
        d.button = new QPushButton(QString::fromLatin1(d.caption), this);
        d.button->setObjectName(QLatin1String(d.name));
        d.button->setGeometry(d.left, 67, 75, 23);
        const int result = d.result;
        connect(d.button, &QPushButton::clicked, this, [this, result] { done(result); });
        if (previous)
            setTabOrder(previous, d.button);
        previous = d.button;
    }
    btnReplace->setDefault(true);
    btnReplace->setFocus();
    FormCreate();
}

ConfirmReplaceDialog::~ConfirmReplaceDialog()
{
    FormDestroy();
}

void ConfirmReplaceDialog::FormCreate()
{
    const QIcon icon = style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, this);
    Image1->setPixmap(icon.pixmap(32, 32));
}

void ConfirmReplaceDialog::FormDestroy()
{
    if (gConfirmReplaceDialog == this)
        gConfirmReplaceDialog = nullptr;
}

void ConfirmReplaceDialog::showEvent(QShowEvent *event)
{
    // The dialog is shown again for every occurrence: each question starts
    // on "Yes", whichever button answered the one before.
    btnReplace->setDefault(true);
    btnReplace->setFocus();
    QDialog::showEvent(event);
}

void ConfirmReplaceDialog::reject()
{
    done(mrCancel);
}

void ConfirmReplaceDialog::PrepareShow(QRect AEditorRect, int X, int Y1, int Y2, const QString &AReplaceText)
{
    lblConfirmation->setText(QStringLiteral("Replace this occurence of \"%1\"?").arg(AReplaceText));

    // The outer size. Before its first showing the dialog's frame is not
    // known yet: the active window's frame stands in for it.
    QRect frame = frameGeometry();
    if (frame == geometry()) {
        if (QWidget *main = QApplication::activeWindow(); main && main != this) {
            const QRect outer = main->frameGeometry(), inner = main->geometry();
            frame.adjust(outer.left() - inner.left(), outer.top() - inner.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
        }
    }
    const int W = frame.width();
    const int H = frame.height();
    const int L = AEditorRect.left();
    const int T = AEditorRect.top();
    const int R = L + AEditorRect.width();
    const int B = T + AEditorRect.height();

    int left;
    if (R - L <= W) {
        left = L - (W - (R - L)) / 2;
    } else {
        left = X;
        if (left + W > R)
            left = R - W;
    }
    const int limit = T + MulDiv(B - T, 2, 3);
    const int top = Y2 > limit ? Y1 - H - 4 : Y2 + 4;
    // move() places the outer frame's corner.
    move(left, top);
}
