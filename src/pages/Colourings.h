#pragma once

#include "pages/HighlighterList.h"
#include "editor/Highlighter.h"

// The three syntax colourings (C/C++, Pascal, SQL) that every page shares,
// and the choice of one for a file by its extension.
class Colourings {
public:
    Colourings();
    Colourings(const Colourings &) = delete; // the list points into this object
    Colourings &operator=(const Colourings &) = delete;

    const Highlighter &cppHighlighter() const { return m_cpp; }
    const Highlighter &pascalHighlighter() const { return m_pascal; }
    const Highlighter &sqlHighlighter() const { return m_sql; }
    // By language name, ignoring letter case.
    const HighlighterList &highlighters() const { return m_list; }

    // The colouring of a file's extension; none for other files and for an
    // empty name.
    const Highlighter *highlighterForFile(const QString &fileName) const;

private:
    const Highlighter m_cpp{Highlighter::Language::Cpp};
    const Highlighter m_pascal{Highlighter::Language::Pascal};
    const Highlighter m_sql{Highlighter::Language::Sql};
    HighlighterList m_list;
};
