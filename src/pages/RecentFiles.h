#pragma once

#include <QStringList>

// The files closed last, most recent first: at most five, no two whose
// names differ only in the letter case of A to Z.
class RecentFiles {
public:
    static constexpr int kMaxCount = 5;

    // Puts a file at the front (an empty name is ignored).
    void add(const QString &fileName);
    void remove(const QString &fileName);
    int count() const { return int(m_files.size()); }
    // The entry at index (0: the most recent); empty outside the list.
    QString file(int index) const;

private:
    QStringList m_files;
};
