#pragma once

#include "process/OutputLines.h"

#include <QAbstractListModel>

// The lines of the message window, held compactly (OutputLines) so that a
// compiler printing millions of lines costs about its output's bytes. The
// console runner appends to lines() directly; notifyLinesChanged() then
// tells the view. Text is decoded only for the rows a view asks for.
//
// A row shows at most kShownCharacters characters: a longer line is cut and
// ends with a mark, as laying out megabytes of one row would stall the
// window. lineText() always gives the whole line.
class MessageLines : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int kShownCharacters = 1000;

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    int count() const { return m_lines.count(); }
    // The full text of a row, never the cut one shown.
    QString lineText(int row) const { return m_lines.text(row); }
    // What the row shows: the text, cut with a mark when it is too long.
    QString shownText(int row) const;
    // The row the view measures for its width: the one with the most bytes.
    int longestRow() const { return m_lines.longestRow(); }

    OutputLines &lines() { return m_lines; }
    const OutputLines &lines() const { return m_lines; }
    void add(const QString &line);
    void clear();
    // Announces what changed in lines() since it held oldCount entries (its
    // last entry may have been rewritten).
    void notifyLinesChanged(int oldCount);

private:
    OutputLines m_lines;
    int m_shown = 0;
};
