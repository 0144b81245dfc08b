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

    QString address() const { return m_address; }
    QString caption() const { return m_caption; }

signals:
    void linkClicked(const QString &address);
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    QString m_caption;
    QString m_address;
    bool m_pressed = false;
    bool m_linkFired = false;
};
