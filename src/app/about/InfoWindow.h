#pragma once

#include <QWidget>

class ClickablePicture;
class QKeyEvent;
class QResizeEvent;
class QShowEvent;

// The common frame of the information windows: a top-level window (a child
// window of the main window when one is given, so it lives as long as that),
// its caption, icon, font and client size, the background picture
// stretched over the whole client area, and placement centred on the main
// window (or on the screen without one) each time it is shown.
class InfoWindow : public QWidget {
    Q_OBJECT
public:
    QWidget *mainWindow() const { return m_mainWindow; }
    // The tooltip of the background picture.
    static QString closeHint();

    // The background picture with its tooltip, filling the client area.
    ClickablePicture *background() const { return m_background; }

protected:
    ClickablePicture *m_background = nullptr;

    InfoWindow(QWidget *mainWindow, Qt::WindowFlags flags, const QString &caption, QSize clientSize, const QFont &font);

    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void centreOnMainWindow();

    QWidget *m_mainWindow;
};
