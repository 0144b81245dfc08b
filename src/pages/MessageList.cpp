/*
 * Feeds the message window's list view from a list of lines that can grow before the view knows of
 * it. m_shown is the row count the view has been told, and notifyLinesChanged() brings it up to
 * the real count between Qt's begin and end calls.
 */
#include "pages/MessageList.h"

int MessageLines::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_shown; }

QVariant MessageLines::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_lines.size())
        return QVariant();
    if (role == Qt::DisplayRole)
        return m_lines.at(index.row());
    return QVariant();
}

void MessageLines::add(const QString &line)
{
    const int old = count();
    m_lines.append(line);
    notifyLinesChanged(old);
}

void MessageLines::clear()
{
    beginResetModel();
    m_lines.clear();
    m_shown = 0;
    endResetModel();
}

void MessageLines::notifyLinesChanged(int oldCount)
{
    const int now = count();
    if (now < m_shown) { // shrank: start over
        beginResetModel();
        m_shown = now;
        endResetModel();
        return;
    }
    // With 5 rows shown, oldCount 5 and 8 lines now, row 4 is repainted and rows 5 to 7 are
    // inserted.
    if (oldCount > 0 && oldCount <= m_shown)
        emit dataChanged(index(oldCount - 1), index(oldCount - 1));
    if (now > m_shown) {
        beginInsertRows(QModelIndex(), m_shown, now - 1);
        m_shown = now;
        endInsertRows();
    }
}

MessageList::MessageList(QWidget *parent) : QListView(parent), m_items(new MessageLines(this))
{
    setModel(m_items);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}
