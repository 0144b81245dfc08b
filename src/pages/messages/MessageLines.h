#pragma once

#include "explain/Diagnosis.h"
#include "process/OutputLines.h"

#include <QAbstractListModel>
#include <QHash>

#include <memory>

class SourceFiles;

// The lines of the message window, held compactly (OutputLines) so that a
// compiler printing millions of lines costs about its output's bytes. The
// model owns the store. A job writes into lines() and tells what it changed
// through linesCleared() and linesChanged() (connected to the job's signals
// of those names), and the model tells the views. Text is decoded only for
// the rows a view asks for.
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

    // The store a job writes into.
    OutputLines &lines() { return m_lines; }
    const OutputLines &lines() const { return m_lines; }
    // Appends a row, or empties the store, and tells the views.
    void add(const QString &line);
    void clear();

    // The sources the lines are about, as they were when the compile that
    // wrote them ended (the mistakes behind its messages are found in
    // them); null until then, and again once the lines are cleared.
    void setSources(std::shared_ptr<const SourceFiles> sources);
    const SourceFiles *sources() const { return m_sources.get(); }
    // A row shown with other words than its line's (the name of an illegal
    // character as the source has it, which the compiler writes as a
    // lone byte); the line itself stays as it was. Until the lines are
    // cleared.
    void setShownText(int row, const QString &text);
    // The mistake found behind a row's message, once it has been looked
    // for (null before); until the lines are cleared.
    void setDiagnosis(int row, const Diagnosis &diagnosis) { m_diagnoses.insert(row, diagnosis); }
    const Diagnosis *diagnosis(int row) const
    {
        const auto found = m_diagnoses.constFind(row);
        return found == m_diagnoses.cend() ? nullptr : &*found;
    }

    // What a writer of lines() tells: the store was emptied; the rows from
    // firstNewRow to its end are new, and when lastOldRowRewritten, row
    // firstNewRow - 1 holds new text.
    void linesCleared();
    void linesChanged(int firstNewRow, bool lastOldRowRewritten);

signals:
    // The sources were set: the rows' explanations may tell more now.
    void sourcesChanged();

private:
    void resetTo(int rows);

    // The rows the views were told of: a writer appends to the store a
    // moment before it tells, and a view must not see rows before that.
    int m_rowCount = 0;
    OutputLines m_lines;
    std::shared_ptr<const SourceFiles> m_sources;
    QHash<int, QString> m_shownTexts;
    QHash<int, Diagnosis> m_diagnoses;
};
