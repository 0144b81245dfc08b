#pragma once

#include "app/about/InfoWindow.h"

#include <QStringList>

class QMouseEvent;
class TransparentRichEdit;

// The licence window: the licence terms in navy over the background picture,
// in a small tool window that stays on top and has no close button. Created
// hidden, shown non-modally with show(); a click or double click anywhere in
// it (on the background or on the text) hides it again.
//
// mainWindow: the window to centre on and the owner; may be null.
class LicenceWindow : public InfoWindow {
    Q_OBJECT
public:
    explicit LicenceWindow(QWidget *mainWindow = nullptr);

    // The licence text, line by line.
    static QStringList licenceLines();

    // The text control (owned by the window). It takes no input: its mouse
    // input passes on to the window.
    TransparentRichEdit *textControl() const { return m_text; }

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    void onBackgroundClicked();
    void onBackgroundDoubleClicked();
    void onTextClicked();

    TransparentRichEdit *m_text = nullptr;
};
