#pragma once

#include <QLabel>

class QMouseEvent;

// A label showing one web link. linkClicked reports a click on the link;
// clicked reports a click on the label outside the link. A click is one or the
// other, never both, so a handler bound to both opens a page once.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    LinkLabel(const QString &caption, const QString &address, QWidget *parent = nullptr);

    QString Address() const { return fAddress; }
    QString Caption() const { return fCaption; }

signals:
    void linkClicked(const QString &address);
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    QString fCaption;
    QString fAddress;
    bool fPressed = false;
    bool fLinkFired = false;
};
