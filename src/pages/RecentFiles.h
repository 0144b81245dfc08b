#pragma once

#include <QObject>
#include <QStringList>

// The files closed last, most recent first: at most five, no two whose
// names differ only in the letter case of A to Z. Says when it changes, so
// that the list is stored soon, not only at the end.
class RecentFiles : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxCount = 5;

    using QObject::QObject;

    // Puts a file at the front (an empty name is ignored).
    void add(const QString &fileName);
    void remove(const QString &fileName);
    int count() const { return int(m_files.size()); }
    // The entry at index (0: the most recent); empty outside the list.
    QString file(int index) const;
    const QStringList &files() const { return m_files; }
    // Takes a whole list (limit and duplicates applied as by add).
    void setFiles(const QStringList &files);

    // The list to store when the stored list is now `stored` (perhaps
    // written by another program meanwhile): the files added here since
    // the last markStored lead, then the stored ones less those removed
    // here, then the rest of this list.
    QStringList mergedWith(const QStringList &stored) const;
    // The list was stored: later changes are counted from here.
    void markStored();

signals:
    void changed();

private:
    QStringList m_files;
    QStringList m_added;   // since markStored, most recent first
    QStringList m_removed; // since markStored
};
