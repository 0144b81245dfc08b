/*
 * Builds QScintilla lexers for C++, Pascal and SQL in fixed colours, and gives each language its
 * list key and file filter. The language stored at construction picks the case in each lookup.
 * createLexer() passes on to one builder per language, which makes a new lexer, sets the font and
 * then colours its styles group by group.
 */
#include "editor/Highlighter.h"

#include <QCoreApplication>

#include <Qsci/qscilexercpp.h>
#include <Qsci/qscilexerpascal.h>
#include <Qsci/qscilexersql.h>

namespace {
// The class library's named colours.
const QColor clBlack(0, 0, 0);
const QColor clNavy(0, 0, 128);
const QColor clGreen(0, 128, 0);
const QColor clBlue(0, 0, 255);
const QColor clMaroon(128, 0, 0);
const QColor clRed(255, 0, 0);
const QColor clPurple(128, 0, 128);

// Styles missing from the lists passed here keep the colour that the lexer class gives them by
// default.
void colour(QsciLexer *l, const QColor &c, std::initializer_list<int> styles)
{
    for (int s : styles)
        l->setColor(c, s);
}

QsciLexer *pascalLexer(QObject *parent, const QFont &font)
{
    using L = QsciLexerPascal;
    auto *l = new L(parent);
    // The -1 stands for all styles, so this has to come before the bold font for operators below,
    // which it would otherwise overwrite.
    l->setFont(font, -1);
    colour(l, clGreen, {L::Comment, L::CommentParenthesis, L::CommentLine});
    colour(l, clBlack, {L::Identifier, L::Default});
    colour(l, clMaroon, {L::Number, L::HexNumber, L::SingleQuotedString, L::UnclosedString, L::Character, L::Operator});
    colour(l, clRed, {L::PreProcessor, L::PreProcessorParenthesis});
    colour(l, clBlue, {L::Keyword});
    colour(l, clPurple, {L::Asm});
    QFont bold(font);
    bold.setBold(true);
    l->setFont(bold, L::Operator);
    return l;
}

QsciLexer *cppLexer(QObject *parent, const QFont &font)
{
    using L = QsciLexerCPP;
    auto *l = new L(parent);
    l->setFont(font, -1);
    // Comments inside preprocessor lines have styles of their own; without them in this list they
    // would not match the other comments.
    colour(l, clGreen,
           {L::Comment, L::CommentLine, L::CommentDoc, L::CommentLineDoc, L::CommentDocKeyword,
            L::CommentDocKeywordError, L::PreProcessorComment, L::PreProcessorCommentLineDoc});
    colour(l, clNavy, {L::Identifier});
    colour(l, clBlue,
           {L::Number, L::DoubleQuotedString, L::SingleQuotedString, L::VerbatimString, L::RawString,
            L::TripleQuotedVerbatimString});
    colour(l, clMaroon, {L::PreProcessor});
    // A string without its closing quote stands out in red from the blue of closed ones; the
    // Pascal colouring shows both in maroon.
    colour(l, clRed, {L::UnclosedString});
    return l;
}

QsciLexer *sqlLexer(QObject *parent, const QFont &font)
{
    using L = QsciLexerSQL;
    auto *l = new L(parent);
    l->setFont(font, -1);
    colour(l, clGreen,
           {L::Comment, L::CommentLine, L::CommentDoc, L::CommentLineHash, L::CommentDocKeyword,
            L::CommentDocKeywordError});
    colour(l, clNavy, {L::Identifier, L::QuotedIdentifier});
    colour(l, clBlue, {L::Number, L::DoubleQuotedString, L::SingleQuotedString});
    return l;
}
} // namespace

Highlighter::Highlighter(Language language) : m_language(language) {}

QString Highlighter::languageName() const
{
    switch (m_language) {
    case Language::Cpp: return QStringLiteral("CandCPlusPlus");
    case Language::Pascal: return QStringLiteral("ObjectPascal");
    case Language::Sql: return QStringLiteral("SQL");
    }
    // Reached only if m_language holds a value outside the enum. As the switch has no default
    // label, a compiler can warn about a language added without a case.
    return QString();
}

QString Highlighter::defaultFilter() const
{
    // The kind's name is the reader's; the patterns are the file system's.
    switch (m_language) {
    case Language::Cpp:
        return QCoreApplication::translate("Highlighter", "C++ files")
               + QStringLiteral(" (*.cpp,*.h,*.hpp)|*.cpp;*.h;*.hpp");
    case Language::Pascal:
        return QCoreApplication::translate("Highlighter", "Pascal Files")
               + QStringLiteral(" (*.pp;*.pas;*.dpr;*.inc)|*.pp;*.pas;*.dpr;*.inc");
    case Language::Sql:
        return QCoreApplication::translate("Highlighter", "SQL files") + QStringLiteral(" (*.sql)|*.sql");
    }
    return QString();
}

// Each call makes a new lexer. A parent deletes it together with itself; with a null parent the
// caller has to.
QsciLexer *Highlighter::createLexer(QObject *parent, const QFont &font) const
{
    switch (m_language) {
    case Language::Cpp: return cppLexer(parent, font);
    case Language::Pascal: return pascalLexer(parent, font);
    case Language::Sql: return sqlLexer(parent, font);
    }
    return nullptr;
}
