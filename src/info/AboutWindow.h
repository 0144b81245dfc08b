#pragma once

#include "info/InfoWindow.h"

#include <QPointer>

class ClickablePicture;
class LinkLabel;
class QFrame;
class QLabel;
class QPushButton;
class DonationWindow;

// The About window: the copyright line, a credit to the open-source projects
// the program learned from, with links to their pages, and the "donation"
// button. Created hidden, shown non-modally with show(); a click on its
// background hides it again.
//
// mainWindow: the window to centre on and the owner; may be null.
// donationWindow: shown by the "donation" button; its note line is set each
// time this window is shown. Not owned; may be null.
class AboutWindow : public InfoWindow {
    Q_OBJECT
public:
    AboutWindow(QWidget *mainWindow, DonationWindow *donationWindow);
    // The donation window may be created after this one.
    void SetDonationWindow(DonationWindow *donationWindow) { fDonationWindow = donationWindow; }

    // The texts FormShow puts into Label1 and the donation window's Label8.
    static QString CopyrightLine();
    static QString DonationNote();

    // The window's controls, as designed (owned by the window).
    QFrame *Bevel2;
    ClickablePicture *Image1;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLabel *Label4;
    ClickablePicture *Image3;
    QPushButton *Button1;
    LinkLabel *LinkLabel2;
    LinkLabel *LinkLabel3;
    LinkLabel *LinkLabel1;
    LinkLabel *LinkLabel4;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void FormShow();
    void Button1Click();
    void Image2Click();
    void Image3Click();
    void LinkLabel1LinkClick(const QString &link);
    void LinkLabel2LinkClick(const QString &link);
    void LinkLabel3Click();
    void LinkLabel4LinkClick(const QString &link);

    QPointer<DonationWindow> fDonationWindow;
};
