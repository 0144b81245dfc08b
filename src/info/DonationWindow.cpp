/*
 * Builds the window that asks for a donation and opens the donation page in answer to its button.
 * The page address is put together on each click from a fixed base, the application version and
 * the current locale, then passed to ShellOpen. A click on the Image3 area hides the window.
 */
#include "info/DonationWindow.h"

#include "platform/ShellOpen.h"
#include "info/ClickablePicture.h"
#include "platform/FormFont.h"
#include "info/FormLayout.h"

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
                 FormFont(QStringLiteral("Tahoma"), 11))
{
    setObjectName(QStringLiteral("Form2"));
    const QFont italic16 = FormFont(QStringLiteral("Tahoma"), 16, true);
    const QFont italic15 = FormFont(QStringLiteral("Tahoma"), 15, true);

    Bevel1 = MakeBevel(this, QStringLiteral("Bevel1"), QRect(8, 8, 641, 129));
    Label5 = MakeLabel(this, QStringLiteral("Label5"), QRect(19, 24, 604, 19), italic16,
                       QStringLiteral("If you think this little editor is useful to you, then it's a good reason to do a donation."));
    Label6 = MakeLabel(this, QStringLiteral("Label6"), QRect(19, 48, 614, 19), italic16,
                       QStringLiteral("Your gratitude and finance help will motivate me to continue this project development."));
    // Left empty here; AboutWindow::FormShow writes the note, so this label must exist and stay
    // public.
    Label8 = MakeLabel(this, QStringLiteral("Label8"), QRect(19, 73, 599, 18), italic15, QString());
    Label7 = MakeLabel(this, QStringLiteral("Label7"), QRect(19, 99, 127, 18), italic15,
                       QStringLiteral("Thank you for your"));

    // Made after the labels, so it lies over them and clicks on their text also hide the window.
    // The button is made later still, which keeps it above this area and clickable.
    Image3 = new ClickablePicture(this);
    Image3->setObjectName(QStringLiteral("Image3"));
    Image3->setGeometry(8, 8, 649, 145);

    Button2 = new QPushButton(QStringLiteral("donation"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setFont(italic15);
    Button2->setGeometry(152, 97, 75, 25);

    connect(Button2, &QPushButton::clicked, this, &DonationWindow::Button2Click);
    connect(Image3, &ClickablePicture::clicked, this, &DonationWindow::Image3Click);
}

// With version 2.1 and a Polish locale the query becomes "version=2.1&lang=pl_PL".
QString DonationWindow::DonationPageAddress()
{
    QUrl url(QString::fromLatin1(kDonationPage));
    QUrlQuery query;
    const QString version = QCoreApplication::applicationVersion();
    // An application that has set no version reports an empty one; "1.0" is sent then, so the item
    // is never blank.
    query.addQueryItem(QStringLiteral("version"), version.isEmpty() ? QStringLiteral("1.0") : version);
    query.addQueryItem(QStringLiteral("lang"), QLocale().name());
    url.setQuery(query);
    // Percent-encodes characters that may not stand in a URL, so the result is plain ASCII.
    return url.toString(QUrl::FullyEncoded);
}

void DonationWindow::Button2Click()
{
    ShellOpen(DonationPageAddress());
}

void DonationWindow::Image3Click()
{
    hide();
}
