#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <QStringList>

// The lines of the message window. The compiler's output is appended to
// Lines() directly and announced with LinesChanged(), so a million lines cost
// one string each and no widget item.
class MessageLines : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    QStringList &Lines() { return fLines; }
    int Count() const { return int(fLines.size()); }
    void Add(const QString &line);
    void Clear();
    // Announces what changed in Lines() since it held oldCount entries (its
    // last entry may have been rewritten).
    void LinesChanged(int oldCount);

private:
    QStringList fLines;
    int fShown = 0;
};

// The message window: a plain single-selection list of text lines.
class MessageList : public QListView {
    Q_OBJECT
public:
    explicit MessageList(QWidget *parent = nullptr);
    MessageLines *Items() const { return fItems; }

private:
    MessageLines *fItems;
};
