/*
 * Turns a snapshot of pointers and their targets into a graph of boxes joined by arrows. A picture
 * is first reduced to a signature, and one that matches what is already drawn leaves the scene
 * alone. Otherwise the scene is emptied and laid out in passes: columns by distance from the
 * variables, then column widths and positions, then the boxes, and last the arrows, which need the
 * final rectangles. Roles stored on the items let a double-click find the expression of the box
 * under it. A resize refits the scale without a new layout.
 */
#include "debugger/ui/MemoryView.h"

#include <QFontMetrics>
#include <QGraphicsPathItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QHash>
#include <QMouseEvent>
#include <QPainterPath>

#include <cmath>

namespace {

constexpr qreal kColumnGap = 70;
constexpr qreal kRowGap = 24;
constexpr qreal kPadding = 6;
constexpr int kFieldWidth = 260; // a field's text is shortened beyond this
const QColor kChanged(255, 236, 150);

// The parent item owns the text and deletes it with itself.
QGraphicsSimpleTextItem *text(const QString &content, QGraphicsItem *parent, const QFont &font)
{
    auto *item = new QGraphicsSimpleTextItem(content, parent);
    item->setFont(font);
    return item;
}

// An arrow from `from` to `to`; one that goes back (a cycle, a shared node
// further left) bends below the boxes.
QGraphicsPathItem *arrow(QPointF from, QPointF to, QGraphicsScene *scene)
{
    QPainterPath path(from);
    // A forward curve leaves and arrives level, because its control points share the middle x:
    // from (100,20) to (170,80) they are (135,20) and (135,80). A backward one from (300,40) to
    // (120,100) is pulled down to y 160, 60 below the lower end.
    if (to.x() > from.x() + 10) {
        const qreal middle = (from.x() + to.x()) / 2;
        path.cubicTo(QPointF(middle, from.y()), QPointF(middle, to.y()), to);
    } else {
        const qreal below = std::max(from.y(), to.y()) + 60;
        path.cubicTo(QPointF(from.x() + 60, below), QPointF(to.x() - 60, below), to);
    }
    auto *item = scene->addPath(path, QPen(QColor(40, 80, 160), 1.5));
    item->setData(MemoryView::kRoleKind, QStringLiteral("arrow"));
    // The head, along the path's last direction (Qt's angles turn counter-clockwise).
    const qreal radians = -path.angleAtPercent(1) * M_PI / 180.0;
    // Despite its name, this unit vector points the way the arrow travels. The angle was negated
    // because scene y grows downward. For an arrow ending at (100,50) and heading right it is
    // (1,0), so the head's corners are (100,50), (91,54) and (91,46).
    const QPointF back(std::cos(radians), std::sin(radians));
    const QPointF side(-back.y(), back.x());
    QPolygonF head;
    head << to << to - back * 9 + side * 4 << to - back * 9 - side * 4;
    auto *tip = new QGraphicsPolygonItem(head, item);
    tip->setBrush(QColor(40, 80, 160));
    tip->setPen(Qt::NoPen);
    return item;
}

} // namespace

MemoryView::MemoryView(QWidget *parent) : QGraphicsView(parent), m_scene(new QGraphicsScene(this))
{
    setObjectName(QStringLiteral("memoryView"));
    setScene(m_scene);
    setRenderHint(QPainter::Antialiasing);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setDragMode(QGraphicsView::ScrollHandDrag);
}

void MemoryView::clear()
{
    // The scene deletes its items here, so no item pointer may be kept across a clear.
    m_scene->clear();
    m_shown.clear();
}

namespace {
// All a picture shows, as one text: a step that changes none of it draws nothing.
QString signatureOf(const MemoryPicture &picture)
{
    QStringList parts{picture.error, QString::number(picture.more)};
    const auto field = [&](const MemoryField &f) {
        parts << f.name << f.value << f.target << (f.nil ? QStringLiteral("nil") : QString());
    };
    for (const MemoryField &root : picture.roots)
        field(root);
    for (const MemoryBox &box : picture.boxes) {
        parts << box.id << box.title << box.expression << (box.changed ? QStringLiteral("changed") : QString());
        for (const MemoryField &f : box.fields)
            field(f);
    }
    // The separator keeps neighbouring texts apart, so that "ab" and "c" do not join to the same
    // signature as "a" and "bc".
    return parts.join(QChar(0x1f));
}
} // namespace

void MemoryView::showPicture(const MemoryPicture &picture)
{
    QString signature = signatureOf(picture);
    if (signature == m_shown && !m_scene->items().isEmpty())
        return;
    m_shown = std::move(signature);
    m_scene->clear();
    const QFont font = this->font();
    QFont bold = font;
    bold.setBold(true);
    const QFontMetrics metrics(font);
    // Row height, the unit of the vertical layout: title, field rows, variable labels and arrow
    // ends are all placed by it.
    const qreal line = metrics.height() + 2;

    if (!picture.error.isEmpty() || (picture.roots.isEmpty() && picture.boxes.isEmpty())) {
        m_scene->addSimpleText(picture.error.isEmpty() ? tr("No pointer variables at this pause.") : picture.error,
                               font);
        return;
    }
    // Columns by distance from the variables: a list runs left to right, a
    // tree opens to the right.
    QHash<QString, int> column;
    // Points into picture.boxes, so it holds only while this call runs and the list stays
    // unchanged.
    QHash<QString, const MemoryBox *> byId;
    for (const MemoryBox &box : picture.boxes)
        byId.insert(box.id, &box);
    // Each variable's structure in turn, breadth first: what a box points to
    // lies a column further right, unless an earlier path placed it already.
    for (const MemoryField &root : picture.roots) {
        if (root.target.isEmpty() || column.contains(root.target) || !byId.contains(root.target))
            continue;
        column.insert(root.target, 1);
        QList<QString> queue{root.target};
        while (!queue.isEmpty()) {
            const QString id = queue.takeFirst();
            for (const MemoryField &field : byId.value(id)->fields) {
                // Setting the column when an id is queued lets each box enter the queue once,
                // which ends the walk on cycles. If A points to B and C, and C points to B, then A
                // gets 1, B and C get 2, and C's link leaves B where it is. Ids without a box are
                // never queued, so the lookup above always finds one.
                if (!field.target.isEmpty() && byId.contains(field.target) && !column.contains(field.target)) {
                    column.insert(field.target, column.value(id) + 1);
                    queue.append(field.target);
                }
            }
        }
    }
    // Boxes that no variable leads to join the first column, so from here on every box has a
    // column of at least 1.
    for (const MemoryBox &box : picture.boxes) {
        if (!column.contains(box.id))
            column.insert(box.id, 1);
    }
    QHash<int, qreal> nextY;
    QHash<int, qreal> widthOf;
    for (const MemoryBox &box : picture.boxes) {
        qreal width = metrics.horizontalAdvance(box.title) + 2 * kPadding;
        // A field's text counts for at most 260, so a field asks for at most 260 + 12 + 24 = 296.
        // The title has no such cap.
        for (const MemoryField &f : box.fields)
            width = std::max(width, std::min<qreal>(metrics.horizontalAdvance(f.name + QStringLiteral(": ") + f.value),
                                                    kFieldWidth)
                                        + 2 * kPadding + 24);
        widthOf[column.value(box.id)] = std::max(widthOf.value(column.value(box.id)), width);
    }
    qreal rootWidth = 0;
    for (const MemoryField &root : picture.roots)
        rootWidth = std::max<qreal>(rootWidth, metrics.horizontalAdvance(root.name) + 30);
    QHash<int, qreal> columnX;
    qreal x = rootWidth + kColumnGap;
    // A QHash iterator yields the value, so this is the highest column number, not the largest id.
    const int columns = column.isEmpty() ? 0 : *std::max_element(column.cbegin(), column.cend());
    // With a rootWidth of 80 and a first column 120 wide, column 1 starts at 150 and column 2 at
    // 340.
    for (int c = 1; c <= columns; ++c) {
        columnX[c] = x;
        x += widthOf.value(c) + kColumnGap;
    }

    // The boxes, and where each field's row and each box's entry lie.
    struct Placed {
        QRectF rect;
        QList<qreal> rowY;
    };
    QHash<QString, Placed> placed;
    for (const MemoryBox &box : picture.boxes) {
        const int c = column.value(box.id);
        const qreal width = widthOf.value(c);
        const qreal height = line * (box.fields.size() + 1) + kPadding;
        // A column not met before reads as 0 in nextY, so its first box starts at the top and
        // later ones stack below. With rows of 18, a box of three fields is 18 * 4 + 6 = 78 high.
        const QRectF rect(columnX.value(c), nextY.value(c), width, height);
        nextY[c] = rect.bottom() + kRowGap;
        // The rectangle holds scene coordinates while the item itself stays at the origin, so
        // children of the frame can be positioned in scene coordinates too.
        auto *frame = m_scene->addRect(rect, QPen(QColor(90, 90, 90)),
                                       box.changed ? QBrush(kChanged) : QBrush(QColor(250, 250, 250)));
        frame->setData(kRoleKind, QStringLiteral("box"));
        frame->setData(kRoleExpression, box.expression);
        frame->setToolTip(box.expression);
        auto *title = text(box.title, frame, bold);
        title->setPos(rect.left() + kPadding, rect.top() + 2);
        m_scene->addLine(rect.left(), rect.top() + line + 2, rect.right(), rect.top() + line + 2,
                         QPen(QColor(180, 180, 180)))
            ->setParentItem(frame);
        Placed p{rect, {}};
        for (int i = 0; i < box.fields.size(); ++i) {
            const MemoryField &f = box.fields.at(i);
            const qreal y = rect.top() + line * (i + 1) + 4;
            const QString row = f.value.isEmpty() ? f.name : f.name + QStringLiteral(": ") + f.value;
            auto *rowText = text(metrics.elidedText(row, Qt::ElideRight, kFieldWidth), frame, font);
            rowText->setPos(rect.left() + kPadding, y);
            if (rowText->text() != row)
                rowText->setToolTip(row);
            // One entry per field, pointer or not, so that the arrow pass can use the field's
            // index.
            p.rowY << y + line / 2;
            if (f.nil) {
                auto *mark = text(QStringLiteral("nil"), frame, font);
                mark->setBrush(QColor(150, 40, 40));
                mark->setPos(rect.right() - metrics.horizontalAdvance(QStringLiteral("nil")) - 4, y);
                mark->setData(kRoleKind, QStringLiteral("nil"));
            }
        }
        placed.insert(box.id, p);
    }
    // The variables that point, on the left, level with what they point to.
    qreal rootY = 0;
    for (const MemoryField &root : picture.roots) {
        // A label sits level with its target unless the previous label reaches that far down. With
        // rows of 18, two variables pointing to a box at the top land at 0 and 42.
        const qreal y = root.target.isEmpty() ? rootY : std::max(rootY, placed.value(root.target).rect.top());
        auto *label = m_scene->addSimpleText(root.name, bold);
        label->setPos(0, y);
        label->setData(kRoleKind, QStringLiteral("root"));
        rootY = y + line + kRowGap;
        const QPointF from(metrics.horizontalAdvance(root.name) + 6, y + line / 2);
        if (root.nil) {
            auto *mark = m_scene->addSimpleText(QStringLiteral("nil"), font);
            mark->setBrush(QColor(150, 40, 40));
            mark->setPos(from + QPointF(4, -line / 2));
            mark->setData(kRoleKind, QStringLiteral("nil"));
        } else if (placed.contains(root.target)) {
            const QRectF target = placed.value(root.target).rect;
            arrow(from, QPointF(target.left(), target.top() + line / 2), m_scene);
        }
    }
    // The pointer fields' arrows.
    for (const MemoryBox &box : picture.boxes) {
        const Placed &p = placed[box.id];
        for (int i = 0; i < box.fields.size(); ++i) {
            const QString &to = box.fields.at(i).target;
            if (to.isEmpty() || !placed.contains(to))
                continue;
            const QRectF target = placed.value(to).rect;
            const QPointF from(p.rect.right() - 4, p.rowY.at(i));
            // A box further right is entered at its title's left edge. One in the same column or
            // further left is entered from beneath, where the backward curve comes up.
            const QPointF into = target.left() > from.x() ? QPointF(target.left(), target.top() + line / 2)
                                                          : QPointF(target.center().x(), target.bottom());
            arrow(from, into, m_scene);
        }
    }
    if (picture.more > 0) {
        auto *more = m_scene->addSimpleText(tr("...more"), font);
        // Placed after the arrows are drawn, since their bends can reach below the lowest box.
        more->setPos(rootWidth + kColumnGap, m_scene->itemsBoundingRect().bottom() + kRowGap);
        more->setData(kRoleKind, QStringLiteral("more"));
    }
    // Set explicitly because a scene's automatic rectangle grows but never shrinks, which would
    // leave a smaller picture with the extent of an earlier one.
    m_scene->setSceneRect(m_scene->itemsBoundingRect().adjusted(-10, -10, 10, 10));
    fitPicture();
}

void MemoryView::fitPicture()
{
    // A picture larger than the view is made smaller, down to half its size
    // (still readable); beyond that it scrolls.
    resetTransform();
    const QRectF picture = m_scene->sceneRect();
    if (picture.isEmpty())
        return;
    // A 900 by 500 picture in a 600 by 400 view gets 0.67, the smaller ratio. One 2000 wide would
    // need 0.3 and stops at 0.5. The 1.0 keeps small pictures from being enlarged.
    const qreal factor = std::min({1.0, viewport()->width() / picture.width(), viewport()->height() / picture.height()});
    if (factor < 1.0)
        scale(std::max(factor, 0.5), std::max(factor, 0.5));
}

void MemoryView::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    fitPicture();
}

void MemoryView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The item hit is often a text or line inside a box, so the search climbs to the frame that
    // carries the role. An arrow or a variable's label has no such ancestor and falls through to
    // the base class.
    for (QGraphicsItem *item = itemAt(event->pos()); item; item = item->parentItem()) {
        if (item->data(kRoleKind).toString() == QLatin1String("box")) {
            emit boxChosen(item->data(kRoleExpression).toString());
            return;
        }
    }
    QGraphicsView::mouseDoubleClickEvent(event);
}
