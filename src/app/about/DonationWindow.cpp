/*
 * Builds the window that asks for a donation and, on its button, opens a web page through
 * shellOpen. The address is put together at each click from the application version and the
 * current locale. The note line starts empty and is filled from outside through noteLabel(). A
 * click on m_clickArea hides the window without destroying it, while the button leaves it open.
 */
#include "app/about/DonationWindow.h"

#include "app/about/ClickablePicture.h"
#include "app/about/FormLayout.h"
#include "desktop/FormFont.h"
#include "desktop/ShellOpen.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QUrl>
#include <QUrlQuery>

namespace {
// The project's donation page. The host is a reserved example name until the
// project has a page of its own.
const char *const kDonationPage = "https://korvane.example/donate";
} // namespace

DonationWindow::DonationWindow(QWidget *mainWindow)
    : InfoWindow(mainWindow, Qt::WindowFlags(), QStringLiteral("Korvane IDE"), QSize(664, 158),
                 formFont(QStringLiteral("Tahoma"), 11))
{
    setObjectName(QStringLiteral("DonationWindow"));
    const QFont italic16 = formFont(QStringLiteral("Tahoma"), 16, true);
    const QFont italic15 = formFont(QStringLiteral("Tahoma"), 15, true);

    m_frame = makeBevel(this, QStringLiteral("frame"), QRect(8, 8, 641, 129));
    m_askLabel = makeLabel(
        this, QStringLiteral("askLabel"), QRect(19, 24, 604, 19), italic16,
        tr("If you think this little editor is useful to you, then it's a good reason to do a donation."));
    m_purposeLabel = makeLabel(
        this, QStringLiteral("purposeLabel"), QRect(19, 48, 614, 19), italic16,
        tr("Your gratitude and finance help will motivate me to continue this project development."));
    // Empty until AboutWindow::onShow writes the text and calls fitLabel on it.
    m_noteLabel = makeLabel(this, QStringLiteral("noteLabel"), QRect(19, 73, 599, 18), italic15, QString());
    // This text runs on into the button, which reads "donation": the label ends at x 145 and the
    // button starts at 152. Move or translate the two together.
    m_thanksLabel = makeLabel(this, QStringLiteral("thanksLabel"), QRect(19, 99, 127, 18), italic15,
                              tr("Thank you for your"));

    m_clickArea = new ClickablePicture(this);
    m_clickArea->setObjectName(QStringLiteral("clickArea"));
    m_clickArea->setGeometry(8, 8, 649, 145);

    // Created after m_clickArea so that it lies on top; in the other order the click area would
    // take its clicks.
    m_donateButton = new QPushButton(tr("donation"), this);
    m_donateButton->setObjectName(QStringLiteral("donateButton"));
    m_donateButton->setFont(italic15);
    m_donateButton->setGeometry(152, 97, 75, 25);

    connect(m_donateButton, &QPushButton::clicked, this, &DonationWindow::onDonateClicked);
    connect(m_clickArea, &ClickablePicture::clicked, this, &DonationWindow::onClickAreaClicked);
}

// With no application version set and a Polish locale the query is version=1.0&lang=pl_PL. The
// fallback keeps the version item from being sent empty.
QString DonationWindow::donationPageAddress()
{
    QUrl url(QString::fromLatin1(kDonationPage));
    QUrlQuery query;
    const QString version = QCoreApplication::applicationVersion();
    query.addQueryItem(QStringLiteral("version"), version.isEmpty() ? QStringLiteral("1.0") : version);
    query.addQueryItem(QStringLiteral("lang"), QLocale().name());
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

void DonationWindow::onDonateClicked() { shellOpen(donationPageAddress()); }

void DonationWindow::onClickAreaClicked() { hide(); }
