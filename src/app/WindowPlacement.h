#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>

class QWidget;

// The placement of a top-level window as its outer rectangle (frame
// included), the way the settings file stores it. The frame's size is often
// known only after the window has been shown; a stored outer size is made
// good then. Lives as a child of the window it watches.
class WindowPlacement : public QObject {
    Q_OBJECT
public:
    explicit WindowPlacement(QWidget *window);

    // Places the window's normal (restored) outer rectangle.
    void setNormalOuterRect(const QRect &outer);
    // The normal outer rectangle, also while the window is maximised,
    // minimised or hidden.
    QRect normalOuterRect() const;

    // A stored rectangle made fit to show: on the screen that shows most of
    // it (the primary screen's work area when none shows any), no larger
    // than that screen's work area, its title bar on the screen and at least
    // half of it in each direction. One that fits comes back unchanged.
    static QRect ontoScreens(const QRect &outer);

signals:
    // The shown window moved, was resized or maximised or restored.
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QMargins currentMargins() const;
    bool isNormal() const;

    QWidget *m_window;
    QRect m_applied;   // set by setNormalOuterRect, until shown normal
    QSize m_clientSet; // client size chosen for m_applied
    bool m_sizePending = false;
    bool m_seenNormal = false;
    QMargins m_normalMargins; // last frame margins seen in the normal state
    bool m_haveNormalMargins = false;
};
