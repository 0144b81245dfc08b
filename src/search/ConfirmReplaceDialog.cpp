/*
 * Builds a fixed-size question box with four answers and places it near the text it asks about. A
 * caller runs prepareShow() and then exec() for each occurrence, and the same object can serve
 * many of them. Buttons, letter keys and reject() all end in done() with one of the mr values,
 * which exec() returns.
 */
#include "search/ConfirmReplaceDialog.h"

#include "desktop/FormFont.h"

#include <QApplication>
#include <QKeyEvent>

#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {
// Rounds a * b / c to the nearest integer, halves away from zero.
int mulDiv(int a, int b, int c)
{
    // The product is formed in 64 bits so that it cannot overflow an int. Division truncates
    // toward zero, hence half the divisor is added or, for a negative product, subtracted first:
    // 400 * 2 / 3 becomes (800 + 1) / 3 = 267.
    const qint64 p = qint64(a) * b;
    const qint64 half = c / 2;
    return int(p >= 0 ? (p + half) / c : (p - half) / c);
}
} // namespace

ConfirmReplaceDialog::ConfirmReplaceDialog(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                         | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("ConfirmReplaceDialog"));
    setWindowTitle(tr("Confirm replace"));
    setFont(formFont(QStringLiteral("MS Sans Serif"), 11));
    setFixedSize(328, 98);
    setSizeGripEnabled(false);

    m_questionLabel = new QLabel(this);
    m_questionLabel->setObjectName(QStringLiteral("lblConfirmation"));
    m_questionLabel->setGeometry(60, 12, 261, 44);
    m_questionLabel->setWordWrap(true);
    m_questionLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_questionLabel->setTextFormat(Qt::PlainText);

    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("icon"));
    m_icon->setGeometry(16, 16, 32, 32);

    // The button field is a reference to the member pointer, so the loop below fills in the
    // members themselves.
    struct ButtonDef {
        QPushButton *&button;
        const char *name;
        const char *caption;
        int left;
        int result;
    };
    const ButtonDef defs[] = {
        {m_yesButton, "btnReplace", QT_TR_NOOP("&Yes"), 8, mrYes},
        {m_noButton, "btnSkip", QT_TR_NOOP("&No"), 87, mrNo},
        {m_cancelButton, "btnCancel", QT_TR_NOOP("Cancel"), 166, mrCancel},
        {m_yesToAllButton, "btnReplaceAll", QT_TR_NOOP("Yes to &all"), 245, mrYesToAll},
    };
    QWidget *previous = nullptr;
    for (const ButtonDef &d : defs) {
        d.button = new QPushButton(tr(d.caption), this);
        d.button->setObjectName(QLatin1String(d.name));
        d.button->setGeometry(d.left, 67, 75, 23);
        // A copy for the lambda, because defs ends with the constructor while the click handler
        // lives on.
        const int result = d.result;
        connect(d.button, &QPushButton::clicked, this, [this, result] { done(result); });
        if (previous)
            setTabOrder(previous, d.button);
        previous = d.button;
    }
    m_yesButton->setDefault(true);
    m_yesButton->setFocus();
    initialize();
}

void ConfirmReplaceDialog::initialize()
{
    const QIcon icon = style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, this);
    m_icon->setPixmap(icon.pixmap(32, 32));
}

void ConfirmReplaceDialog::showEvent(QShowEvent *event)
{
    // The dialog is shown again for every occurrence: each question starts
    // on "Yes", whichever button answered the one before.
    m_yesButton->setDefault(true);
    m_yesButton->setFocus();
    QDialog::showEvent(event);
}

void ConfirmReplaceDialog::keyPressEvent(QKeyEvent *event)
{
    // Alt and the keypad flag are masked out, so Alt+Y counts as Y. With Shift or Ctrl held the
    // letter goes on to QDialog.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::AltModifier | Qt::KeypadModifier);
    if (mods == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_Y: done(mrYes); return;
        case Qt::Key_N: done(mrNo); return;
        case Qt::Key_A: done(mrYesToAll); return;
        default: break;
        }
    }
    QDialog::keyPressEvent(event);
}

// The inherited reject() would end with Rejected, which is 0; this gives the same result as the
// Cancel button.
void ConfirmReplaceDialog::reject() { done(mrCancel); }

void ConfirmReplaceDialog::prepareShow(QRect editorRect, int x, int lineTop, int lineBottom, const QString &replaceText)
{
    m_questionLabel->setText(tr("Replace this occurence of \"%1\"?").arg(replaceText));

    // The outer size. Before its first showing the dialog's frame is not
    // known yet: the active window's frame stands in for it.
    QRect frame = frameGeometry();
    if (frame == geometry()) {
        if (QWidget *main = QApplication::activeWindow(); main && main != this) {
            // The differences between outer and inner edges are the frame's widths. With 8 pixels
            // at the sides and bottom and 30 on top, the 328 by 98 dialog counts as 344 by 136.
            const QRect outer = main->frameGeometry(), inner = main->geometry();
            frame.adjust(outer.left() - inner.left(), outer.top() - inner.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
        }
    }
    const int width = frame.width();
    const int height = frame.height();
    const int areaLeft = editorRect.left();
    const int areaTop = editorRect.top();
    const int areaRight = areaLeft + editorRect.width();
    const int areaBottom = areaTop + editorRect.height();

    // A page no wider than the dialog gets it centred, overhanging equally on both sides: a page
    // 300 wide at 100 and a dialog of 344 give 100 - 22 = 78.
    int left;
    if (areaRight - areaLeft <= width) {
        left = areaLeft - (width - (areaRight - areaLeft)) / 2;
    } else {
        // Starts at the occurrence and moves left only as far as the page's right edge demands.
        left = x;
        if (left + width > areaRight)
            left = areaRight - width;
    }
    // Below the line while it ends in the upper two thirds of the page, else above it, with a gap
    // of 4. For a page from 100 to 700 the limit is 500: a line at 480 to 496 puts the top at 500,
    // one at 510 to 526 with height 136 puts it at 370.
    const int limit = areaTop + mulDiv(areaBottom - areaTop, 2, 3);
    const int top = lineBottom > limit ? lineTop - height - 4 : lineBottom + 4;
    // move() places the outer frame's corner.
    move(left, top);
}
