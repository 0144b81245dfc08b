#include "pages/MessageList.h"

int MessageLines::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : fShown;
}

QVariant MessageLines::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= fLines.size())
        return QVariant();
    if (role == Qt::DisplayRole)
        return fLines.at(index.row());
    return QVariant();
}

void MessageLines::Add(const QString &line)
{
    const int old = Count();
    fLines.append(line);
    LinesChanged(old);
}

void MessageLines::Clear()
{
    beginResetModel();
    fLines.clear();
    fShown = 0;
    endResetModel();
}

void MessageLines::LinesChanged(int oldCount)
{
    const int now = Count();
    if (now < fShown) { // shrank: start over
        beginResetModel();
        fShown = now;
        endResetModel();
        return;
    }
    if (oldCount > 0 && oldCount <= fShown)
        emit dataChanged(index(oldCount - 1), index(oldCount - 1));
    if (now > fShown) {
        beginInsertRows(QModelIndex(), fShown, now - 1);
        fShown = now;
        endInsertRows();
    }
}

MessageList::MessageList(QWidget *parent) : QListView(parent), fItems(new MessageLines(this))
{
    setModel(fItems);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}
