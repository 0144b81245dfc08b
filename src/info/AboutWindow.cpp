#include "info/AboutWindow.h"

#include "platform/ShellOpen.h"
#include "info/ClickablePicture.h"
#include "platform/FormFont.h"
#include "info/FormLayout.h"
#include "info/LinkLabel.h"
#include "info/Pictures.h"
#include "info/DonationWindow.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

namespace {
const int kCopyrightYear = 2026;

// A link to a credited project's home page, on a sky-blue ground.
LinkLabel *makeLink(QWidget *parent, const QString &name, const QRect &place,
                    const QString &caption, const QString &address)
{
    auto *link = new LinkLabel(caption, address, parent);
    link->setObjectName(name);
    link->setFont(FormFont(QStringLiteral("Tahoma"), 16));
    QPalette pal = link->palette();
    pal.setColor(QPalette::Window, QColor(166, 202, 240)); // sky blue
    link->setPalette(pal);
    // A child label normally leaves its background unpainted, so without this the palette colour
    // set above would not show.
    link->setAutoFillBackground(true);
    link->setGeometry(place);
    return link;
}
} // namespace

AboutWindow::AboutWindow(QWidget *mainWindow, DonationWindow *donationWindow)
    : InfoWindow(mainWindow, Qt::WindowFlags(), QStringLiteral("Korvane IDE"), QSize(595, 243),
                 FormFont(QStringLiteral("Tahoma"), 11)),
      fDonationWindow(donationWindow)
{
    setObjectName(QStringLiteral("Form1"));
    const QFont font15 = FormFont(QStringLiteral("Tahoma"), 15);

    // Creation order is stacking order: the click area Image3 lies over the
    // labels, the button and the links over it.
    Bevel2 = MakeBevel(this, QStringLiteral("Bevel2"), QRect(8, 65, 579, 168));
    // The base constructor has already made Image2, so that background lies below everything
    // created here.
    Image1 = new ClickablePicture(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(SmallIconPicture());
    Image1->setGeometry(8, 8, 41, 42);
    Label1 = MakeLabel(this, QStringLiteral("Label1"), QRect(73, 8, 456, 18), font15, QString());
    Label2 = MakeLabel(this, QStringLiteral("Label2"), QRect(73, 32, 128, 18), font15, QString());
    Label3 = MakeLabel(this, QStringLiteral("Label3"), QRect(17, 80, 532, 18), font15,
                       QStringLiteral("The application uses some of the solutions inspired by the Free Software released"));
    Label4 = MakeLabel(this, QStringLiteral("Label4"), QRect(17, 104, 407, 18), font15,
                       QStringLiteral("under the terms of the GNU/GPL/MPL General Public Licenses:"));

    Image3 = new ClickablePicture(this);
    Image3->setObjectName(QStringLiteral("Image3"));
    // Covers the window except for strips 8 pixels wide at the left, top and bottom (8 + 227 = 235
    // of 243 rows). Clicks there land on Image2, which is why both pictures are connected to a
    // handler that hides the window.
    Image3->setGeometry(8, 8, 589, 227);

    // Created in tab order, so the first link takes the focus on showing.
    LinkLabel1 = makeLink(this, QStringLiteral("LinkLabel1"), QRect(306, 160, 215, 23),
                          QStringLiteral("SynEdit"), QStringLiteral("https://github.com/SynEdit/SynEdit"));
    LinkLabel2 = makeLink(this, QStringLiteral("LinkLabel2"), QRect(57, 128, 190, 23),
                          QStringLiteral("Free Pascal"), QStringLiteral("https://www.freepascal.org/"));
    LinkLabel3 = makeLink(this, QStringLiteral("LinkLabel3"), QRect(57, 160, 206, 23),
                          QStringLiteral("Notepad++"), QStringLiteral("https://notepad-plus-plus.org/"));
    LinkLabel4 = makeLink(this, QStringLiteral("LinkLabel4"), QRect(306, 128, 172, 23),
                          QStringLiteral("Scintilla"), QStringLiteral("https://www.scintilla.org/"));
    Button1 = new QPushButton(QStringLiteral("donation"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setFont(FormFont(QStringLiteral("Tahoma"), 15, true));
    Button1->setGeometry(25, 197, 75, 25);

    connect(Button1, &QPushButton::clicked, this, &AboutWindow::Button1Click);
    connect(Image2, &ClickablePicture::clicked, this, &AboutWindow::Image2Click);
    connect(Image3, &ClickablePicture::clicked, this, &AboutWindow::Image3Click);
    connect(LinkLabel1, &LinkLabel::linkClicked, this, &AboutWindow::LinkLabel1LinkClick);
    connect(LinkLabel2, &LinkLabel::linkClicked, this, &AboutWindow::LinkLabel2LinkClick);
    // LinkLabel3 answers to both of its signals, so a click beside the link text opens the page
    // too; the other three links react only to the link itself. The lambda drops the address,
    // since LinkLabel3Click takes no argument.
    connect(LinkLabel3, &LinkLabel::linkClicked, this, [this](const QString &) { LinkLabel3Click(); });
    connect(LinkLabel3, &LinkLabel::clicked, this, &AboutWindow::LinkLabel3Click);
    connect(LinkLabel4, &LinkLabel::linkClicked, this, &AboutWindow::LinkLabel4LinkClick);
}

QString AboutWindow::CopyrightLine()
{
    return QStringLiteral("Copyright (C) %1 the Korvane developers").arg(kCopyrightYear);
}

QString AboutWindow::DonationNote()
{
    return QStringLiteral("Donations are handled by a secure outside payment service.");
}

void AboutWindow::showEvent(QShowEvent *e)
{
    // The base goes first and centres the window. A spontaneous event, such as restoring a
    // minimized window, comes from the window system and leaves the texts alone.
    InfoWindow::showEvent(e);
    if (!e->spontaneous())
        FormShow();
}

void AboutWindow::FormShow()
{
    Label1->setText(CopyrightLine());
    FitLabel(Label1);
    // The QPointer turns null when the donation window is destroyed, so this test also covers a
    // window that has gone since it was set.
    if (fDonationWindow) {
        fDonationWindow->Label8->setText(DonationNote());
        FitLabel(fDonationWindow->Label8);
    }
}

void AboutWindow::Button1Click()
{
    if (!fDonationWindow)
        return;
    // show() does nothing for a window that is already visible, so raise() and activateWindow()
    // are needed to bring one forward from behind others.
    fDonationWindow->show();
    fDonationWindow->raise();
    fDonationWindow->activateWindow();
}

// Hiding keeps the window and its controls, so a later show() brings it back and runs FormShow
// again.
void AboutWindow::Image2Click() { hide(); }
void AboutWindow::Image3Click() { hide(); }
void AboutWindow::LinkLabel1LinkClick(const QString &link) { ShellOpen(link); }
void AboutWindow::LinkLabel2LinkClick(const QString &link) { ShellOpen(link); }
// Reads the address from the label because the clicked signal carries none.
void AboutWindow::LinkLabel3Click() { ShellOpen(LinkLabel3->Address()); }
void AboutWindow::LinkLabel4LinkClick(const QString &link) { ShellOpen(link); }
