#include "search/ComboHistory.h"

#include <QComboBox>
#include <QRegularExpression>

QString readComboHistory(const QComboBox *combo)
{
    QString text;
    const int n = std::min(combo->count(), kHistoryLimit);
    for (int i = 0; i < n; ++i) {
        if (i > 0)
            text += QStringLiteral("\r\n");
        text += combo->itemText(i);
    }
    return text;
}

void writeComboHistory(QComboBox *combo, const QString &history)
{
    // A string list's text: CR LF, LF or CR each end a line, and a break at
    // the very end opens no further line.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines;
    if (!history.isEmpty()) {
        lines = history.split(lineBreak);
        if (lines.last().isEmpty())
            lines.removeLast();
    }
    // Filling the list of an editable combo box moves its text to the first
    // entry; the field must keep what it shows.
    const QString shown = combo->currentText();
    combo->clear();
    combo->addItems(lines);
    combo->setEditText(shown);
}

void recordComboText(QComboBox *combo)
{
    const QString text = combo->currentText();
    if (text.isEmpty())
        return;
    // MatchFixedString without MatchCaseSensitive: whole text, any case.
    const int found = combo->findText(text, Qt::MatchFixedString);
    if (found >= 0)
        combo->removeItem(found);
    combo->insertItem(0, text);
    combo->setEditText(text);
}
