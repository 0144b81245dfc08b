#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <QStringList>

// The lines of the message window. The compiler's output is appended to
// Lines() directly and announced with notifyLinesChanged(), so a million lines cost
// one string each and no widget item.
class MessageLines : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    QStringList &lines() { return m_lines; }
    int count() const { return int(m_lines.size()); }
    QString lineText(int row) const { return m_lines.at(row); }
    void add(const QString &line);
    void clear();
    // Announces what changed in Lines() since it held oldCount entries (its
    // last entry may have been rewritten).
    void notifyLinesChanged(int oldCount);

private:
    QStringList m_lines;
    int m_shown = 0;
};

// The message window: a plain single-selection list of text lines.
class MessageList : public QListView {
    Q_OBJECT
public:
    explicit MessageList(QWidget *parent = nullptr);
    MessageLines *messageLines() const { return m_items; }

private:
    MessageLines *m_items;
};
