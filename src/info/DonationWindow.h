#pragma once

#include "info/InfoWindow.h"

class ClickablePicture;
class QFrame;
class QLabel;
class QPushButton;

// The donation window: asks for a donation and opens the donation page. Shown
// (non-modal) only by the About window's "donation" button, which also sets
// its note line Label8 each time the About window is shown.
//
// mainWindow: the window to centre on and the owner; may be null.
class DonationWindow : public InfoWindow {
    Q_OBJECT
public:
    explicit DonationWindow(QWidget *mainWindow = nullptr);

    // The donation page, built when asked for.
    static QString DonationPageAddress();

    // The window's controls, as designed (owned by the window).
    QFrame *Bevel1;
    QLabel *Label5;
    QLabel *Label6;
    QLabel *Label8;
    QLabel *Label7;
    ClickablePicture *Image3;
    QPushButton *Button2;

private:
    void Button2Click();
    void Image3Click();
};
