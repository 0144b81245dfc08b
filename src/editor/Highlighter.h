#pragma once

#include <QString>

class QFont;
class QObject;
class QsciLexer;

// One of the three syntax colourings. It is a description (language, colours,
// default filter); each editor builds its own lexer from it, so one colouring
// serves any number of pages.
class Highlighter {
public:
    enum class Language { Cpp, Pascal, Sql };

    explicit Highlighter(Language language);

    Language language() const { return m_language; }
    // The list key, e.g. "ObjectPascal".
    QString languageName() const;
    // Description and masks joined by a bar, e.g. "SQL files (*.sql)|*.sql".
    QString defaultFilter() const;

    // Platform-internal: a fresh lexer carrying this colouring's settings.
    QsciLexer *createLexer(QObject *parent, const QFont &font) const;

private:
    Language m_language;
};
