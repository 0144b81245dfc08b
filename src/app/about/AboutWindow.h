#pragma once

#include "app/about/InfoWindow.h"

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
    void setDonationWindow(DonationWindow *donationWindow) { m_donationWindow = donationWindow; }

    // The texts put into the copyright line and the donation window's note
    // line each time the window shows.
    static QString copyrightLine();
    static QString donationNote();

    // The window's controls, as designed (owned by the window).
    QFrame *frame() const { return m_frame; }
    ClickablePicture *icon() const { return m_icon; }
    QLabel *copyrightLabel() const { return m_copyrightLabel; }
    QLabel *versionLabel() const { return m_versionLabel; }
    QLabel *creditLabel() const { return m_creditLabel; }
    QLabel *licencesLabel() const { return m_licencesLabel; }
    ClickablePicture *clickArea() const { return m_clickArea; }
    QPushButton *donationButton() const { return m_donationButton; }
    LinkLabel *freePascalLink() const { return m_freePascalLink; }
    LinkLabel *notepadLink() const { return m_notepadLink; }
    LinkLabel *synEditLink() const { return m_synEditLink; }
    LinkLabel *scintillaLink() const { return m_scintillaLink; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    void onShow();
    void onDonationClicked();
    void onBackgroundClicked();
    void onClickAreaClicked();
    void openSynEditPage(const QString &link);
    void openFreePascalPage(const QString &link);
    void openNotepadPage();
    void openScintillaPage(const QString &link);

    QFrame *m_frame = nullptr;
    ClickablePicture *m_icon = nullptr;
    QLabel *m_copyrightLabel = nullptr;
    QLabel *m_versionLabel = nullptr;
    QLabel *m_creditLabel = nullptr;
    QLabel *m_licencesLabel = nullptr;
    ClickablePicture *m_clickArea = nullptr;
    QPushButton *m_donationButton = nullptr;
    LinkLabel *m_freePascalLink = nullptr;
    LinkLabel *m_notepadLink = nullptr;
    LinkLabel *m_synEditLink = nullptr;
    LinkLabel *m_scintillaLink = nullptr;

    QPointer<DonationWindow> m_donationWindow;
};
