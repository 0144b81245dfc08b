#pragma once

#include "debugger/DebugData.h"

#include <QGraphicsView>

class QGraphicsScene;
class QGraphicsItem;

// A picture of what a paused program's pointers reach: each record, object
// or pointer's target a box with its fields, each pointer an arrow to the
// box it points to, nil a mark, the variables that point on the left. A box
// is drawn once however many pointers reach it, so shared nodes and cycles
// stay finite; boxes changed by the last step are highlighted. A box
// double-clicked is asked for (its fields are shown in Variables).
class MemoryView : public QGraphicsView {
    Q_OBJECT
public:
    explicit MemoryView(QWidget *parent = nullptr);

    void showPicture(const MemoryPicture &picture);
    void clear();

    // What a scene item is (its data(kRoleKind)): "box", "arrow", "nil",
    // "root", "more"; a box's expression in data(kRoleExpression).
    static constexpr int kRoleKind = 0;
    static constexpr int kRoleExpression = 1;

signals:
    void boxChosen(const QString &expression);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitPicture();

    QGraphicsScene *m_scene;
    QString m_shown; // the picture's signature, drawn
};
