#include "pages/messages/MessageModel.h"

#include "build/CompilerMessage.h"
#include "explain/SourceFiles.h"

#include <algorithm>
#include <climits>

int MessageModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_rowCount; }

QVariant MessageModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rowCount)
        return QVariant();
    if (role == Qt::DisplayRole)
        return shownText(index.row());
    return QVariant();
}

QString MessageModel::shownText(int row) const
{
    if (const auto own = m_shownTexts.constFind(row); own != m_shownTexts.cend())
        return *own;
    const QByteArrayView bytes = m_lines.bytes(row);
    // A character takes at most four bytes: a longer line need not be
    // decoded past what can show.
    constexpr qsizetype kDecoded = qsizetype(kShownCharacters) * 4 + 4;
    if (bytes.size() <= kShownCharacters) {
        // A message is shown without the number the compiler puts before
        // its words ("(5000) "); the number explains it (lineText keeps it).
        if (!bytes.contains(QByteArrayView(") ")))
            return OutputLines::decode(bytes);
        return withoutMessageNumber(OutputLines::decode(bytes));
    }
    QString text = OutputLines::decode(bytes.first(std::min(bytes.size(), kDecoded)));
    if (text.size() <= kShownCharacters && bytes.size() <= kDecoded)
        return text;
    qsizetype cut = std::min<qsizetype>(text.size(), kShownCharacters);
    if (cut > 0 && text.at(cut - 1).isHighSurrogate())
        --cut;
    text.truncate(cut);
    text += tr("\u2026 [%n bytes]", "", int(std::min<qsizetype>(bytes.size(), INT_MAX)));
    return text;
}

void MessageModel::add(const QString &line)
{
    const int row = count();
    m_lines.append(line);
    linesChanged(row, false);
}

void MessageModel::clear()
{
    m_lines.clear();
    linesCleared();
}

void MessageModel::linesCleared() { resetTo(0); }

void MessageModel::setSources(std::shared_ptr<const SourceFiles> sources)
{
    m_sources = std::move(sources);
    m_diagnoses.clear();
    emit sourcesChanged();
}

void MessageModel::setShownText(int row, const QString &text)
{
    if (row < 0 || row >= m_rowCount)
        return;
    m_shownTexts.insert(row, text);
    emit dataChanged(index(row), index(row));
}

void MessageModel::resetTo(int rows)
{
    beginResetModel();
    if (rows == 0) {
        m_sources.reset();
        m_shownTexts.clear();
        m_diagnoses.clear();
    }
    m_rowCount = rows;
    endResetModel();
}

void MessageModel::linesChanged(int firstNewRow, bool lastOldRowRewritten)
{
    // A report that does not follow on from the last one (none should) is
    // taken as a new start rather than shown wrong.
    if (firstNewRow != m_rowCount || firstNewRow > count() || (lastOldRowRewritten && firstNewRow == 0)) {
        resetTo(count());
        return;
    }
    if (lastOldRowRewritten)
        emit dataChanged(index(firstNewRow - 1), index(firstNewRow - 1));
    if (count() > firstNewRow) {
        beginInsertRows(QModelIndex(), firstNewRow, count() - 1);
        m_rowCount = count();
        endInsertRows();
    }
}
