#include "app/about/AboutWindow.h"

#include "app/about/ClickablePicture.h"
#include "app/about/DonationWindow.h"
#include "app/about/FormLayout.h"
#include "app/about/LinkLabel.h"
#include "app/about/Pictures.h"
#include "desktop/FormFont.h"
#include "desktop/ShellOpen.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

namespace {
// Fixed when the program is built, not read from the clock.
const int kCopyrightYear = 2026;

// A link to a credited project's home page, on a sky-blue ground.
LinkLabel *makeLink(QWidget *parent, const QString &name, const QRect &place, const QString &caption,
                    const QString &address)
{
    auto *link = new LinkLabel(caption, address, parent);
    link->setObjectName(name);
    link->setFont(formFont(QStringLiteral("Tahoma"), 16));
    QPalette pal = link->palette();
    pal.setColor(QPalette::Window, QColor(166, 202, 240)); // sky blue
    link->setPalette(pal);
    // A QLabel does not fill its ground by default; without this the Window colour set above would
    // not be painted.
    link->setAutoFillBackground(true);
    link->setGeometry(place);
    return link;
}
} // namespace

AboutWindow::AboutWindow(QWidget *mainWindow, DonationWindow *donationWindow)
    : InfoWindow(mainWindow, Qt::WindowFlags(), QStringLiteral("Korvane IDE"), QSize(595, 243),
                 formFont(QStringLiteral("Tahoma"), 11)),
      m_donationWindow(donationWindow)
{
    setObjectName(QStringLiteral("AboutWindow"));
    const QFont font15 = formFont(QStringLiteral("Tahoma"), 15);

    // Creation order is stacking order: the click area m_clickArea lies over the
    // labels, the button and the links over it.
    m_frame = makeBevel(this, QStringLiteral("frame"), QRect(8, 65, 579, 168));
    m_icon = new ClickablePicture(this);
    m_icon->setObjectName(QStringLiteral("icon"));
    m_icon->setPixmap(smallIconPicture());
    m_icon->setGeometry(8, 8, 41, 42);
    // Made empty; onShow sets the text and refits the label on each show.
    m_copyrightLabel = makeLabel(this, QStringLiteral("copyrightLabel"), QRect(73, 8, 456, 18), font15, QString());
    m_versionLabel = makeLabel(this, QStringLiteral("versionLabel"), QRect(73, 32, 128, 18), font15, QString());
    m_creditLabel =
        makeLabel(this, QStringLiteral("creditLabel"), QRect(17, 80, 532, 18), font15,
                  tr("The application uses some of the solutions inspired by the Free Software released"));
    m_licencesLabel = makeLabel(this, QStringLiteral("licencesLabel"), QRect(17, 104, 407, 18), font15,
                                tr("under the terms of the GNU/GPL/MPL General Public Licenses:"));

    m_clickArea = new ClickablePicture(this);
    m_clickArea->setObjectName(QStringLiteral("clickArea"));
    // Spans x 8 to 596 and y 8 to 234, so it takes the clicks aimed at the icon, the frame and the
    // labels beneath it. Clicks in the margins that remain fall to m_background, and both hide the
    // window.
    m_clickArea->setGeometry(8, 8, 589, 227);

    // Created in tab order, so the first link takes the focus on showing.
    m_synEditLink = makeLink(this, QStringLiteral("synEditLink"), QRect(306, 160, 215, 23), QStringLiteral("SynEdit"),
                             QStringLiteral("https://github.com/SynEdit/SynEdit"));
    m_freePascalLink = makeLink(this, QStringLiteral("freePascalLink"), QRect(57, 128, 190, 23),
                                QStringLiteral("Free Pascal"), QStringLiteral("https://www.freepascal.org/"));
    m_notepadLink = makeLink(this, QStringLiteral("notepadLink"), QRect(57, 160, 206, 23), QStringLiteral("Notepad++"),
                             QStringLiteral("https://notepad-plus-plus.org/"));
    m_scintillaLink = makeLink(this, QStringLiteral("scintillaLink"), QRect(306, 128, 172, 23),
                               QStringLiteral("Scintilla"), QStringLiteral("https://www.scintilla.org/"));
    m_donationButton = new QPushButton(tr("donation"), this);
    m_donationButton->setObjectName(QStringLiteral("donationButton"));
    m_donationButton->setFont(formFont(QStringLiteral("Tahoma"), 15, true));
    m_donationButton->setGeometry(25, 197, 75, 25);

    connect(m_donationButton, &QPushButton::clicked, this, &AboutWindow::onDonationClicked);
    connect(m_background, &ClickablePicture::clicked, this, &AboutWindow::onBackgroundClicked);
    connect(m_clickArea, &ClickablePicture::clicked, this, &AboutWindow::onClickAreaClicked);
    connect(m_synEditLink, &LinkLabel::linkClicked, this, &AboutWindow::openSynEditPage);
    connect(m_freePascalLink, &LinkLabel::linkClicked, this, &AboutWindow::openFreePascalPage);
    // This label has both its signals bound, so a click on the coloured ground beside the link
    // text opens the page too. LinkLabel emits only one of the two for a click, so the page opens
    // once. The other three links react to their text alone.
    connect(m_notepadLink, &LinkLabel::linkClicked, this, [this](const QString &) { openNotepadPage(); });
    connect(m_notepadLink, &LinkLabel::clicked, this, &AboutWindow::openNotepadPage);
    connect(m_scintillaLink, &LinkLabel::linkClicked, this, &AboutWindow::openScintillaPage);
}

QString AboutWindow::copyrightLine()
{
    // The plain %1 form puts the year in without digit grouping: 2026, not 2,026.
    return tr("Copyright (C) %1 the Korvane developers").arg(kCopyrightYear);
}

QString AboutWindow::donationNote()
{
    return tr("Donations are handled by a secure outside payment service.");
}

void AboutWindow::showEvent(QShowEvent *e)
{
    InfoWindow::showEvent(e);
    // A spontaneous show event comes from the window system, for example on restoring a minimised
    // window; the texts are refreshed only when the program itself shows the window.
    if (!e->spontaneous())
        onShow();
}

void AboutWindow::onShow()
{
    m_copyrightLabel->setText(copyrightLine());
    // setText leaves the width of a label outside a layout alone, so the label is widened here if
    // the new text needs it.
    fitLabel(m_copyrightLabel);
    // The note is written even while the donation window is hidden, so it is in place when the
    // button shows that window.
    if (m_donationWindow) {
        m_donationWindow->noteLabel()->setText(donationNote());
        fitLabel(m_donationWindow->noteLabel());
    }
}

void AboutWindow::onDonationClicked()
{
    if (!m_donationWindow)
        return;
    // show() changes nothing if the window is already open, perhaps behind others; the next two
    // calls bring it forward and ask for the focus.
    m_donationWindow->show();
    m_donationWindow->raise();
    m_donationWindow->activateWindow();
}

void AboutWindow::onBackgroundClicked() { hide(); }
void AboutWindow::onClickAreaClicked() { hide(); }
void AboutWindow::openSynEditPage(const QString &link) { shellOpen(link); }
void AboutWindow::openFreePascalPage(const QString &link) { shellOpen(link); }
// Serves both signals of m_notepadLink. clicked carries no address, so it is taken from the label
// in either case.
void AboutWindow::openNotepadPage() { shellOpen(m_notepadLink->address()); }
void AboutWindow::openScintillaPage(const QString &link) { shellOpen(link); }
