#pragma once

#include <QListView>

class MessageModel;

// The message window: a plain single-selection list of text lines, any
// number of them. All rows are one line high, so the view places a row by
// arithmetic instead of laying out every row as QListView does (which costs
// time and memory for each of a million rows on every update); it scrolls a
// row at a time. Copying (Ctrl+C) takes the current row's whole text, also
// when the row shows only its start (without a message's number, as shown).
class MessageList : public QListView {
    Q_OBJECT
public:
    explicit MessageList(QWidget *parent = nullptr);
    // The lines shown: the list's own, or another list's (see showLines()).
    MessageModel *messageLines() const { return m_items; }
    MessageModel *ownLines() const { return m_own; }
    // Shows another list's lines (null: its own again) until they go.
    void showLines(MessageModel *lines);

    QRect visualRect(const QModelIndex &index) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    // The last row wholly in view (a compile's last words), as far as the
    // current row stays in view.
    void showEnd();
    QModelIndex indexAt(const QPoint &point) const override;
    void doItemsLayout() override;
    void reset() override;

signals:
    // showLines() put other lines in view (the selection model is new).
    void linesReplaced();

protected:
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void scrollContentsBy(int dx, int dy) override;

    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QList<int> &roles = QList<int>()) override;
    void rowsInserted(const QModelIndex &parent, int start, int end) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

    int horizontalOffset() const override;
    int verticalOffset() const override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection &selection) const override;
    void updateGeometries() override;
    QSize viewportSizeHint() const override;

private:
    void setLinesModel(MessageModel *lines);
    int rowCount() const;
    int rowHeight() const;
    int topRow() const;
    int visibleRows() const;
    // The row under a viewport y, not clamped to the rows there are.
    int rowAtY(int y) const;
    int rowWidth(int row) const;
    // Grows the scrollable width to the longest line's.
    void measureLongest();
    void widenTo(int width);

    MessageModel *m_own;
    MessageModel *m_items;
    mutable int m_rowHeight = 0; // 0: to be measured from the first row
    int m_contentWidth = 0;
    int m_measuredRow = -1;
    qsizetype m_measuredBytes = -1;
    bool m_widthUpdateQueued = false;
};
