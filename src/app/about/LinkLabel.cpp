#include "app/about/LinkLabel.h"

#include <QMouseEvent>

LinkLabel::LinkLabel(const QString &caption, const QString &address, QWidget *parent)
    : QLabel(parent), m_caption(caption), m_address(address)
{
    setTextFormat(Qt::RichText);
    setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(address.toHtmlEscaped(), caption.toHtmlEscaped()));
    setToolTip(address);
    // The page is opened by the window's handler (through the shell), not by
    // the label on its own.
    setOpenExternalLinks(false);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QLabel::linkActivated, this, [this](const QString &link) {
        m_linkFired = true;
        emit linkClicked(link);
    });
}

void LinkLabel::mousePressEvent(QMouseEvent *e)
{
    m_pressed = e->button() == Qt::LeftButton;
    QLabel::mousePressEvent(e);
    e->accept();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *e)
{
    m_linkFired = false;
    const bool wasPressed = m_pressed;
    m_pressed = false;
    QLabel::mouseReleaseEvent(e); // emits linkActivated when the link was hit
    e->accept();
    if (wasPressed && !m_linkFired && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit clicked();
}
