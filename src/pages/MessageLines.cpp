#include "pages/MessageLines.h"

#include "process/CompilerMessage.h"

int MessageLines::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_shown; }

QVariant MessageLines::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return QVariant();
    if (role == Qt::DisplayRole)
        return shownText(index.row());
    return QVariant();
}

QString MessageLines::shownText(int row) const
{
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
    text += QStringLiteral("\u2026 [%1 bytes]").arg(bytes.size());
    return text;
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
    if (oldCount > 0 && oldCount <= m_shown)
        emit dataChanged(index(oldCount - 1), index(oldCount - 1));
    if (now > m_shown) {
        beginInsertRows(QModelIndex(), m_shown, now - 1);
        m_shown = now;
        endInsertRows();
    }
}
