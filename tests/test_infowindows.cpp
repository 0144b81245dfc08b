// The About, donation and licence windows, driven through their widgets.
#include "TestSupport.h"

#include "app/about/AboutWindow.h"
#include "app/about/ClickablePicture.h"
#include "app/about/DonationWindow.h"
#include "app/about/InfoWindow.h"
#include "app/about/LicenceWindow.h"
#include "app/about/LinkLabel.h"
#include "app/about/TransparentRichEdit.h"
#include "desktop/ShellOpen.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QtTest>

namespace {
// One call of the shell-open hook. init() fills it as {t, p}, so the order of the two fields
// matters.
struct Opened {
    QString target;
    QString parameters;
};

// Clicks the control that lies on top at pos (client coordinates of window).
QWidget *clickAt(QWidget *window, QPoint pos, bool doubleClick = false)
{
    // childAt() finds the topmost visible child and passes over children that are transparent for
    // mouse events, so the click lands where a user's would. It gives null where no child lies,
    // and then the window itself is clicked.
    QWidget *target = window->childAt(pos);
    if (!target)
        target = window;
    // QTest expects a position relative to the widget it clicks, not to the window.
    const QPoint local = target->mapFrom(window, pos);
    if (doubleClick)
        QTest::mouseDClick(target, Qt::LeftButton, {}, local);
    else
        QTest::mouseClick(target, Qt::LeftButton, {}, local);
    // Callers read the target's objectName after the click, so a click may hide the widget but
    // must not delete it.
    return target;
}

// The window's tab stops in focus-chain order, from its first one.
QList<QWidget *> tabStops(QWidget *window)
{
    QList<QWidget *> stops;
    // The focus chain is a ring through the window itself, so coming back to the window ends the
    // walk. The ring also holds widgets that Tab does not stop at; the policy test drops those,
    // ClickFocus among them. Visibility is not looked at, so this also works on a window not shown
    // yet.
    for (QWidget *w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled())
            stops.append(w);
    return stops;
}

// A window as shown has the client area it was designed with, and its
// background picture covers all of it.
void checkShownClientArea(InfoWindow *window, QSize client)
{
    // A failed check in here returns from this helper alone: the test is marked as failed, but its
    // caller goes on with its next line.
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->size(), client);
    // geometry() is relative to the parent and rect() starts at 0,0, so equality means the picture
    // sits in the corner and has the window's full size.
    QCOMPARE(window->background()->geometry(), window->rect());
}

// Counts the windows on screen by the class name in their meta-object; objects of derived classes
// count too. Hidden windows are also in topLevelWidgets(), hence the visibility test.
int visibleWindows(const char *className)
{
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->inherits(className))
            ++n;
    return n;
}
} // namespace

// Qt Test runs init() and cleanup() around every test function and every data row, so each starts
// with new, hidden windows and an empty m_opened. A function ending in _data supplies the rows for
// the test of the same name without that ending.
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
    // Parent of the three windows below. Their plain pointers are valid from init() until
    // cleanup() resets this one.
    std::unique_ptr<QWidget> m_main;
    DonationWindow *m_donation = nullptr;
    AboutWindow *m_about = nullptr;
    LicenceWindow *m_licence = nullptr;
    // What the windows asked the shell to open, in order; tests use its size to tell one opening
    // from none or two.
    QList<Opened> m_opened;
};

void TestInfoWindows::init()
{
    m_main = std::make_unique<QWidget>();
    // A fixed place and size, larger than the windows under test; aboutWindowAsDesigned() measures
    // the centring against it.
    m_main->setGeometry(100, 100, 900, 700);
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    // All created hidden; the About window is given the donation window, so
    // that one exists first.
    m_licence = new LicenceWindow(m_main.get());
    m_donation = new DonationWindow(m_main.get());
    m_about = new AboutWindow(m_main.get(), m_donation);
    m_opened.clear();
    // The hook captures this object and appends to m_opened, so it must not stay installed after
    // the test; cleanup() takes it out.
    setShellOpenHook([this](const QString &t, const QString &p) { m_opened.append({t, p}); });
}

void TestInfoWindows::cleanup()
{
    // The hook goes first, so nothing is recorded while the windows are being destroyed.
    setShellOpenHook(nullptr);
    m_main.reset(); // owns the information windows
}

void TestInfoWindows::aboutWindowAsDesigned()
{
    QVERIFY(!m_about->isVisible() && !m_donation->isVisible() && !m_licence->isVisible());
    QCOMPARE(m_about->windowTitle(), QStringLiteral("Korvane IDE"));
    QCOMPARE(m_donation->windowTitle(), QStringLiteral("Korvane IDE"));
    QVERIFY(m_about->isWindow() && !m_about->isModal());
    QCOMPARE(m_about->background()->toolTip(), QStringLiteral("Aby zamknąć to okno kliknij na tło"));
    QCOMPARE(m_donation->background()->toolTip(), QStringLiteral("Aby zamknąć to okno kliknij na tło"));
    QVERIFY(!m_about->background()->pixmap().isNull());
    QVERIFY(!m_about->icon()->pixmap().isNull());
    // The click area has no picture of its own, so it can lie over the labels and take their
    // clicks without covering them with an image.
    QVERIFY(m_about->clickArea()->pixmap().isNull());
    // It spans x 8 to 596 and y 8 to 234. In the client area of 595 by 243 this leaves a strip of
    // bare background at the left, top and bottom, which the "background edge" row clicks at x =
    // 3.
    QCOMPARE(m_about->clickArea()->geometry(), QRect(8, 8, 589, 227));
    QCOMPARE(m_about->donationButton()->text(), QStringLiteral("donation"));
    QCOMPARE(m_donation->donateButton()->text(), QStringLiteral("donation"));
    // pixelSize() is -1 for a font set in points, so this also checks that the size does not
    // depend on the screen's resolution. family() gives the requested name, so the check holds
    // where Tahoma is not installed.
    QCOMPARE(m_about->creditLabel()->font().pixelSize(), 15);
    QCOMPARE(m_about->creditLabel()->font().family(), QStringLiteral("Tahoma"));
    QVERIFY(m_about->creditLabel()->text().startsWith(QStringLiteral("The application uses")));
    QCOMPARE(m_donation->thanksLabel()->text(), QStringLiteral("Thank you for your"));
    QVERIFY(m_donation->askLabel()->font().italic());

    // Tab order: SynEdit, Free Pascal, Notepad++, Scintilla, then the button.
    const QList<QWidget *> expected = {m_about->synEditLink(), m_about->freePascalLink(), m_about->notepadLink(),
                                       m_about->scintillaLink(), m_about->donationButton()};
    // Compares the whole list, so an extra tab stop fails as surely as a wrong order.
    QCOMPARE(tabStops(m_about), expected);

    // Centred on the main window when shown.
    checkShownClientArea(m_about, QSize(595, 243));
    // Centres are whole pixels and window frames differ, so a small difference is allowed: off by
    // 1,1 passes, off by 2,1 does not.
    const QPoint delta = m_about->frameGeometry().center() - m_main->frameGeometry().center();
    QVERIFY2(delta.manhattanLength() <= 2, qPrintable(QStringLiteral("off by %1,%2").arg(delta.x()).arg(delta.y())));
    checkShownClientArea(m_donation, QSize(664, 158));
}

void TestInfoWindows::showingAboutTwiceGivesOneWindow()
{
    m_about->show();
    m_about->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_about));
    // The second show() must neither create another window nor hide the first.
    QCOMPARE(visibleWindows("AboutWindow"), 1);
    QCOMPARE(m_about->copyrightLabel()->text(), AboutWindow::copyrightLine());
    // Showing the About window also writes the note of the donation window, which itself stays
    // hidden.
    QCOMPARE(m_donation->noteLabel()->text(), AboutWindow::donationNote());
    QVERIFY(!m_donation->isVisible());
}

void TestInfoWindows::clickOnBackgroundHidesAbout_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<QString>("expectedTarget");
    // x = 3 is left of the click area, which begins at 8, so the background gets this click.
    QTest::newRow("background edge") << QPoint(3, 120) << QStringLiteral("background");
    // A label lies at this point, but the click area is above it and must be the one hit.
    QTest::newRow("click area over a label") << QPoint(100, 88) << QStringLiteral("clickArea");
    QTest::newRow("click area over the copyright") << QPoint(80, 14) << QStringLiteral("clickArea");
    QTest::newRow("click area inside the frame") << QPoint(400, 210) << QStringLiteral("clickArea");
}

void TestInfoWindows::clickOnBackgroundHidesAbout()
{
    QFETCH(QPoint, pos);
    QFETCH(QString, expectedTarget);
    m_about->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_about));
    QWidget *target = clickAt(m_about, pos);
    QCOMPARE(target->objectName(), expectedTarget);
    QVERIFY(!m_about->isVisible());
    // Closing by a click must not open a link, even where the point lies over a label.
    QVERIFY(m_opened.isEmpty());
}

void TestInfoWindows::showingAgainSetsBothCaptionsAgain()
{
    m_about->show();
    clickAt(m_about, QPoint(300, 50));
    QVERIFY(!m_about->isVisible());
    // Marks both captions, so that the comparisons below pass only if the next show() writes them
    // again.
    m_about->copyrightLabel()->setText(QStringLiteral("stale"));
    m_donation->noteLabel()->setText(QStringLiteral("stale"));
    m_about->show();
    // No events are processed in between, so the captions have to be set within show() itself.
    QCOMPARE(m_about->copyrightLabel()->text(), AboutWindow::copyrightLine());
    QCOMPARE(m_donation->noteLabel()->text(), AboutWindow::donationNote());
    // The whole line is readable: the label is at least as wide as its text.
    QVERIFY(m_about->copyrightLabel()->width() >= m_about->copyrightLabel()->sizeHint().width());
}

void TestInfoWindows::donationButtonShowsDonationWindow()
{
    m_about->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_about));
    QTest::mouseClick(m_about->donationButton(), Qt::LeftButton);
    // Checked without waiting: the button's click has to show the window directly.
    QVERIFY(m_donation->isVisible());
    QVERIFY(!m_donation->isModal());
    QVERIFY(m_about->isVisible());
    QCOMPARE(m_donation->noteLabel()->text(), AboutWindow::donationNote());
    QVERIFY(m_opened.isEmpty());

    // Its own click area hides it; the About window stays.
    QVERIFY(QTest::qWaitForWindowExposed(m_donation));
    QCOMPARE(clickAt(m_donation, QPoint(400, 30))->objectName(), QStringLiteral("clickArea"));
    QVERIFY(!m_donation->isVisible());
    QVERIFY(m_about->isVisible());
}

void TestInfoWindows::linksOpenTheirPagesAndLeaveAboutOpen_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("address");
    // Whether a click on the label beside its link text opens the page too; only the Notepad++ row
    // says so.
    QTest::addColumn<bool>("opensOnLabelClick");
    QTest::newRow("LinkLabel1 SynEdit") << "synEditLink"
                                        << "https://github.com/SynEdit/SynEdit" << false;
    QTest::newRow("LinkLabel2 Free Pascal") << "freePascalLink"
                                            << "https://www.freepascal.org/" << false;
    QTest::newRow("LinkLabel3 Notepad++") << "notepadLink"
                                          << "https://notepad-plus-plus.org/" << true;
    QTest::newRow("LinkLabel4 Scintilla") << "scintillaLink"
                                          << "https://www.scintilla.org/" << false;
}

void TestInfoWindows::linksOpenTheirPagesAndLeaveAboutOpen()
{
    QFETCH(QString, label);
    QFETCH(QString, address);
    QFETCH(bool, opensOnLabelClick);
    m_about->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_about));
    // Looks the label up by object name and type, so renaming the object in the window breaks the
    // data rows.
    auto *link = m_about->findChild<LinkLabel *>(label);
    QVERIFY(link);

    // On the link text (it starts at the label's left edge): opened once.
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(8, link->height() / 2));
    // Exactly one: a label that also reacts to clicks beside its text must not open the page twice
    // when the text itself is clicked.
    QCOMPARE(m_opened.size(), 1);
    QCOMPARE(m_opened[0].target, address);
    QVERIFY(m_opened[0].parameters.isEmpty());
    QVERIFY(m_about->isVisible());

    // Beside the link text, on the label.
    m_opened.clear();
    // Four pixels from the right edge. This counts as beside the text only while the label is
    // wider than its text.
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(link->width() - 4, link->height() / 2));
    QCOMPARE(m_opened.size(), opensOnLabelClick ? 1 : 0);
    if (opensOnLabelClick)
        QCOMPARE(m_opened[0].target, address);
    QVERIFY(m_about->isVisible());
}

void TestInfoWindows::donationPageOpensFromDonationWindow()
{
    m_about->show();
    QTest::mouseClick(m_about->donationButton(), Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(m_donation));
    QTest::mouseClick(m_donation->donateButton(), Qt::LeftButton);
    QCOMPARE(m_opened.size(), 1);
    const QUrl url(m_opened[0].target);
    QVERIFY(url.isValid());
    QCOMPARE(url.scheme(), QStringLiteral("https"));
    // The scheme is checked separately above, because this comparison alone would accept whatever
    // address the window returns.
    QCOMPARE(m_opened[0].target, DonationWindow::donationPageAddress());
    QVERIFY(m_donation->isVisible());
}

void TestInfoWindows::windowsWorkWithoutMainWindow()
{
    // Declared before the About window, which is given its address, and therefore destroyed after
    // it.
    DonationWindow donation(nullptr);
    AboutWindow about(nullptr, &donation);
    LicenceWindow licence(nullptr);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QCOMPARE(about.copyrightLabel()->text(), AboutWindow::copyrightLine());
    QTest::mouseClick(about.donationButton(), Qt::LeftButton);
    QVERIFY(donation.isVisible());
    licence.show();
    QVERIFY(licence.isVisible());

    AboutWindow alone(nullptr, nullptr); // no donation window: the button does nothing
    alone.show();
    QTest::mouseClick(alone.donationButton(), Qt::LeftButton);
    QVERIFY(alone.isVisible());
}

void TestInfoWindows::licenceWindowAsDesigned()
{
    TransparentRichEdit *text = m_licence->textControl();
    // Sixteen lines, compared exactly: the trailing spaces and the lines holding a single space
    // are part of the expected text.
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
    // toPlainText() gives a newline for a soft line break as well as for a paragraph; the block
    // count proves that each line is its own paragraph.
    QCOMPARE(text->document()->blockCount(), 16);

    QCOMPARE(m_licence->windowTitle(), QStringLiteral("General Public License"));
    const Qt::WindowFlags flags = m_licence->windowFlags();
    // The mask separates the window type from the hint bits, which would otherwise make the
    // comparison fail.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
    // With this hint the window gets just the title bar parts asked for: a title, but no close
    // button or system menu. Clicking the window is then what hides it, as
    // clickAnywhereHidesLicence() checks.
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinMaxButtonsHint));
    QCOMPARE(m_licence->background()->toolTip(), QStringLiteral("Aby zamknąć to okno kliknij na tło"));
    QCOMPARE(text->geometry(), QRect(48, 24, 497, 345));
    QVERIFY(text->isReadOnly());
    QVERIFY(!text->isEnabled());
    QCOMPARE(text->font().pixelSize(), 16);
    QCOMPARE(text->font().family(), QStringLiteral("MS Sans Serif"));
    // The control is disabled, so its text is drawn with the Disabled colours; setting the Active
    // group alone would not show.
    QCOMPARE(text->palette().color(QPalette::Disabled, QPalette::Text), QColor(0, 0, 128));
    QVERIFY(text->background().isNull());
    checkShownClientArea(m_licence, QSize(593, 394));
}

void TestInfoWindows::clickAnywhereHidesLicence_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<bool>("doubleClick");
    // The text control covers x 48 to 544 and y 24 to 368. 200,150 and 60,40 lie inside it, 10,10
    // and 580,385 outside but still within the window's 593 by 394.
    QTest::newRow("click on the text") << QPoint(200, 150) << false;
    QTest::newRow("click on the background") << QPoint(10, 10) << false;
    QTest::newRow("double click on the background") << QPoint(580, 385) << true;
    QTest::newRow("double click on the text") << QPoint(60, 40) << true;
}

void TestInfoWindows::clickAnywhereHidesLicence()
{
    QFETCH(QPoint, pos);
    QFETCH(bool, doubleClick);
    m_licence->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_licence));
    // Taken before the click, to show that hiding and showing again neither moves the window nor
    // changes its text.
    const QRect placed = m_licence->geometry();
    const QString text = m_licence->textControl()->toPlainText();
    clickAt(m_licence, pos, doubleClick);
    QVERIFY(!m_licence->isVisible());

    m_licence->show();
    QVERIFY(m_licence->isVisible());
    QCOMPARE(m_licence->geometry(), placed);
    QCOMPARE(m_licence->textControl()->toPlainText(), text);
}

void TestInfoWindows::backgroundPictureDrawnAtTopLeftUnscaled()
{
    QWidget host;
    host.resize(200, 160);
    QPalette pal = host.palette();
    // Red marks every place where the control paints nothing. The host is never shown; grab()
    // renders it all the same.
    pal.setColor(QPalette::Window, Qt::red);
    host.setPalette(pal);
    host.setAutoFillBackground(true);
    auto *edit = new TransparentRichEdit(&host);
    // The control covers x 20 to 169 and y 30 to 129 of the host. The samples below are written as
    // this offset plus a position in the control; 140,90 is near its far corner, clear of the
    // text.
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

    // Smaller than the control on purpose. Drawn unscaled it fills x 20 to 99 and y 30 to 89, so
    // 99,89 is green and 101,91 is red; stretched or tiled, it would make the latter green.
    QPixmap picture(80, 60);
    picture.fill(Qt::green);
    edit->setBackground(picture);
    QCOMPARE(edit->background().size(), QSize(80, 60));
    QImage shot = host.grab().toImage();
    QCOMPARE(shot.pixelColor(20, 30), QColor(Qt::green));           // top-left corner
    QCOMPARE(shot.pixelColor(20 + 79, 30 + 59), QColor(Qt::green)); // its own size...
    QCOMPARE(shot.pixelColor(20 + 81, 30 + 61), QColor(Qt::red));   // ...not stretched
    QCOMPARE(shot.pixelColor(20 + 140, 30 + 90), QColor(Qt::red));
    // The text lies over the picture.
    int dark = 0;
    // Scans 40 by 30 pixels at the control's top left, all within the picture. Pure red and green
    // have a lightness of about 127, so only the black letters fall below 60.
    for (int y = 30; y < 60; ++y)
        for (int x = 20; x < 60; ++x)
            if (shot.pixelColor(x, y).lightness() < 60)
                ++dark;
    QVERIFY(dark > 10);

    // A null pixmap takes the picture away: the corner pixel that was green must show the host's
    // red again.
    edit->setBackground(QPixmap());
    QVERIFY(edit->background().isNull());
    shot = host.grab().toImage();
    QCOMPARE(shot.pixelColor(20 + 79, 30 + 59), QColor(Qt::red));
}

// Supplies main() with a QApplication, which widgets need. The .moc include after it is required
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestInfoWindows)
#include "test_infowindows.moc"
