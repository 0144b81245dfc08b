#pragma once

#include "editor/Highlighter.h"

// The three syntax colourings (C/C++, Pascal, SQL) that every page shares,
// and the choice of one for a file by its extension.
class Colourings {
public:
    const Highlighter &cppHighlighter() const { return m_cpp; }
    const Highlighter &pascalHighlighter() const { return m_pascal; }
    const Highlighter &sqlHighlighter() const { return m_sql; }

    // The colouring whose file masks end in the file's extension (any
    // letter case); none for other files and for an empty name.
    const Highlighter *highlighterForFile(const QString &fileName) const;

private:
    const Highlighter m_cpp{Highlighter::Language::Cpp};
    const Highlighter m_pascal{Highlighter::Language::Pascal};
    const Highlighter m_sql{Highlighter::Language::Sql};
};
