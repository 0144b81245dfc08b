#pragma once

#include "app/about/InfoWindow.h"

class ClickablePicture;
class QFrame;
class QLabel;
class QPushButton;

// The donation window: asks for a donation and opens the donation page. Shown
// (non-modal) only by the About window's "donation" button, which also sets
// its note line m_noteLabel each time the About window is shown.
//
// mainWindow: the window to centre on and the owner; may be null.
class DonationWindow : public InfoWindow {
    Q_OBJECT
public:
    explicit DonationWindow(QWidget *mainWindow = nullptr);

    // The donation page, built when asked for.
    static QString donationPageAddress();

    // The window's controls, as designed (owned by the window).
    QFrame *frame() const { return m_frame; }
    QLabel *askLabel() const { return m_askLabel; }
    QLabel *purposeLabel() const { return m_purposeLabel; }
    QLabel *noteLabel() const { return m_noteLabel; }
    QLabel *thanksLabel() const { return m_thanksLabel; }
    ClickablePicture *clickArea() const { return m_clickArea; }
    QPushButton *donateButton() const { return m_donateButton; }

private:
    void onDonateClicked();
    void onClickAreaClicked();

    QFrame *m_frame = nullptr;
    QLabel *m_askLabel = nullptr;
    QLabel *m_purposeLabel = nullptr;
    QLabel *m_noteLabel = nullptr;
    QLabel *m_thanksLabel = nullptr;
    ClickablePicture *m_clickArea = nullptr;
    QPushButton *m_donateButton = nullptr;
};
