#pragma once

#include <QString>

class QComboBox;

// The recent-text list of a search field travels as one text: the entries,
// most recent first, joined by CR LF, at most kHistoryLimit of them.
constexpr int kHistoryLimit = 10;

QString readComboHistory(const QComboBox *combo);
// Replaces the list by the lines of the text; the field's text stays.
void writeComboHistory(QComboBox *combo, const QString &history);
// Records the field's text on top of the list. A non-empty text that the
// list already holds (letter case ignored) moves up, taking the case just
// typed; an empty text is not recorded.
void recordComboText(QComboBox *combo);
