#pragma once

#include <QList>
#include <QPair>
#include <QString>

class Highlighter;

// A string list with an object per entry: language name -> colouring.
using HighlighterList = QList<QPair<QString, const Highlighter *>>;

// Fills list with the colourings among components (the owner's
// components in their order), visited from the last; a second colouring of
// the same language name is skipped. Sorted by name, ignoring letter case.
void collectHighlighters(const QList<const Highlighter *> *components, HighlighterList *list, bool append);

// The first colouring whose default filter's mask list holds the extension
// (".pas", any letter case) at a mask end; none when no colouring claims it.
const Highlighter *findHighlighterByExtension(const HighlighterList *list, const QString &extension);
