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
    void SetNormalOuterRect(const QRect &outer);
    // The normal outer rectangle, also while the window is maximised,
    // minimised or hidden.
    QRect NormalOuterRect() const;

    // A rectangle that lies wholly outside every screen, moved onto the
    // primary screen's work area; any other comes back unchanged.
    static QRect OntoScreens(const QRect &outer);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QMargins currentMargins() const;
    bool isNormal() const;

    QWidget *fWindow;
    QRect fApplied;          // set by SetNormalOuterRect, until shown normal
    QSize fClientSet;        // client size chosen for fApplied
    QMargins fAssumed;       // frame margins fClientSet was computed with
    bool fSizePending = false;
    bool fSeenNormal = false;
    QMargins fNormalMargins; // last frame margins seen in the normal state
    bool fHaveNormalMargins = false;
};
