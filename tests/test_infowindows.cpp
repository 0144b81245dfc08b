// The About, donation and licence windows, driven through their widgets.
#include "TestSupport.h"

#include "platform/ShellOpen.h"
#include "info/ClickablePicture.h"
#include "info/LicenceWindow.h"
#include "info/LinkLabel.h"
#include "info/TransparentRichEdit.h"
#include "info/DonationWindow.h"
#include "info/AboutWindow.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QtTest>

namespace {
struct Opened {
    QString target;
    QString parameters;
};

// Clicks the control that lies on top at pos (client coordinates of window).
QWidget *clickAt(QWidget *window, QPoint pos, bool doubleClick = false)
{
    QWidget *target = window->childAt(pos);
    if (!target)
        target = window;
    const QPoint local = target->mapFrom(window, pos);
    if (doubleClick)
        QTest::mouseDClick(target, Qt::LeftButton, {}, local);
    else
        QTest::mouseClick(target, Qt::LeftButton, {}, local);
    return target;
}

// The window's tab stops in focus-chain order, from its first one.
QList<QWidget *> tabStops(QWidget *window)
{
    QList<QWidget *> stops;
    for (QWidget *w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled())
            stops.append(w);
    return stops;
}

int visibleWindows(const char *className)
{
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->inherits(className))
            ++n;
    return n;
}
} // namespace

class TestInfoWindows : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void aboutWindowAsDesigned();
    void showingAboutTwiceGivesOneWindow();
    void clickOnBackgroundHidesAbout_data();
    void clickOnBackgroundHidesAbout();
    void showingAgainSetsBothCaptionsAgain();
    void donationButtonShowsDonationWindow();
    void linksOpenTheirPagesAndLeaveAboutOpen_data();
    void linksOpenTheirPagesAndLeaveAboutOpen();
    void donationPageOpensFromDonationWindow();
    void windowsWorkWithoutMainWindow();

    void licenceWindowAsDesigned();
    void clickAnywhereHidesLicence_data();
    void clickAnywhereHidesLicence();

    void backgroundPictureDrawnAtTopLeftUnscaled();

private:
    std::unique_ptr<QWidget> fMain;
    DonationWindow *fDonation = nullptr;
    AboutWindow *fAbout = nullptr;
    LicenceWindow *fLicence = nullptr;
    QList<Opened> fOpened;
};

void TestInfoWindows::init()
{
    fMain = std::make_unique<QWidget>();
    fMain->setGeometry(100, 100, 900, 700);
    fMain->show();
    QVERIFY(QTest::qWaitForWindowExposed(fMain.get()));
    // All created hidden; the About window is given the donation window, so
    // that one exists first.
    fLicence = new LicenceWindow(fMain.get());
    fDonation = new DonationWindow(fMain.get());
    fAbout = new AboutWindow(fMain.get(), fDonation);
    fOpened.clear();
    SetShellOpenHook([this](const QString &t, const QString &p) { fOpened.append({t, p}); });
}

void TestInfoWindows::cleanup()
{
    SetShellOpenHook(nullptr);
    fMain.reset(); // owns the information windows
}

void TestInfoWindows::aboutWindowAsDesigned()
{
    QVERIFY(!fAbout->isVisible() && !fDonation->isVisible() && !fLicence->isVisible());
    QCOMPARE(fAbout->windowTitle(), QStringLiteral("Korvane IDE"));
    QCOMPARE(fDonation->windowTitle(), QStringLiteral("Korvane IDE"));
    QCOMPARE(fAbout->size(), QSize(595, 243));
    QCOMPARE(fDonation->size(), QSize(664, 158));
    QVERIFY(fAbout->isWindow() && !fAbout->isModal());
    QCOMPARE(fAbout->Image2->toolTip(), QStringLiteral("Aby zamknąć to okno kliknij na tło"));
    QCOMPARE(fDonation->Image2->toolTip(), QStringLiteral("Aby zamknąć to okno kliknij na tło"));
    QVERIFY(!fAbout->Image2->pixmap().isNull());
    QVERIFY(!fAbout->Image1->pixmap().isNull());
    QVERIFY(fAbout->Image3->pixmap().isNull());
    QCOMPARE(fAbout->Image3->geometry(), QRect(8, 8, 589, 227));
    QCOMPARE(fAbout->Button1->text(), QStringLiteral("donation"));
    QCOMPARE(fDonation->Button2->text(), QStringLiteral("donation"));
    QCOMPARE(fAbout->Label3->font().pixelSize(), 15);
    QCOMPARE(fAbout->Label3->font().family(), QStringLiteral("Tahoma"));
    QVERIFY(fAbout->Label3->text().startsWith(QStringLiteral("The application uses")));
    QCOMPARE(fDonation->Label7->text(), QStringLiteral("Thank you for your"));
    QVERIFY(fDonation->Label5->font().italic());

    // Tab order: SynEdit, Free Pascal, Notepad++, Scintilla, then the button.
    const QList<QWidget *> expected = {fAbout->LinkLabel1, fAbout->LinkLabel2, fAbout->LinkLabel3,
                                       fAbout->LinkLabel4, fAbout->Button1};
    QCOMPARE(tabStops(fAbout), expected);

    // Centred on the main window when shown.
    fAbout->show();
    QVERIFY(QTest::qWaitForWindowExposed(fAbout));
    const QPoint delta = fAbout->frameGeometry().center() - fMain->frameGeometry().center();
    QVERIFY2(delta.manhattanLength() <= 2, qPrintable(QStringLiteral("off by %1,%2").arg(delta.x()).arg(delta.y())));
}

void TestInfoWindows::showingAboutTwiceGivesOneWindow()
{
    fAbout->show();
    fAbout->show();
    QVERIFY(QTest::qWaitForWindowExposed(fAbout));
    QCOMPARE(visibleWindows("TForm1"), 1);
    QCOMPARE(fAbout->Label1->text(), AboutWindow::CopyrightLine());
    QCOMPARE(fDonation->Label8->text(), AboutWindow::DonationNote());
    QVERIFY(!fDonation->isVisible());
}

void TestInfoWindows::clickOnBackgroundHidesAbout_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<QString>("expectedTarget");
    QTest::newRow("background edge") << QPoint(3, 120) << QStringLiteral("Image2");
    QTest::newRow("click area over a label") << QPoint(100, 88) << QStringLiteral("Image3");
    QTest::newRow("click area over the copyright") << QPoint(80, 14) << QStringLiteral("Image3");
    QTest::newRow("click area inside the frame") << QPoint(400, 210) << QStringLiteral("Image3");
}

void TestInfoWindows::clickOnBackgroundHidesAbout()
{
    QFETCH(QPoint, pos);
    QFETCH(QString, expectedTarget);
    fAbout->show();
    QVERIFY(QTest::qWaitForWindowExposed(fAbout));
    QWidget *target = clickAt(fAbout, pos);
    QCOMPARE(target->objectName(), expectedTarget);
    QVERIFY(!fAbout->isVisible());
    QVERIFY(fOpened.isEmpty());
}

void TestInfoWindows::showingAgainSetsBothCaptionsAgain()
{
    fAbout->show();
    clickAt(fAbout, QPoint(300, 50));
    QVERIFY(!fAbout->isVisible());
    fAbout->Label1->setText(QStringLiteral("stale"));
    fDonation->Label8->setText(QStringLiteral("stale"));
    fAbout->show();
    QCOMPARE(fAbout->Label1->text(), AboutWindow::CopyrightLine());
    QCOMPARE(fDonation->Label8->text(), AboutWindow::DonationNote());
    // The whole line is readable: the label is at least as wide as its text.
    QVERIFY(fAbout->Label1->width() >= fAbout->Label1->sizeHint().width());
}

void TestInfoWindows::donationButtonShowsDonationWindow()
{
    fAbout->show();
    QVERIFY(QTest::qWaitForWindowExposed(fAbout));
    QTest::mouseClick(fAbout->Button1, Qt::LeftButton);
    QVERIFY(fDonation->isVisible());
    QVERIFY(!fDonation->isModal());
    QVERIFY(fAbout->isVisible());
    QCOMPARE(fDonation->Label8->text(), AboutWindow::DonationNote());
    QVERIFY(fOpened.isEmpty());

    // Its own click area hides it; the About window stays.
    QVERIFY(QTest::qWaitForWindowExposed(fDonation));
    QCOMPARE(clickAt(fDonation, QPoint(400, 30))->objectName(), QStringLiteral("Image3"));
    QVERIFY(!fDonation->isVisible());
    QVERIFY(fAbout->isVisible());
}

void TestInfoWindows::linksOpenTheirPagesAndLeaveAboutOpen_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opensOnLabelClick");
    QTest::newRow("LinkLabel1 SynEdit") << "LinkLabel1" << "https://github.com/SynEdit/SynEdit" << false;
    QTest::newRow("LinkLabel2 Free Pascal") << "LinkLabel2" << "https://www.freepascal.org/" << false;
    QTest::newRow("LinkLabel3 Notepad++") << "LinkLabel3" << "https://notepad-plus-plus.org/" << true;
    QTest::newRow("LinkLabel4 Scintilla") << "LinkLabel4" << "https://www.scintilla.org/" << false;
}

void TestInfoWindows::linksOpenTheirPagesAndLeaveAboutOpen()
{
    QFETCH(QString, label);
    QFETCH(QString, address);
    QFETCH(bool, opensOnLabelClick);
    fAbout->show();
    QVERIFY(QTest::qWaitForWindowExposed(fAbout));
    auto *link = fAbout->findChild<LinkLabel *>(label);
    QVERIFY(link);

    // On the link text (it starts at the label's left edge): opened once.
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(8, link->height() / 2));
    QCOMPARE(fOpened.size(), 1);
    QCOMPARE(fOpened[0].target, address);
    QVERIFY(fOpened[0].parameters.isEmpty());
    QVERIFY(fAbout->isVisible());

    // Beside the link text, on the label.
    fOpened.clear();
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(link->width() - 4, link->height() / 2));
    QCOMPARE(fOpened.size(), opensOnLabelClick ? 1 : 0);
    if (opensOnLabelClick)
        QCOMPARE(fOpened[0].target, address);
    QVERIFY(fAbout->isVisible());
}

void TestInfoWindows::donationPageOpensFromDonationWindow()
{
    fAbout->show();
    QTest::mouseClick(fAbout->Button1, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(fDonation));
    QTest::mouseClick(fDonation->Button2, Qt::LeftButton);
    QCOMPARE(fOpened.size(), 1);
    const QUrl url(fOpened[0].target);
    QVERIFY(url.isValid());
    QCOMPARE(url.scheme(), QStringLiteral("https"));
    QCOMPARE(fOpened[0].target, DonationWindow::DonationPageAddress());
    QVERIFY(fDonation->isVisible());
}

void TestInfoWindows::windowsWorkWithoutMainWindow()
{
    DonationWindow donation(nullptr);
    AboutWindow about(nullptr, &donation);
    LicenceWindow licence(nullptr);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QCOMPARE(about.Label1->text(), AboutWindow::CopyrightLine());
    QTest::mouseClick(about.Button1, Qt::LeftButton);
    QVERIFY(donation.isVisible());
    licence.show();
    QVERIFY(licence.isVisible());

    AboutWindow alone(nullptr, nullptr); // no donation window: the button does nothing
    alone.show();
    QTest::mouseClick(alone.Button1, Qt::LeftButton);
    QVERIFY(alone.isVisible());
}

void TestInfoWindows::licenceWindowAsDesigned()
{
    TransparentRichEdit *text = fLicence->TransparentRichEdit1;
    const QStringList lines = {
        QString(),
        QStringLiteral(" "),
        QStringLiteral("restriction."),
        QString(),
        QStringLiteral(" "),
        QStringLiteral("\"as is\" and any express or implied warranties, including, but not "),
        QStringLiteral("limited to, the implied warranties of merchantability and fitness for "),
        QStringLiteral("a particular purpose are disclaimed. In no event shall the copyright "),
        QStringLiteral("owner or contributors be liable for any direct, indirect, incidental, "),
        QStringLiteral("special, exemplary, or consequential damages (including, but not "),
        QStringLiteral("limited to, procurement of substitute goods or services; loss of "),
        QStringLiteral("use, data, or profits; or business interruption) however caused and "),
        QStringLiteral("on any theory of liability, whether in contract, strict liability, or tort "),
        QStringLiteral("(including negligence or otherwise) arising in any way out of the "),
        QStringLiteral("use of this software, even if advised of the possibility of such "),
        QStringLiteral("damage."),
    };
    QCOMPARE(text->toPlainText(), lines.join(QLatin1Char('\n')));
    QCOMPARE(text->document()->blockCount(), 16);

    QCOMPARE(fLicence->windowTitle(), QStringLiteral("General Public License"));
    const Qt::WindowFlags flags = fLicence->windowFlags();
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinMaxButtonsHint));
    QCOMPARE(fLicence->size(), QSize(593, 394));
    QCOMPARE(fLicence->Image2->geometry(), QRect(0, 0, 593, 394));
    QCOMPARE(fLicence->Image2->toolTip(), QStringLiteral("Aby zamknąć to okno kliknij na tło"));
    QCOMPARE(text->geometry(), QRect(48, 24, 497, 345));
    QVERIFY(text->isReadOnly());
    QVERIFY(!text->isEnabled());
    QCOMPARE(text->font().pixelSize(), 16);
    QCOMPARE(text->font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(text->palette().color(QPalette::Disabled, QPalette::Text), QColor(0, 0, 128));
    QVERIFY(text->GetBackground().isNull());
}

void TestInfoWindows::clickAnywhereHidesLicence_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<bool>("doubleClick");
    QTest::newRow("click on the text") << QPoint(200, 150) << false;
    QTest::newRow("click on the background") << QPoint(10, 10) << false;
    QTest::newRow("double click on the background") << QPoint(580, 385) << true;
    QTest::newRow("double click on the text") << QPoint(60, 40) << true;
}

void TestInfoWindows::clickAnywhereHidesLicence()
{
    QFETCH(QPoint, pos);
    QFETCH(bool, doubleClick);
    fLicence->show();
    QVERIFY(QTest::qWaitForWindowExposed(fLicence));
    const QRect placed = fLicence->geometry();
    const QString text = fLicence->TransparentRichEdit1->toPlainText();
    clickAt(fLicence, pos, doubleClick);
    QVERIFY(!fLicence->isVisible());

    fLicence->show();
    QVERIFY(fLicence->isVisible());
    QCOMPARE(fLicence->geometry(), placed);
    QCOMPARE(fLicence->TransparentRichEdit1->toPlainText(), text);
}

void TestInfoWindows::backgroundPictureDrawnAtTopLeftUnscaled()
{
    QWidget host;
    host.resize(200, 160);
    QPalette pal = host.palette();
    pal.setColor(QPalette::Window, Qt::red);
    host.setPalette(pal);
    host.setAutoFillBackground(true);
    auto *edit = new TransparentRichEdit(&host);
    edit->setGeometry(20, 30, 150, 100);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(20);
    edit->setFont(font);
    edit->setPlainText(QStringLiteral("MM"));
    QPalette textPal = edit->palette();
    textPal.setColor(QPalette::Text, Qt::black);
    edit->setPalette(textPal);

    // No picture: the host's red shows through the control.
    QCOMPARE(host.grab().toImage().pixelColor(20 + 140, 30 + 90), QColor(Qt::red));

    QPixmap picture(80, 60);
    picture.fill(Qt::green);
    edit->SetBackground(picture);
    QCOMPARE(edit->GetBackground().size(), QSize(80, 60));
    QImage shot = host.grab().toImage();
    QCOMPARE(shot.pixelColor(20, 30), QColor(Qt::green));           // top-left corner
    QCOMPARE(shot.pixelColor(20 + 79, 30 + 59), QColor(Qt::green)); // its own size...
    QCOMPARE(shot.pixelColor(20 + 81, 30 + 61), QColor(Qt::red));   // ...not stretched
    QCOMPARE(shot.pixelColor(20 + 140, 30 + 90), QColor(Qt::red));
    // The text lies over the picture.
    int dark = 0;
    for (int y = 30; y < 60; ++y)
        for (int x = 20; x < 60; ++x)
            if (shot.pixelColor(x, y).lightness() < 60)
                ++dark;
    QVERIFY(dark > 10);

    edit->SetBackground(QPixmap());
    QVERIFY(edit->GetBackground().isNull());
    shot = host.grab().toImage();
    QCOMPARE(shot.pixelColor(20 + 79, 30 + 59), QColor(Qt::red));
}

QTEST_MAIN(TestInfoWindows)
#include "test_infowindows.moc"
