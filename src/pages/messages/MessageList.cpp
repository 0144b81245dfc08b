/*
 * Places, paints, scrolls and selects list rows by arithmetic: a row's top is its distance from
 * the top row times one shared row height. The vertical scroll bar counts rows and the horizontal
 * one pixels, and the methods that turn points into rows and back rely on these units. The row
 * height is measured when first needed and dropped on layout and reset, while the content width
 * grows until a reset. New rows lead to a measurement, then to new scroll ranges, then to a
 * repaint. The lines come from the list's own model or a borrowed one, and a change of model
 * brings a new selection model.
 */
#include "pages/messages/MessageList.h"

#include "pages/messages/MessageModel.h"
#include "build/CompilerMessage.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

// m_own is declared before m_items, so it is already set when m_items copies it. The model is a
// child of the list and goes with it.
MessageList::MessageList(QWidget *parent) : QListView(parent), m_own(new MessageModel(this)), m_items(m_own)
{
    setModel(m_items);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // This makes the vertical bar's value a row number, which topRow() returns as it is.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}

void MessageList::showLines(MessageModel *lines)
{
    if (!lines)
        lines = m_own;
    if (lines == m_items)
        return;
    // Only borrowed lines carry this connection. Left in place, the end of lines no longer shown
    // would switch the list back to its own.
    if (m_items != m_own)
        disconnect(m_items, &QObject::destroyed, this, nullptr);
    // Set before the view changes its model, so that measuring and the receivers of
    // linesReplaced() find the new lines.
    m_items = lines;
    setLinesModel(lines);
    // Lines of another list go with it: this one shows its own again (after
    // the view let go of them, which it learns first).
    if (lines != m_own)
        connect(lines, &QObject::destroyed, this, [this] {
            // The signal comes from the dying object's QObject part, so the old model is only
            // replaced here, not called.
            m_items = m_own;
            setLinesModel(m_own);
        });
}

void MessageList::setLinesModel(MessageModel *lines)
{
    // The view makes a selection model for each model and leaves the old one.
    QItemSelectionModel *old = selectionModel();
    setModel(lines);
    // Deleted only once setModel() has given the view its new selection model.
    delete old;
    emit linesReplaced();
}

// Counts the rows the model has announced. While a job writes, the store may already hold more,
// and those must not be placed or painted yet.
int MessageList::rowCount() const { return model() ? model()->rowCount(rootIndex()) : 0; }

int MessageList::rowHeight() const
{
    if (m_rowHeight <= 0) {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        const QModelIndex first = model() ? model()->index(0, modelColumn(), rootIndex()) : QModelIndex();
        const int height = first.isValid() ? itemDelegateForIndex(first)->sizeHint(option, first).height() : 0;
        // Without rows nothing is placed; the font's height stands in until one comes.
        if (height > 0)
            m_rowHeight = height;
        else
            return std::max(1, fontMetrics().height());
    }
    return m_rowHeight;
}

int MessageList::topRow() const { return verticalScrollBar()->value(); }

// Counts whole rows: a viewport of 105 pixels with rows of 20 gives 5. The minimum of 1 keeps
// paging and scrolling moving in a viewport lower than one row.
int MessageList::visibleRows() const { return std::max(1, viewport()->height() / rowHeight()); }

// Rounding down matters above the viewport: y -5 with rows of 20 gives the row before topRow(),
// where integer division would give topRow() itself.
int MessageList::rowAtY(int y) const { return topRow() + int(std::floor(double(y) / rowHeight())); }

int MessageList::rowWidth(int row) const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QModelIndex index = model()->index(row, modelColumn(), rootIndex());
    return index.isValid() ? itemDelegateForIndex(index)->sizeHint(option, index).width() : 0;
}

// With row 10 on top and rows of 20 pixels, row 12 starts at y 40 and row 8 at -40. The rectangle
// is at least as wide as the viewport, so a short line is selected across the whole width.
QRect MessageList::visualRect(const QModelIndex &index) const
{
    if (!index.isValid() || index.parent() != rootIndex() || index.column() != modelColumn())
        return QRect();
    const int h = rowHeight();
    // Rows far off screen get far off coordinates, clamped to stay in int.
    const qint64 y = qint64(index.row() - topRow()) * h;
    // The limit is about 537 million, which leaves room to add a height within int. With rows of
    // 20 pixels it takes effect some 26.8 million rows away.
    const int top = int(std::clamp<qint64>(y, -(1 << 29), 1 << 29));
    return QRect(-horizontalOffset(), top, std::max(m_contentWidth, viewport()->width()), h);
}

QModelIndex MessageList::indexAt(const QPoint &point) const
{
    const int row = rowAtY(point.y());
    // A negative y is refused by itself, since rowAtY() would name a row scrolled out above.
    // Points below the last row give no index.
    if (point.y() < 0 || row < 0 || row >= rowCount())
        return QModelIndex();
    return model()->index(row, modelColumn(), rootIndex());
}

void MessageList::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (!index.isValid())
        return;
    // The range must know of the newest rows first, or the scroll bar would hold the new value
    // back at its old maximum.
    updateGeometries();
    const int row = index.row();
    const int visible = visibleRows();
    int top = topRow();
    switch (hint) {
    // With row 10 on top and 5 rows visible, row 14 moves nothing, row 15 makes the top 11, and
    // row 8 makes it 8.
    case EnsureVisible:
        if (row < top)
            top = row;
        else if (row >= top + visible)
            top = row - visible + 1;
        break;
    case PositionAtTop: top = row; break;
    case PositionAtBottom: top = row - visible + 1; break;
    case PositionAtCenter: top = row - visible / 2; break;
    }
    // The top may lie outside the range, as 1 - 5 / 2 = -1 does for row 1 centred among 5; the
    // scroll bar clamps it.
    verticalScrollBar()->setValue(top);
}

void MessageList::showEnd()
{
    updateGeometries();
    int top = std::max(0, rowCount() - visibleRows());
    // With 100 rows and 10 visible the top would be 90; a current row 40 pulls it back to 40 and
    // is then the first row shown.
    if (currentIndex().isValid())
        top = std::min(top, currentIndex().row());
    verticalScrollBar()->setValue(top);
}

void MessageList::doItemsLayout()
{
    // Nothing to lay out: rows sit at row * height. Only what the rows are
    // measured by may have changed (font, style, new rows).
    m_rowHeight = 0;
    measureLongest();
    // Goes past QListView to the base class, whose layout does not walk the rows.
    QAbstractItemView::doItemsLayout();
}

void MessageList::reset()
{
    m_rowHeight = 0;
    m_contentWidth = 0;
    // No row and no size equals -1, so measureLongest() measures again even if the new longest
    // line has the old one's row and length.
    m_measuredRow = -1;
    m_measuredBytes = -1;
    QListView::reset();
    // The scroll range shrinks at once, not at the next layout.
    updateGeometries();
}

bool MessageList::event(QEvent *e)
{
    // Ctrl+C in the list copies its line, before any window shortcut takes it.
    if (e->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent *>(e)->matches(QKeySequence::Copy)) {
        // Once accepted, the key arrives as an ordinary key press, and keyPressEvent() does the
        // copying.
        e->accept();
        return true;
    }
    return QListView::event(e);
}

void MessageList::keyPressEvent(QKeyEvent *e)
{
    // Without a current row the clipboard stays as it was, but the key still counts as handled.
    if (e->matches(QKeySequence::Copy)) {
        const QModelIndex current = currentIndex();
        if (current.isValid() && current.row() < m_items->count())
            QApplication::clipboard()->setText(withoutMessageNumber(m_items->lineText(current.row())));
        e->accept();
        return;
    }
    QListView::keyPressEvent(e);
}

// Visits only the rows that cross the exposed area, so the cost follows the viewport's height and
// not the number of lines.
void MessageList::paintEvent(QPaintEvent *e)
{
    const int count = rowCount();
    if (count == 0)
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    QPainter painter(viewport());
    const QRect area = e->rect();
    const int first = std::max(0, rowAtY(area.top()));
    const int last = std::min(count - 1, rowAtY(area.bottom()));
    const QModelIndex current = currentIndex();
    const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    const QStyle::State state = option.state;
    const bool enabled = state.testFlag(QStyle::State_Enabled);
    const QItemSelectionModel *selections = selectionModel();
    int widest = 0;
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model()->index(row, modelColumn(), rootIndex());
        option.rect = visualRect(index);
        // One option serves all the rows, so its state starts over for each; otherwise a selected
        // row would pass its look on to the next.
        option.state = state;
        if (selections && selections->isSelected(index))
            option.state |= QStyle::State_Selected;
        if (enabled) {
            const bool itemEnabled = model()->flags(index).testFlag(Qt::ItemIsEnabled);
            option.state.setFlag(QStyle::State_Enabled, itemEnabled);
            option.palette.setCurrentColorGroup(itemEnabled ? QPalette::Normal : QPalette::Disabled);
        }
        if (focus && index == current)
            option.state |= QStyle::State_HasFocus;
        QAbstractItemDelegate *delegate = itemDelegateForIndex(index);
        delegate->paint(&painter, option, index);
        widest = std::max(widest, delegate->sizeHint(option, index).width());
    }
    // A row on screen wider than the longest line measured (a proportional
    // font): the scroll range grows to it once this paint is done.
    if (widest > m_contentWidth && !m_widthUpdateQueued) {
        // Widening changes the scroll ranges and asks for a repaint, so it waits until this paint
        // has returned. The flag allows one queued call at a time; a still wider row is met again
        // by the repaint that follows.
        m_widthUpdateQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this, widest] {
                m_widthUpdateQueued = false;
                widenTo(widest);
            },
            Qt::QueuedConnection);
    }
}

void MessageList::resizeEvent(QResizeEvent *e)
{
    // QListView's own handling would lay out all rows again.
    QAbstractItemView::resizeEvent(e);
    // A row chosen while the window had another height (the message window
    // just shown for a compile's first error) stays wholly in view.
    if (e->size().height() < e->oldSize().height() && currentIndex().isValid())
        scrollTo(currentIndex());
}

void MessageList::scrollContentsBy(int dx, int dy)
{
    // dy counts rows (the view scrolls per row), dx pixels.
    viewport()->scroll(dx, dy * rowHeight());
}

// The last line can grow into the longest without a row being added, so the width is checked here
// too.
void MessageList::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles)
{
    measureLongest();
    QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
}

void MessageList::rowsInserted(const QModelIndex &parent, int start, int end)
{
    QAbstractItemView::rowsInserted(parent, start, end);
    if (parent != rootIndex())
        return;
    measureLongest();
    updateGeometries();
    // Rows added further down change nothing on screen. The comparison includes the row after the
    // last whole one, as it may be partly visible.
    if (start <= topRow() + visibleRows())
        viewport()->update();
}

void MessageList::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    QAbstractItemView::selectionChanged(selected, deselected);
}

void MessageList::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QAbstractItemView::currentChanged(current, previous);
}

int MessageList::horizontalOffset() const { return horizontalScrollBar()->value(); }

// In pixels, although the bar counts rows: row 10 on top with rows of 20 gives 200.
int MessageList::verticalOffset() const { return topRow() * rowHeight(); }

QModelIndex MessageList::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers)
{
    const int count = rowCount();
    if (count == 0)
        return QModelIndex();
    const QModelIndex current = currentIndex();
    // The first key without a current row picks the top row in view, whichever key it is.
    if (!current.isValid())
        return model()->index(std::min(topRow(), count - 1), modelColumn(), rootIndex());
    int row = current.row();
    const int page = visibleRows();
    switch (cursorAction) {
    case MoveUp:
    case MovePrevious: --row; break;
    case MoveDown:
    case MoveNext: ++row; break;
    case MovePageUp: row -= page; break;
    case MovePageDown: row += page; break;
    case MoveHome: row = 0; break;
    case MoveEnd: row = count - 1; break;
    // Left and Right scroll sideways and return the same index, so the current row stays.
    case MoveLeft: horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub); return current;
    case MoveRight: horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd); return current;
    }
    // Moves stop at the ends: Page Up from row 3 with 5 rows visible gives -2, which becomes 0.
    return model()->index(std::clamp(row, 0, count - 1), modelColumn(), rootIndex());
}

void MessageList::setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command)
{
    if (!selectionModel())
        return;
    const QRect r = rect.normalized();
    const int count = rowCount();
    const int first = std::max(0, rowAtY(r.top()));
    const int last = std::min(count - 1, rowAtY(r.bottom()));
    QItemSelection selection;
    // An area below the last row, or an empty list, leaves first greater than last. The empty
    // selection is still passed on, so a command that clears does clear.
    if (first <= last) {
        selection.select(model()->index(first, modelColumn(), rootIndex()),
                         model()->index(last, modelColumn(), rootIndex()));
    }
    selectionModel()->select(selection, command);
}

QRegion MessageList::visualRegionForSelection(const QItemSelection &selection) const
{
    QRegion region;
    const QRect shown = viewport()->rect();
    for (const QItemSelectionRange &range : selection) {
        if (range.parent() != rootIndex() || range.left() > modelColumn() || range.right() < modelColumn())
            continue;
        const QRect top = visualRect(model()->index(range.top(), modelColumn(), rootIndex()));
        const QRect bottom = visualRect(model()->index(range.bottom(), modelColumn(), rootIndex()));
        // The rows of a range follow each other, so one rectangle spans them all, however many
        // there are.
        region += QRect(top.topLeft(), bottom.bottomRight()).intersected(shown);
    }
    return region;
}

void MessageList::updateGeometries()
{
    const int count = rowCount();
    const int visible = visibleRows();
    QScrollBar *vertical = verticalScrollBar();
    vertical->setSingleStep(1);
    vertical->setPageStep(visible);
    // The maximum is the top row that brings the last row to the bottom: 100 rows with 10 visible
    // give 0 to 90. When all rows fit it is 0.
    vertical->setRange(0, std::max(0, count - visible));
    QScrollBar *horizontal = horizontalScrollBar();
    horizontal->setSingleStep(std::max(1, fontMetrics().averageCharWidth() * 3));
    horizontal->setPageStep(viewport()->width());
    horizontal->setRange(0, std::max(0, m_contentWidth - viewport()->width()));
    QAbstractItemView::updateGeometries();
}

QSize MessageList::viewportSizeHint() const
{
    const qint64 height = qint64(rowCount()) * rowHeight();
    // The product is taken in 64 bits and cut at about 16.8 million pixels, which rows of 20 reach
    // after some 838,860 lines.
    return QSize(m_contentWidth, int(std::min<qint64>(height, 1 << 24)));
}

void MessageList::measureLongest()
{
    const int row = m_items->longestRow();
    // The store's longest row may not be announced yet; rowsInserted() measures it once it is.
    if (row < 0 || row >= rowCount())
        return;
    const qsizetype bytes = m_items->lines().bytes(row).size();
    // The byte count is compared too, because the last row can grow and keep its number. Otherwise
    // new rows cost no measuring until a longer one comes.
    if (row == m_measuredRow && bytes == m_measuredBytes)
        return;
    m_measuredRow = row;
    m_measuredBytes = bytes;
    widenTo(rowWidth(row));
}

void MessageList::widenTo(int width)
{
    // The width shrinks only in reset(). Returning on an equal width also ends the round of
    // painting, widening and painting again.
    if (width <= m_contentWidth)
        return;
    m_contentWidth = width;
    updateGeometries();
    viewport()->update();
}
